// Every file-system call of each category command fails in turn; whatever fails, no aircraft is
// lost or misplaced, the catalog matches the folders, and the user is told what failed.

#include "ActivationJournal.h"
#include "CategoryCommands.h"
#include "CategoryWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <tuple>

namespace korvane::test {
namespace {

struct CommandCase {
    const char* Name;
    int Index;          // the CatCmd button
    int Select;         // the category selected in the current pane
    std::string Answer; // typed in the name dialog (Create, Rename)
    Placement After;    // where the aircraft are once the command succeeded
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.Name;
}

Placement With(Placement placement, const std::string& name, std::set<std::string> aircraft) {
    placement[name] = std::move(aircraft);
    return placement;
}

Placement Renamed(const std::string& from, const std::string& to) {
    Placement placement = CategoryWorld::StandardPlacement();
    placement[to] = placement[from];
    placement.erase(from);
    return placement;
}

const CommandCase kCases[] = {
    {"Create", kCreateCategory, 1, "Gliders", CategoryWorld::StandardPlacement()},
    {"Rename", kRenameCategory, 2, "Bush Planes", Renamed("Props", "Bush Planes")},
    {"RenameFsActive", kRenameCategory, 1, "Main", Renamed("FS Aircraft", "Main")},
    {"Delete", kDeleteCategory, 4, "", CategoryWorld::StandardPlacement()},
    {"SetFsActive", kSetFsActiveCategory, 2, "",
     With(With(CategoryWorld::StandardPlacement(), "FS Aircraft", {"a1", "a2"}), "Props",
          {"p1", "p2", "c182s"})},
};

using FaultRun = std::tuple<CommandCase, FaultTiming>;

class FaultInjection : public ::testing::TestWithParam<FaultRun> {
protected:
    // Runs the command on a fresh world whose k-th call fails (0: none).
    static void Run(CategoryWorld& world, const CommandCase& c, long failAt, FaultTiming timing) {
        world.Select(c.Select);
        if (!c.Answer.empty())
            world.Ui.CategoryNameAnswers.push_back(c.Answer);
        world.Arm(failAt, timing);
        CatCmdClick(world.State, c.Index);
    }
};

TEST_P(FaultInjection, NoInjectedFailureLosesOrMisplacesAnything) {
    const auto& [c, timing] = GetParam();
    const Placement before = CategoryWorld::StandardPlacement();

    CategoryWorld clean;
    Run(clean, c, 0, timing);
    const long calls = clean.Faulty.Calls();
    EXPECT_EQ(CheckWorld(clean, {c.After}), "");
    for (const auto& message : clean.Ui.Messages)
        EXPECT_NE(message.Icon, kIconError) << message.Prompt;
    ASSERT_GT(calls, 2);
    std::cout << "[          ] " << c.Name << ": " << calls << " file-system calls\n";

    for (long k = 1; k <= calls; ++k) {
        SCOPED_TRACE("failing call " + std::to_string(k) + " of " + std::to_string(calls));
        CategoryWorld world;
        Run(world, c, k, timing);
        ASSERT_TRUE(world.Faulty.Failed());
        EXPECT_EQ(CheckWorld(world, {before, c.After}), "");
        // A call that took effect before it failed may leave the disk exactly as a clean run
        // does; the command then has nothing to tell. Otherwise the failure is told.
        const std::string prompts = world.Ui.AllPrompts();
        if (prompts.find("injected failure") == std::string::npos) {
            EXPECT_EQ(timing, FaultTiming::AfterEffect) << prompts;
            EXPECT_EQ(CheckWorld(world, {c.After}), "") << "a failure left no word:\n" << prompts;
        }

        // Whatever an activation left for the next start is set in order there.
        world.Arm(0);
        EXPECT_TRUE(RecoverActivationJournal(world.State));
        EXPECT_FALSE(std::filesystem::exists(ActivationJournalPath(world.State)));
        EXPECT_EQ(CheckWorld(world, {before, c.After}), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    CategoryCommands, FaultInjection,
    ::testing::Combine(::testing::ValuesIn(kCases),
                       ::testing::Values(FaultTiming::BeforeEffect, FaultTiming::AfterEffect)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).Name) +
               (std::get<1>(info.param) == FaultTiming::AfterEffect ? "_TookEffect" : "_NoEffect");
    });

} // namespace
} // namespace korvane::test
