// The command line itself: what is refused as a bad command line (exit 2), --help and
// --version, and options in any place.

#include "CliWorld.h"

#include <gtest/gtest.h>

namespace korvane::test {
namespace {

// Checks how korvane-cli reads its own command line. Each malformed line in a table must exit 2
// with a message naming the problem and a pointer to --help, both as plain text and as a single
// --json document, and must leave the catalog untouched. It also checks three more things: --help
// and --version answer without any FS2000 folder, options may stand before or after the command,
// and "--" lets a name that starts with a dash through.
struct BadLine {
    std::vector<std::string> Arguments;
    const char* Said; // a piece of the error that names the problem
};

// The cases cover a missing or unknown command, an unknown option, too many or too few arguments,
// options that do not belong to the command, missing or empty values, a repeated option and an
// empty argument.
TEST(CliCommandLine, BadCommandLinesExitTwoNamingTheProblemAndTouchNothing) {
    const std::vector<BadLine> cases = {
        {{}, "no command given"},
        {{"frobnicate"}, "unknown command frobnicate"},
        {{"categories", "--frob"}, "unknown option --frob"},
        {{"aircraft"}, "aircraft needs more arguments"},
        {{"categories", "Jets"}, "categories takes fewer arguments"},
        {{"rename", "Jets"}, "rename needs more arguments"},
        {{"transfer", "--to", "Jets", "c172"}, "transfer needs --from CATEGORY"},
        {{"untrash", "c172"}, "untrash needs --to CATEGORY"},
        {{"activate", "Jets", "--to", "Jets"}, "--to does not go with activate"},
        {{"trash", "Jets", "c172", "--delete-categories"},
         "--delete-categories does not go with trash"},
        {{"categories", "--data-dir"}, "--data-dir needs a value"},
        {{"categories", "--settings="}, "--settings needs a value that is not empty"},
        {{"--fs", "a", "--fs", "b", "categories"}, "--fs is given twice"},
        {{"create", ""}, "an argument of create is empty"},
    };
    CliWorld world;
    const std::string catalog = world.Catalog();
    for (const BadLine& line : cases) {
        SCOPED_TRACE(line.Said);
        // RunBare passes exactly the listed arguments, so the empty case really runs with no
        // command at all.
        const ProcessResult result = world.RunBare(line.Arguments);
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_NE(result.Err.find(line.Said), std::string::npos) << result.Err;
        EXPECT_NE(result.Err.find("korvane-cli --help"), std::string::npos);
        EXPECT_EQ(result.Out, "");

        // With --json the same refusal is one JSON document.
        std::vector<std::string> asJson = {"--json"};
        // --json is placed first. The exit code stays 2, but stdout must then hold the refusal as
        // JSON.
        asJson.insert(asJson.end(), line.Arguments.begin(), line.Arguments.end());
        const ProcessResult json = world.RunBare(asJson);
        EXPECT_EQ(json.ExitCode, 2);
        // The whole of stdout is parsed as one document, so no text may come before or after it.
        const JsonValue document = JsonValue::Parse(json.Out);
        EXPECT_EQ(document["exit_code"].Number(), 2);
        EXPECT_EQ(document["result"].String(), "bad command line");
        EXPECT_NE(document["error"].String().find(line.Said), std::string::npos);
    }
    EXPECT_EQ(world.Catalog(), catalog);
}

TEST(CliCommandLine, HelpListsEveryCommandAndExitCodeWithoutNeedingAnFs2000Folder) {
    CliWorld world;
    for (const char* option : {"--help", "-h"}) {
        // Even beside a bad command, --help answers.
        const ProcessResult result = world.RunBare({"frobnicate", option});
        EXPECT_EQ(result.ExitCode, 0);
        for (const char* word : {"categories",
                                 "aircraft CATEGORY",
                                 "activate CATEGORY",
                                 "create NAME",
                                 "rename CATEGORY NEWNAME",
                                 "delete CATEGORY",
                                 "transfer --from CATEGORY --to",
                                 "trash CATEGORY FOLDER",
                                 "untrash --to CATEGORY",
                                 "empty-trash",
                                 "restore-all",
                                 "--fs PATH",
                                 "--settings FILE",
                                 "--data-dir DIR",
                                 "--json",
                                 "--yes",
                                 "--version",
                                 "0  done",
                                 "1  refused, nothing changed",
                                 "2  bad command line",
                                 "3  partly done",
                                 "4  another Korvane holds this FS2000 folder"})
            EXPECT_NE(result.Out.find(word), std::string::npos) << word;
    }
    const ProcessResult version = world.RunBare({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    // The expected text is built from the KORVANE_VERSION macro that the test build defines.
    EXPECT_EQ(version.Out, std::string("korvane-cli ") + KORVANE_VERSION + "\n");
}

TEST(CliCommandLine, OptionsMayStandBeforeOrAfterTheCommand) {
    CliWorld world;
    // Both spellings are used: "--opt value" in one run and "--opt=value" in the other.
    const ProcessResult before =
        world.RunBare({"--fs", world.Fs, "--data-dir=" + world.Data, "categories"});
    const ProcessResult after =
        world.RunBare({"categories", "--data-dir", world.Data, "--fs=" + world.Fs});
    EXPECT_EQ(before.ExitCode, 0) << before.Err;
    EXPECT_EQ(after.ExitCode, 0) << after.Err;
    EXPECT_NE(before.Out.find("Jets"), std::string::npos);
    // Identical output shows that option position changes nothing.
    EXPECT_EQ(before.Out, after.Out);
}

TEST(CliCommandLine, DoubleDashLetsANameStartWithADash) {
    CliWorld world;
    // Without "--", "-Props" is read as an unknown option, which makes it a bad command line.
    const ProcessResult refused = world.Run({"create", "-Props"});
    EXPECT_EQ(refused.ExitCode, 2);
    const ProcessResult created = world.Run({"create", "--", "-Props"});
    EXPECT_EQ(created.ExitCode, 0) << created.Err;
    EXPECT_TRUE(world.FolderThere("QOR04"));
    // A new category is listed as name, folder and aircraft count 0, separated by tabs.
    EXPECT_NE(world.Run({"categories"}).Out.find("-Props\tQOR04\t0\n"), std::string::npos);
}

} // namespace
} // namespace korvane::test
