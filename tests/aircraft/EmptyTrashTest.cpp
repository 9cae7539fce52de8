// Emptying the aircraft trash: the confirmation and its answers, a missing or empty trash,
// read-only content, progress, and a failure at every file-system call of a clean run.

#include "EmptyTrash.h"
#include "AircraftWorld.h"
#include "ScriptedUi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

// The confirmation texts must match byte for byte, CR-LF pairs included.
constexpr const char* kConfirmTitle = "Korvane - BE EXTREMELY CAREFUL !";
constexpr const char* kConfirmPrompt =
    "\r\nARE YOU SURE THAT YOU WANT\r\nTO EMPTY THE AIRCRAFT TRASH ?\r\nThis operation will "
    "delete all the aircraft currently in the trash.\r\n(NO UNDO FUNCTION)";
// This second message appears only when OK is pressed on a trash that does not exist.
constexpr const char* kMissingTitle = "Korvane - Delete the aircraft trash";
constexpr const char* kMissingPrompt =
    "\r\n\r\nThe aircraft trash has already been deleted !\r\n\r\nOperation aborted.";

// Aircraft outside the trash, which no emptying may touch.
const std::vector<std::pair<std::string, std::string>> kKept{
    {"AIRCRAFT", "alpha"}, {"QOR02", "jet"}, {"QOR03", "prop"}};

// Each kept aircraft's id is its folder name, for example "jet" under QOR02.
void AddKeptAircraft(AircraftWorld& world) {
    for (const auto& [folder, name] : kKept)
        world.Add(folder, name, "Title of " + name);
}

// Only read bits remain, so the emptying must remove files it cannot write.
void MakeReadOnly(const fs::path& file) {
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// A trash of two aircraft, one of them holding read-only files in a subfolder, and a read-only
// loose file: all of it must go, since the user asked to delete the trash for good.
void FillTrash(AircraftWorld& world) {
    // Both trashed aircraft get an id.txt and a cfg_ entry like any other, so Census tracks them
    // too.
    world.Add("QORTRASH", "t1", "Trashed One");
    world.Add("QORTRASH", "t2", "Trashed Two");
    // WriteFile returns the written file's path, which MakeReadOnly then takes.
    MakeReadOnly(world.Fs.WriteFile("QORTRASH/t2/texture/skin.bmp", "BM"));
    MakeReadOnly(world.Fs.path() / "QORTRASH/t2/aircraft.cfg");
    MakeReadOnly(world.Fs.WriteFile("QORTRASH/readme.txt", "notes"));
}

// Each kept aircraft must sit in its one original folder, and the default aircraft must not be
// damaged.
void ExpectKeptAircraftWhole(const AircraftWorld& world) {
    const auto census = world.Census();
    for (const auto& [folder, name] : kKept) {
        auto found = census.find(name);
        ASSERT_NE(found, census.end()) << name << " is gone";
        EXPECT_EQ(found->second, std::vector<std::string>{folder + "/" + name});
    }
    EXPECT_EQ(census.count("damaged:" + std::string(kDefaultFolder)), 0u);
}

// The trash before the click: no folder, an empty folder, or FillTrash's content.
enum class Trash { Missing, Empty, Full };

// TrashAfter tells whether QORTRASH still exists after the click.
struct AnswerCase {
    const char* Name;
    Trash Before;
    int Answer;
    bool TrashAfter;
    bool ToldMissing; // the second message, "already deleted"
};

// Test names and failure lines show the case by its name.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.Name;
}

class EmptyTrashAnswers : public ::testing::TestWithParam<AnswerCase> {};

