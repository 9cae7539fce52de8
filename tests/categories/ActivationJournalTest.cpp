// The plan of an activation and its journal: every state between two moves can be told from the
// disk, and the journal gives back exactly the plan that was written.

#include "ActivationJournal.h"
#include "ActivationPlan.h"
#include "FileSystem.h"

#include <gtest/gtest.h>

#include <set>

namespace korvane {
namespace {

const std::string kFs = std::string("/fs") + kSep;

TEST(ActivationPlan, MovesFs2000sFoldersFirstAndParksAircraftUnderTmp1) {
    const ActivationPlan plan = MakeActivationPlan(kFs, 5, 4, "c182s", true);
    const std::string s(1, kSep);
    const std::vector<FolderMove> moves = {
        {"AIRCRAFT" + s + "c182s", "QOR04" + s + "c182s"},
        {"AIRCRAFT" + s + "FSFSCONV", "QOR04" + s + "FSFSCONV"},
        {"AIRCRAFT", "tmp1"},
        {"QOR04", "AIRCRAFT"},
        {"tmp1", "QOR05"},
    };
    EXPECT_EQ(plan.Moves, moves);
    EXPECT_EQ(MakeActivationPlan(kFs, 1, 2, "", false).Moves.size(), 3u);
}

TEST(ActivationPlan, EveryStateOfTheExchangeLooksDifferentOnDisk) {
    for (const bool withDefault : {true, false}) {
        for (const bool withConverter : {true, false}) {
            const ActivationPlan plan =
                MakeActivationPlan(kFs, 1, 2, withDefault ? "c182s" : "", withConverter);
            std::set<std::vector<std::pair<std::string, std::optional<bool>>>> states;
            for (std::size_t done = 0; done <= plan.Moves.size(); ++done) {
                auto expected = ExpectedFolders(plan, done);
                for (const auto& [path, exists] : expected)
                    EXPECT_TRUE(exists.has_value()) << path << " after " << done;
                states.insert(expected);
            }
            EXPECT_EQ(states.size(), plan.Moves.size() + 1);
        }
    }
}

TEST(ActivationPlan, TheStatesFollowTheMoves) {
    const ActivationPlan plan = MakeActivationPlan(kFs, 1, 2, "", false);
    auto exists = [&plan](std::size_t done, const std::string& path) {
        for (const auto& [p, e] : ExpectedFolders(plan, done))
            if (p == path)
                return e.value();
        ADD_FAILURE() << path << " is not tracked";
        return false;
    };
    // Before: AIRCRAFT and QOR02; parked: tmp1 and QOR02; then AIRCRAFT and tmp1; then the end.
    EXPECT_TRUE(exists(0, "AIRCRAFT") && exists(0, "QOR02") && !exists(0, "tmp1"));
    EXPECT_TRUE(!exists(1, "AIRCRAFT") && exists(1, "tmp1") && exists(1, "QOR02"));
    EXPECT_TRUE(exists(2, "AIRCRAFT") && exists(2, "tmp1") && !exists(2, "QOR02"));
    EXPECT_TRUE(exists(3, "AIRCRAFT") && !exists(3, "tmp1") && exists(3, "QOR01"));
}

TEST(ActivationJournal, GivesBackThePlanEvenWithAwkwardNames) {
    ActivationPlan plan =
        MakeActivationPlan(kFs + "100%\tdone\r\n" + kSep, 12, 100, "odd%name\twith\nbreaks", true);
    const std::string text = EncodeActivationJournal(plan);
    auto back = DecodeActivationJournal(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, plan);
}

TEST(ActivationJournal, ATruncatedOrForeignTextIsNoJournal) {
    const std::string whole = EncodeActivationJournal(MakeActivationPlan(kFs, 1, 2, "c", true));
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        EXPECT_FALSE(DecodeActivationJournal(whole.substr(0, cut))) << cut;
    const std::vector<std::string> foreign = {
        "hello\n",
        whole + "more\n",
        "KORVANE ACTIVATION 1\nfs\t/fs/\nfrom\t1\nto\t1\nmove\ta\tb\nend\n",
        "KORVANE ACTIVATION 1\nfs\t/fs/\nfrom\t0\nto\t2\nmove\ta\tb\nend\n",
        "KORVANE ACTIVATION 1\nfs\t/fs/\nfrom\t1\nto\t2\nmove\ta%zz\tb\nend\n",
        "KORVANE ACTIVATION 1\nfs\t/fs/\nfrom\t1\nto\t2\nend\n"};
    for (const std::string& text : foreign)
        EXPECT_FALSE(DecodeActivationJournal(text)) << text;
}

} // namespace
} // namespace korvane
