// Every command killed after each of its file-system calls in turn, in a child process. After
// the next start every aircraft folder is there exactly once and whole, the catalog marks one
// category FS active and AIRCRAFT holds its marker, every category in use has its folder and
// every category folder its record, and the next Create works.

#include "AircraftLists.h"
#include "AircraftWorld.h"
#include "Catalog.h"
#include "CategoryCommands.h"
#include "ChildEnding.h"
#include "EmptyTrash.h"
#include "RestoreAircraftFolder.h"
#include "StartUp.h"
#include "StoppedWork.h"
#include "Text.h"
#include "Trash.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <ostream>
#include <set>
#include <unistd.h>

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

struct KillCase {
    const char* Name;
    std::function<void(AircraftWorld&)> Arrange; // the world has started
    std::function<void(AppState&)> Act;
    std::set<std::string> MayBeGone; // aircraft the command deletes for good
};

void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.Name;
}

const KillCase kCases[] = {
    {"Create",
     [](AircraftWorld& w) { w.Ui.CategoryNameAnswers.push_back("Gliders"); },
     [](AppState& s) { CatCmdClick(s, kCreateCategory); },
     {}},
    {"Rename",
     [](AircraftWorld& w) {
         w.ShowCategory(1, "Jets");
         w.Ui.CategoryNameAnswers.push_back("Airliners");
     },
     [](AppState& s) { CatCmdClick(s, kRenameCategory); },
     {}},
    {"RenameFsActive",
     [](AircraftWorld& w) {
         w.ShowCategory(1, "FS Aircraft");
         w.Ui.CategoryNameAnswers.push_back("Main");
     },
     [](AppState& s) { CatCmdClick(s, kRenameCategory); },
     {}},
    {"Delete",
     [](AircraftWorld& w) { w.ShowCategory(1, "Props"); },
     [](AppState& s) { CatCmdClick(s, kDeleteCategory); },
     {}},
    {"SetFsActive",
     [](AircraftWorld& w) { w.ShowCategory(1, "Jets"); },
     [](AppState& s) { CatCmdClick(s, kSetFsActiveCategory); },
     {}},
    {"SendToTrash",
     [](AircraftWorld& w) {
         w.SelectAircraft(0, {"Boeing 737-400", "Learjet 45"});
         TickAllAndOk(w);
     },
     [](AppState& s) { TrashBtnClick(s, 1); },
     {}},
    {"RestoreFromTrash",
     [](AircraftWorld& w) {
         w.ShowCategory(1, "Jets");
         TickAllAndOk(w);
     },
     [](AppState& s) { TrashBtnClick(s, 0); },
     {}},
    {"RestoreAircraftFolder", [](AircraftWorld&) {}, [](AppState& s) { AFBtnClick(s, 0); }, {}},
    {"RestoreAndDeleteCategories",
     [](AircraftWorld&) {},
     [](AppState& s) { AFBtnClick(s, 1); },
     {}},
    {"EmptyTrash", [](AircraftWorld&) {}, [](AppState& s) { EmptyCmdClick(s); }, {"dc3", "md11"}},
};

// The world of every case: categories 1 "FS Aircraft" (FS active), 2 "Jets", 3 "Props" (empty)
// with their markers, aircraft in AIRCRAFT, in Jets and in the trash.
std::unique_ptr<AircraftWorld> Arranged(const KillCase& c) {
    auto w = std::make_unique<AircraftWorld>();
    w->Fs.WriteFile("AIRCRAFT/FS Aircraft.QOR", "");
    w->Fs.WriteFile("QOR02/Jets.QOR", "");
    w->Fs.WriteFile("QOR03/Props.QOR", "");
    w->Add("AIRCRAFT", "b737", "Boeing 737-400");
    w->Add("AIRCRAFT", "lear", "Learjet 45");
    w->Add("QOR02", "jet1", "Jet One");
    w->Add("QORTRASH", "dc3", "Douglas DC-3");
    w->Add("QORTRASH", "md11", "MD-11");
    w->Start();
    c.Arrange(*w);
    w->Ui.Messages.clear();
    return w;
}

// Runs the command in a child process killed right after its k-th counted call (0: never).
Ending RunInChild(AircraftWorld& w, const KillCase& c, long killAfter) {
    const pid_t child = fork();
    if (child == 0) {
        // The log counts from the world's start; the command's calls count from its first.
        long before = -1;
        w.Log.AfterCountedCall = [killAfter, &before](long calls) {
            if (before < 0)
                before = calls - 1;
            if (calls - before == killAfter)
                std::raise(SIGKILL);
        };
        c.Act(w.State);
        // _exit skips every destructor, so the parent's temporary folders stay.
        _exit(0);
    }
    return WaitForChild(child);
}