// Messages are cleared after Start so that Messages[0] is the confirmation.
TEST_P(EmptyTrashAnswers, DeletesOnlyTheTrashAndOnlyOnOk) {
    const AnswerCase& c = GetParam();
    AircraftWorld world;
    AddKeptAircraft(world);
    if (c.Before == Trash::Empty)
        world.Fs.MakeDir("QORTRASH");
    if (c.Before == Trash::Full)
        FillTrash(world);
    world.Start();
    world.Ui.Messages.clear();
    // Only one answer is scripted, and the confirmation takes it.
    world.Ui.MessageAnswers = {c.Answer};

    EmptyCmdClick(world.State);

    ASSERT_GE(world.Ui.Messages.size(), 1u);
    const ShownMessage& confirm = world.Ui.Messages[0];
    EXPECT_EQ(confirm.Title, kConfirmTitle);
    EXPECT_EQ(confirm.Prompt, kConfirmPrompt);
    EXPECT_EQ(confirm.Icon, kIconWarning);
    EXPECT_EQ(confirm.Buttons, kButtonsOkCancel);
    // A second message appears only for OK on a missing trash; any other count fails here.
    ASSERT_EQ(world.Ui.Messages.size(), c.ToldMissing ? 2u : 1u) << world.Ui.AllPrompts();
    if (c.ToldMissing) {
        const ShownMessage& told = world.Ui.Messages[1];
        EXPECT_EQ(told.Title, kMissingTitle);
        EXPECT_EQ(told.Prompt, kMissingPrompt);
        EXPECT_EQ(told.Icon, kIconInformation);
        EXPECT_EQ(told.Buttons, kButtonsOk);
    }
    EXPECT_EQ(world.Exists("QORTRASH"), c.TrashAfter);
    // After Cancel a full trash keeps every file, read-only ones included.
    if (c.TrashAfter && c.Before == Trash::Full) {
        EXPECT_TRUE(world.Exists("QORTRASH/t1/aircraft.cfg"));
        EXPECT_TRUE(world.Exists("QORTRASH/t2/texture/skin.bmp"));
        EXPECT_TRUE(world.Exists("QORTRASH/readme.txt"));
    }
    ExpectKeptAircraftWhole(world);
}

