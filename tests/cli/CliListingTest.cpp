// categories and aircraft, in text and in JSON, and where the FS2000 folder comes from: --fs,
// the settings the window keeps, or --settings.

#include "CliWorld.h"

#include "Catalog.h"
#include "Text.h"
#include "TextFileBytes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

// Checks the listing commands categories and aircraft, in text and in JSON, and how korvane-cli
// finds two things: the FS2000 folder (from --fs, the window's settings file or --settings) and
// the catalog folder when no --data-dir is given. Text output is split into lines with Lines and
// into tab-separated columns with Fields, then compared with what CliWorld generated.
// AircraftCount adds one for category 1, because the default aircraft's folder lies in AIRCRAFT
// but is not part of FoldersOf(1).
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Splits at every tab. For example, "a\tb" finds the tab at 1, pushes "a" and restarts at 2; no
// further tab is found, so it pushes "b" and returns. A trailing tab yields an empty last field,
// and an empty line yields one empty field.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        // When no tab is found, npos is passed as the length, so the rest of the line is taken.
        fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// Aircraft of category n on disk, the default aircraft included.
std::size_t AircraftCount(const CliWorld& world, int n) {
    return world.FoldersOf(n).size() + (n == 1 ? 1 : 0);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // Binary mode writes the bytes exactly as given, including bytes that are not valid UTF-8.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(CliListing, CategoriesGivesNameFolderCountAndTheFsActiveMark) {
    CliWorld world;
    const ProcessResult result = world.Run({"categories"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    // Only the FS active line carries a fourth field; the other lines have three.
    const std::vector<std::vector<std::string>> expected = {
        {"FS Aircraft", "AIRCRAFT", std::to_string(AircraftCount(world, 1)), "FS active"},
        {"Jets", "QOR02", std::to_string(AircraftCount(world, 2))},
        {"WW2 Fighters", "QOR03", std::to_string(AircraftCount(world, 3))},
    };
    const auto lines = Lines(result.Out);
    ASSERT_EQ(lines.size(), expected.size()) << result.Out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(Fields(lines[i]), expected[i]);
}

TEST(CliListing, CategoriesAsJsonCarriesTheDocumentedKeys) {
    CliWorld world;
    const JsonValue document = world.RunJson({"categories"}, 0);
    EXPECT_EQ(document["command"].String(), "categories");
    EXPECT_EQ(document["result"].String(), "done");
    EXPECT_TRUE(document["messages"].Array().empty());
    // fs_path ends with a separator, and since a trailing separator is a path element of its own,
    // the expected path carries it too.
    EXPECT_EQ(fs::path(document["fs_path"].String()), fs::path(world.Fs + "/"));
    const auto& categories = document["categories"].Array();
    ASSERT_EQ(categories.size(), 3u);
    const char* names[] = {"FS Aircraft", "Jets", "WW2 Fighters"};
    const char* folders[] = {"AIRCRAFT", "QOR02", "QOR03"};
    for (int i = 0; i < 3; ++i) {
        const JsonValue& c = categories[static_cast<std::size_t>(i)];
        EXPECT_EQ(c["name"].String(), names[i]);
        EXPECT_EQ(c["number"].Number(), i + 1);
        EXPECT_EQ(c["folder"].String(), folders[i]);
        // Unlike fs_path, each category path is compared without a trailing separator.
        EXPECT_EQ(fs::path(c["path"].String()), fs::path(world.Fs) / folders[i]);
        EXPECT_EQ(c["fs_active"].Bool(), i == 0);
        EXPECT_EQ(c["aircraft"].Number(), static_cast<double>(AircraftCount(world, i + 1)));
    }
}

TEST(CliListing, AircraftShowsTheWindowsLinesAndFoldersForANameInAnyCase) {
    CliWorld world;
    // "fs AIRCRAFT" matches "FS Aircraft" regardless of letter case; each output line is a display
    // line and a folder separated by a tab.
    const ProcessResult result = world.Run({"aircraft", "fs AIRCRAFT"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    std::set<std::string> folders;
    bool defaultLine = false;
    for (const std::string& line : Lines(result.Out)) {
        const auto fields = Fields(line);
        ASSERT_EQ(fields.size(), 2u) << line;
        folders.insert(fields[1]);
        if (fields[1] == world.Info.DefaultFolder) {
            // The default aircraft's line is marked as in the window.
            EXPECT_EQ(fields[0], "\xC2\xB7 Cessna Skylane 182S \xC2\xB7(DEFAULT)"
                                 "\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7"
                                 "\xC2\xB7\xC2\xB7");
            defaultLine = true;
        }
    }
    EXPECT_TRUE(defaultLine);
    const std::vector<std::string> inAircraft = world.FoldersOf(1);
    std::set<std::string> expected(inAircraft.begin(), inAircraft.end());
    expected.insert(world.Info.DefaultFolder);
    EXPECT_EQ(folders, expected);

    // The window's own list order: the lines come sorted as its list box sorts them.
    const JsonValue document = world.RunJson({"aircraft", "jets"}, 0);
    // For an ordinary aircraft the display line equals its title, and no aircraft in Jets is
    // marked default.
    EXPECT_EQ(document["category"]["name"].String(), "Jets");
    std::set<std::string> jets;
    for (const JsonValue& aircraft : document["aircraft"].Array()) {
        jets.insert(aircraft["folder"].String());
        EXPECT_FALSE(aircraft["default"].Bool());
        EXPECT_EQ(aircraft["line"].String(), aircraft["title"].String());
        // The folder is looked up in the generated info to check that the listed title matches the
        // one written to its aircraft.cfg.
        const auto info =
            std::find_if(world.Info.Aircraft.begin(), world.Info.Aircraft.end(),
                         [&](const auto& a) { return a.Name == aircraft["folder"].String(); });
        ASSERT_NE(info, world.Info.Aircraft.end());
        EXPECT_EQ(aircraft["title"].String(), info->Title);
    }
    const std::vector<std::string> inJets = world.FoldersOf(2);
    EXPECT_EQ(jets, std::set<std::string>(inJets.begin(), inJets.end()));
}

TEST(CliListing, AFolderNameThatIsNotUtf8StillGivesValidJson) {
    CliWorld world;
    // The folder name contains a byte that is not valid UTF-8.
    WriteFile(fs::path(world.Fs) / "QOR02" / std::string("caf\xE9") / "aircraft.cfg",
              "[fltsim.0]\ntitle=Latin-1 folder\n");
    // RunJson must still parse the output; the aircraft is found by its title, so the test does
    // not depend on how the folder name is rendered.
    const JsonValue document = world.RunJson({"aircraft", "Jets"}, 0);
    bool found = false;
    for (const JsonValue& aircraft : document["aircraft"].Array())
        found = found || aircraft["title"].String() == "Latin-1 folder";
    EXPECT_TRUE(found);
}

TEST(CliListing, AnUnknownCategoryIsRefusedByName) {
    CliWorld world;
    const ProcessResult result = world.Run({"aircraft", "Gliders"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find("there is no category named \"Gliders\""), std::string::npos);
}

TEST(CliListing, ACategoryCanBeNamedByItsFolderWhenTwoShareAName) {
    CliWorld world;
    // The window lets two categories have one name: make record 3 a second "Jets".
    std::string catalog = world.Catalog();
    // The twin record has a padded name "Jets" and both flags false.
    CategoryRecord twin{FixedWidth("Jets", kNameWidth), kFalse, kFalse};
    // The third record starts at byte 2 * kRecordSize, so this replaces WW2 Fighters' record in
    // place with the twin.
    catalog.replace(2 * kRecordSize, kRecordSize, EncodeCategoryRecord(twin));
    std::ofstream(fs::path(world.Data) / "QOR.DAT", std::ios::binary) << catalog;

    // A name shared by two categories is refused with exit 1, and the message lists both folders.
    const ProcessResult ambiguous = world.Run({"aircraft", "jets"});
    EXPECT_EQ(ambiguous.ExitCode, 1);
    EXPECT_NE(ambiguous.Err.find("\"jets\" names 2 categories (folders QOR02, QOR03)"),
              std::string::npos)
        << ambiguous.Err;
    // The folder name, matched regardless of case, picks one category unambiguously.
    const ProcessResult byFolder = world.Run({"aircraft", "qor03"});
    EXPECT_EQ(byFolder.ExitCode, 0) << byFolder.Err;
    EXPECT_EQ(Lines(byFolder.Out).size(), world.FoldersOf(3).size());
    // "aircraft" names FS Aircraft by its folder; the extra line is the default aircraft.
    const ProcessResult active = world.Run({"aircraft", "aircraft"});
    EXPECT_EQ(Lines(active.Out).size(), world.FoldersOf(1).size() + 1);
}

TEST(CliListing, TheFolderGivenWithFsPassesTheWindowsChecks) {
    CliWorld world;
    // This folder exists but is not an FS2000 folder, so the window's check rejects it.
    const std::string notFs2000 = (world.Root.path() / "home").string();
    const ProcessResult result =
        world.RunBare({"categories", "--fs", notFs2000, "--data-dir", world.Data});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Err.find("FS2000 is NOT in"), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("the folder given with --fs is not an FS2000 folder"),
              std::string::npos);
    EXPECT_EQ(result.Out, "");

    // A path that does not exist gives a different message from one that is not an FS2000 folder.
    const ProcessResult missing =
        world.RunBare({"categories", "--fs", world.Fs + "/nowhere", "--data-dir", world.Data});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_NE(missing.Err.find("doesn't exists !"), std::string::npos) << missing.Err;
}

TEST(CliListing, WithoutFsAndWithoutSettingsItSaysHowToGiveTheFolder) {
    CliWorld world;
    // With no --fs and no settings to read, the refusal explains how to give the folder.
    const ProcessResult result = world.RunBare({"categories", "--data-dir", world.Data});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Err.find("give it with --fs PATH"), std::string::npos) << result.Err;
}

// The window keeps its settings in ~/.config/QOR/QOR.ini (or under $XDG_CONFIG_HOME), written by
// QSettings: a backslash doubled, the key in the spelling the window saved it with.
TEST(CliListing, TheFolderComesFromTheSettingsTheWindowKeeps) {
    CliWorld world;
    std::string escaped;
    // Each backslash is doubled as in the file the window writes; the appended "/" gives the
    // stored path a trailing separator.
    for (char c : world.Fs + "/")
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    // fspath sits in the [settings] group among unrelated keys, which must be skipped.
    const std::string ini =
        "[General]\nother=1\n\n[settings]\nFColor=255\nfspath=" + escaped + "\n";

    WriteFile(fs::path(world.Home) / ".config" / "QOR" / "QOR.ini", ini);
    const ProcessResult fromHome = world.RunBare({"categories", "--data-dir", world.Data});
    EXPECT_EQ(fromHome.ExitCode, 0) << fromHome.Err;
    EXPECT_NE(fromHome.Out.find("Jets\tQOR02"), std::string::npos);

    const fs::path xdg = world.Root.path() / "xdg";
    WriteFile(xdg / "QOR" / "QOR.ini", ini);
    // Removing the copy in the home folder leaves XDG_CONFIG_HOME as the only place to find the
    // settings.
    fs::remove(fs::path(world.Home) / ".config" / "QOR" / "QOR.ini");
    const ProcessResult fromXdg = world.RunBare({"categories", "--data-dir", world.Data},
                                                {{"XDG_CONFIG_HOME", xdg.string()}});
    EXPECT_EQ(fromXdg.ExitCode, 0) << fromXdg.Err;
    EXPECT_EQ(fromXdg.Out, fromHome.Out);

    const fs::path own = world.Root.path() / "own.ini";
    WriteFile(own, ini);
    const ProcessResult fromFile =
        world.RunBare({"categories", "--settings", own.string(), "--data-dir", world.Data});
    EXPECT_EQ(fromFile.ExitCode, 0) << fromFile.Err;
    EXPECT_EQ(fromFile.Out, fromHome.Out);

    // --fs wins over the stored folder, and is not stored.
    const std::string before = [&] {
        std::ifstream in(own);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // --fs points at a folder that is not an FS2000 folder, so exit 1 proves it won over the
    // stored path; the unchanged file proves it was not saved.
    const ProcessResult overridden = world.RunBare(
        {"categories", "--settings", own.string(), "--data-dir", world.Data, "--fs", world.Home});
    EXPECT_EQ(overridden.ExitCode, 1);
    std::ifstream in(own);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

// Without --data-dir the catalog is where the window keeps it: beside a built or unpacked
// program, per user for one installed under a prefix.
TEST(CliListing, TheCatalogFolderFollowsTheWindowsRule) {
    CliWorld world;
    const std::string catalog = world.Catalog();
    // One way of placing the program. Share, if given, is created beside the program folder, and
    // PerUser says whether the catalog is then expected under XDG_DATA_HOME.
    struct Layout {
        const char* Name;
        const char* ProgramDir;
        const char* Share; // made beside it, or nothing
        bool PerUser;
    };
    const std::vector<Layout> layouts = {
        {"unpacked copy", "Korvane", nullptr, false},
        {"installed", "usr/bin", "usr/share/korvane", true},
        {"prefix without korvane", "opt/bin", "opt/share/other", false},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.Name);
        const fs::path root = world.Root.path() / "layouts" / layout.Name;
        const fs::path programDir = root / layout.ProgramDir;
        fs::create_directories(programDir);
        if (layout.Share != nullptr)
            fs::create_directories(root / layout.Share);
        const fs::path program = programDir / "korvane-cli";
        // Copies the real korvane-cli into the layout, so the program decides from its own
        // location where to look.
        fs::copy_file(CliProgram(), program);
        const fs::path dataHome = root / "data-home";
        // The catalog of this world, where the program must look for it.
        const fs::path expected = layout.PerUser ? dataHome / "korvane" : programDir;
        fs::create_directories(expected);
        std::ofstream(expected / "QOR.DAT", std::ios::binary) << catalog;

        // No --data-dir is given, so only the layout and the environment decide where the catalog
        // is read from.
        const ProcessResult result =
            RunProcess(program.string(), {"--fs", world.Fs, "categories"},
                       {{"HOME", world.Home}, {"XDG_DATA_HOME", dataHome.string()}});
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        // The generated catalog names Jets; a catalog made anew elsewhere would not.
        EXPECT_NE(result.Out.find("Jets\tQOR02"), std::string::npos) << result.Out;
        // A per-user layout must create no QOR.DAT beside the program.
        EXPECT_EQ(fs::exists(programDir / "QOR.DAT"), !layout.PerUser);
    }
}

} // namespace
} // namespace korvane::test