// What is wrong with the catalog and the category folders, one line each.
std::string CategoryProblems(const AircraftWorld& w) {
    std::string wrong;
    const auto records = DecodeCatalog(w.Data.ReadFile("QOR.DAT"));
    int active = 0;
    for (int n = 1; n <= static_cast<int>(records.size()); ++n) {
        const CategoryRecord& record = records[static_cast<std::size_t>(n - 1)];
        if (record.Deleted != 0)
            continue;
        const std::string marker = TrimRight(record.Name) + ".QOR";
        if (record.Active != 0) {
            ++active;
            if (!w.Exists("AIRCRAFT/" + marker))
                wrong += "AIRCRAFT holds no marker of the FS active " + marker + "\n";
            continue;
        }
        if (!w.Exists(CategoryFolderName(n)))
            wrong += "the folder of category " + std::to_string(n) + " is missing\n";
        else if (!w.Exists(CategoryFolderName(n) + "/" + marker))
            wrong += "the folder of category " + std::to_string(n) + " has no marker\n";
    }
    if (active != 1)
        wrong += std::to_string(active) + " categories are FS active\n";
    for (const auto& entry : fs::directory_iterator(w.Fs.path())) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || !IsCategoryFolderName(name))
            continue;
        bool owned = false;
        for (int n = 1; n <= static_cast<int>(records.size()); ++n) {
            const CategoryRecord& record = records[static_cast<std::size_t>(n - 1)];
            owned = owned ||
                    (CategoryFolderName(n) == name && record.Deleted == 0 && record.Active == 0);
        }
        if (!owned)
            wrong += "the folder " + name + " belongs to no category\n";
    }
    return wrong;
}

// Every aircraft once, whole, in AIRCRAFT, the trash or a category folder; those the command
// deletes for good may be gone or half gone, but only from the trash.
void ExpectEveryAircraftOnce(const AircraftWorld& w, const std::set<std::string>& mayBeGone) {
    const auto census = w.Census();
    std::set<std::string> found;
    for (const auto& [key, folders] : census) {
        const bool damaged = key.rfind("damaged:", 0) == 0;
        const std::string id = damaged ? key.substr(8) : key;
        found.insert(id);
        if (mayBeGone.count(id) != 0) {
            for (const std::string& folder : folders)
                EXPECT_EQ(folder.rfind("QORTRASH/", 0), 0u) << id << " at " << folder;
            continue;
        }
        EXPECT_FALSE(damaged) << id << " at " << folders.front();
        ASSERT_EQ(folders.size(), 1u) << id << " is in " << folders.size() << " places";
        const std::string top = folders.front().substr(0, folders.front().find('/'));
        EXPECT_TRUE(top == "AIRCRAFT" || top == "QORTRASH" || IsCategoryFolderName(top))
            << id << " at " << folders.front();
    }
    for (const std::string id : {"c182s", "b737", "lear", "jet1", "dc3", "md11"}) {
        if (mayBeGone.count(id) == 0) {
            EXPECT_EQ(found.count(id), 1u) << id << " is gone";
        }
    }
}

// The next start, as the program makes it, then the checks and a Create.
void StartAgainAndCheck(AircraftWorld& w, const KillCase& c) {
    w.Ui.Messages.clear();
    w.Ui.MessageAnswers.clear();
    w.Ui.CategoryNameAnswers.clear();
    w.State.RecoverInterruptedWork = RecoverStoppedWork;
    ASSERT_EQ(StartUp(w.State), StartUpResult::Ready) << w.Ui.AllPrompts();
    EXPECT_FALSE(w.Exists("tmp1"));
    ExpectEveryAircraftOnce(w, c.MayBeGone);
    EXPECT_EQ(CategoryProblems(w), "") << w.Ui.AllPrompts();

    // A category folder left without its record would stand in the way here at every try.
    w.Ui.Messages.clear();
    w.Ui.CategoryNameAnswers.push_back("Next");
    CatCmdClick(w.State, kCreateCategory);
    for (const auto& message : w.Ui.Messages)
        EXPECT_NE(message.Icon, kIconError) << message.Prompt;
    bool created = false;
    for (const CategoryRecord& record : DecodeCatalog(w.Data.ReadFile("QOR.DAT")))
        created = created || (record.Deleted == 0 && TrimRight(record.Name) == "Next");
    EXPECT_TRUE(created) << w.Ui.AllPrompts();
    EXPECT_EQ(CategoryProblems(w), "");
}

class CommandKill : public ::testing::TestWithParam<KillCase> {};

TEST_P(CommandKill, EveryKillIsSetInOrderAtTheNextStart) {
    const KillCase& c = GetParam();
    long kills = 0;
    for (long k = 1;; ++k) {
        SCOPED_TRACE("killed after call " + std::to_string(k));
        auto w = Arranged(c);
        const Ending ending = RunInChild(*w, c, k);
        StartAgainAndCheck(*w, c);
        if (ending == Ending::Finished)
            break;
        ++kills;
        ASSERT_LT(k, 400) << "the command never ends";
    }
    EXPECT_GT(kills, 0);
    std::cout << "[          ] " << c.Name << ": killed at " << kills << " steps\n";
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandKill, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace korvane::test