// Cancel on a missing trash ends the command without the "already deleted" message.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmptyTrashAnswers,
    ::testing::Values(
        AnswerCase{"CancelKeepsAFullTrash", Trash::Full, kAnswerCancel, true, false},
        AnswerCase{"OkDeletesAFullTrash", Trash::Full, kAnswerOk, false, false},
        AnswerCase{"OkDeletesAnEmptyTrashSilently", Trash::Empty, kAnswerOk, false, false},
        AnswerCase{"OkOnAMissingTrashTellsIt", Trash::Missing, kAnswerOk, false, true},
        AnswerCase{"CancelOnAMissingTrashSaysNothingMore", Trash::Missing, kAnswerCancel, false,
                   false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Records the progress calls besides answering like ScriptedUi.
class ProgressUi : public ScriptedUi {
public:
    // Each entry is (what, done, total), in call order.
    std::vector<std::tuple<std::string, long, long>> Steps;
    void Progress(const std::string& what, long done, long total) override {
        Steps.emplace_back(what, done, total);
    }
};

// Builds its own state over the bare disk, bypassing the log and fault injector, and sets FsPath
// directly without start-up.
TEST(EmptyTrash, ShowsProgressPerAircraftAndEndsIt) {
    AircraftWorld world;
    for (const char* name : {"t1", "t2", "t3"})
        world.Add("QORTRASH", name, name);
    ProgressUi ui;
    AppState state(*world.Disk, ui, world.Settings, world.Data.str());
    state.FsPath = world.Fs.str();

    EmptyCmdClick(state);

    EXPECT_FALSE(world.Exists("QORTRASH"));
    // Three steps with done 0, 1, 2 of a total of 3, then a fourth whose total is 0.
    ASSERT_EQ(ui.Steps.size(), 4u);
    for (long i = 0; i < 3; ++i) {
        EXPECT_EQ(std::get<1>(ui.Steps[static_cast<std::size_t>(i)]), i);
        EXPECT_EQ(std::get<2>(ui.Steps[static_cast<std::size_t>(i)]), 3);
    }
    EXPECT_EQ(std::get<2>(ui.Steps.back()), 0) << "the progress window is never closed";
}

// The aircraft of the trash with their folder names.
const std::vector<std::string> kTrashed{"t1", "t2"};

// The names the message gives as left in the trash ("Still in <trash>: t1, t2.").
std::string LeftPart(const std::string& prompts) {
    // Example: "Still in QORTRASH: t1, t2.\r\n" yields ": t1, t2.", from the colon up to the first
    // CR.
    const auto at = prompts.find("Still in ");
    if (at == std::string::npos)
        return {};
    const auto names = prompts.find(": ", at);
    const auto end = prompts.find('\r', at);
    // A colon found only after the line's end is not part of this line.
    if (names == std::string::npos || names > end)
        return {};
    // With no CR the rest of the text is taken.
    return prompts.substr(names, end == std::string::npos ? end : end - names);
}

class EmptyTrashFaults : public ::testing::TestWithParam<FaultTiming> {};

// A clean run first counts the calls the emptying makes; then a fresh world fails each call k in
// turn, once with the failure before its effect and once after it.
TEST_P(EmptyTrashFaults, AFailureAtAnyCallLosesNothingElseAndNamesWhatIsLeft) {
    const FaultTiming timing = GetParam();
    long clean = 0;
    {
        AircraftWorld world;
        AddKeptAircraft(world);
        FillTrash(world);
        world.Start();
        // Resetting here keeps start-up's calls out of the count, so k numbers only the emptying's
        // calls.
        world.Faulty.ResetCount();
        EmptyCmdClick(world.State);
        ASSERT_FALSE(world.Exists("QORTRASH"));
        ASSERT_EQ(world.Ui.Messages.size(), 1u) << world.Ui.AllPrompts();
        clean = world.Faulty.Calls();
    }
    // At least three counted calls are expected, so the loop below tests more than a trivial run.
    ASSERT_GE(clean, 3);

    for (long k = 1; k <= clean; ++k) {
        SCOPED_TRACE("failing call " + std::to_string(k) + " of " + std::to_string(clean));
        AircraftWorld world;
        AddKeptAircraft(world);
        FillTrash(world);
        world.Start();
        world.Faulty.ResetCount();
        world.Faulty.FailAt(k, timing);

        EmptyCmdClick(world.State);

        // Every k up to the clean count must be reached, since a failed step may only shorten the
        // run.
        ASSERT_TRUE(world.Faulty.Failed());
        ExpectKeptAircraftWhole(world);
        const std::string prompts = world.Ui.AllPrompts();
        // When no message reports the failure, the failed call must have taken effect and left the
        // same result as a clean run.
        if (prompts.find("injected failure") == std::string::npos) {
            // Only a deletion that happened before its error came back goes untold, and only
            // when the disk shows the trash gone as a clean run leaves it.
            EXPECT_EQ(timing, FaultTiming::AfterEffect) << prompts;
            EXPECT_FALSE(world.Exists("QORTRASH")) << prompts;
            continue;
        }
        EXPECT_TRUE(world.Exists("QORTRASH")) << "the trash folder went although a step failed";
        // This wording covers all aircraft at once, so no names are needed in the list.
        const bool allLeft = prompts.find("every aircraft is still in") != std::string::npos;
        const std::string left = LeftPart(prompts);
        for (const std::string& name : kTrashed) {
            const bool there = world.Exists("QORTRASH/" + name);
            if (there && !allLeft) {
                EXPECT_NE(left.find(name), std::string::npos)
                    << name << " is left in the trash but not named:\n"
                    << prompts;
            }
            // The message says what the disk shows: nothing named as left is gone.
            if (!there) {
                EXPECT_EQ(left.find(name), std::string::npos)
                    << name << " is named as left but is gone:\n"
                    << prompts;
            }
        }
    }
}

// Case names show whether the injected failure happened before or after the call's effect.
INSTANTIATE_TEST_SUITE_P(BothTimings, EmptyTrashFaults,
                         ::testing::Values(FaultTiming::BeforeEffect, FaultTiming::AfterEffect),
                         [](const auto& info) {
                             return std::string(info.param == FaultTiming::AfterEffect
                                                    ? "TookEffect"
                                                    : "NoEffect");
                         });

// Twelve aircraft, plane-a to plane-l, all left in the trash by the failure.
TEST(EmptyTrash, ALongListOfWhatIsLeftIsCut) {
    AircraftWorld world;
    std::vector<std::string> names;
    for (char c = 'a'; c <= 'l'; ++c)
        names.push_back(std::string("plane-") + c);
    for (const std::string& name : names)
        world.Add("QORTRASH", name, name);
    world.Start();
    world.Faulty.ResetCount();
    world.Faulty.FailAt(2); // the first aircraft folder's deletion

    EmptyCmdClick(world.State);

    ASSERT_EQ(world.Ui.Messages.size(), 2u);
    const std::string& prompt = world.Ui.Messages[1].Prompt;
    int named = 0;
    for (const std::string& name : names) {
        EXPECT_TRUE(world.Exists("QORTRASH/" + name)) << name;
        named += prompt.find(name) != std::string::npos ? 1 : 0;
    }
    // Of the 12, only 8 are named, and the other 4 are counted as "and 4 more".
    EXPECT_EQ(named, 8) << prompt;
    EXPECT_NE(prompt.find("and 4 more"), std::string::npos) << prompt;
}

} // namespace
} // namespace korvane::test
