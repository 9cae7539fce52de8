// The instance lock: one run per folder, whatever the spelling of its path; released when the
// holder lets go or dies; never hangs on a lock file that is not a plain file; and start-up
// touches nothing while another run holds the folders.

#include "InstanceLock.h"

#include "Catalog.h"
#include "Fs2000Fixture.h"
#include "StartUp.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace korvane;
using namespace korvane::test;

namespace {

namespace fs = std::filesystem;

using Outcome = InstanceLock::Outcome;

TEST(InstanceLock, ASecondHolderIsTurnedAwayUntilTheFirstLetsGo) {
    TempDir fs2000;
    TempDir data;
    InstanceLock first;
    ASSERT_EQ(first.Hold({data.str(), fs2000.str()}).Status, Outcome::Held);

    InstanceLock second;
    const InstanceLock::Result busy = second.Hold({data.str(), fs2000.str()});
    EXPECT_EQ(busy.Status, Outcome::Busy);
    EXPECT_EQ(busy.Folder, data.str());
    // Only the FS2000 folder in common is enough to be turned away: two installs with their own
    // catalogs share one FS2000.
    TempDir otherData;
    const InstanceLock::Result shared = second.Hold({otherData.str(), fs2000.str()});
    EXPECT_EQ(shared.Status, Outcome::Busy);
    EXPECT_EQ(shared.Folder, fs2000.str());
    // A refused Hold keeps nothing: the other data folder is free for a third run.
    InstanceLock third;
    EXPECT_EQ(third.Hold({otherData.str()}).Status, Outcome::Held);
    third.Release();

    first.Release();
    EXPECT_EQ(second.Hold({data.str(), fs2000.str()}).Status, Outcome::Held);
    EXPECT_EQ(second.Folders(), (std::vector<std::string>{data.str(), fs2000.str()}));
}

TEST(InstanceLock, TwoSpellingsOfOneFolderTakeOneLock) {
    TempDir root;
    const std::string folder = root.MakeDir("FS2000").string();
    std::vector<std::string> spellings = {folder, folder + "/", folder + "//"};
#ifndef _WIN32
    fs::create_directory_symlink(folder, root.path() / "link");
    spellings.push_back((root.path() / "link").string());
#endif
    InstanceLock one;
    // The data folder may be the FS2000 folder itself: that must not lock out the run itself.
    ASSERT_EQ(one.Hold(spellings).Status, Outcome::Held);
    EXPECT_EQ(one.Folders().size(), 1u);
    // Held again with the same folders (start-up runs again after a restore): still held.
    ASSERT_EQ(one.Hold(spellings).Status, Outcome::Held);
    for (const std::string& spelling : spellings) {
        InstanceLock other;
        EXPECT_EQ(other.Hold({spelling}).Status, Outcome::Busy) << spelling;
    }
}

TEST(InstanceLock, AFolderNoLongerNamedIsLetGo) {
    TempDir data;
    TempDir oldFs;
    TempDir newFs;
    InstanceLock lock;
    ASSERT_EQ(lock.Hold({data.str(), oldFs.str()}).Status, Outcome::Held);
    // The user picked another FS2000 folder.
    ASSERT_EQ(lock.Hold({data.str(), newFs.str()}).Status, Outcome::Held);
    InstanceLock other;
    EXPECT_EQ(other.Hold({oldFs.str()}).Status, Outcome::Held);
    InstanceLock third;
    EXPECT_EQ(third.Hold({newFs.str()}).Status, Outcome::Busy);
    EXPECT_EQ(third.Hold({data.str()}).Status, Outcome::Busy);
}

TEST(InstanceLock, AMissingFolderIsAFailureWithTheSystemsReason) {
    TempDir root;
    InstanceLock lock;
    const InstanceLock::Result result = lock.Hold({(root.path() / "gone").string()});
    EXPECT_EQ(result.Status, Outcome::Failed);
    // The system's own words, in the language of the installation on Windows.
#ifdef _WIN32
    std::string expected = std::system_category().message(3); // ERROR_PATH_NOT_FOUND
#else
    std::string expected = std::generic_category().message(ENOENT);
#endif
    auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    ASSERT_FALSE(result.Reason.empty());
    EXPECT_NE(lower(expected).find(lower(result.Reason)), std::string::npos)
        << result.Reason << " | " << expected;
}

#ifndef _WIN32

// A lock file that is not a plain file must neither hang the start (a FIFO blocks an open for
// reading) nor be followed (a link), and the folder stays exclusive all the same.
TEST(InstanceLock, ALockFileThatIsNoPlainFileNeitherHangsNorLetsASecondRunIn) {
    TempDir target;
    target.WriteFile("elsewhere.txt", "not ours");
    struct Case {
        const char* Name;
        void (*Make)(const fs::path& lockFile, const fs::path& target);
    } cases[] = {
        {"fifo",
         [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"link",
         [](const fs::path& f, const fs::path& t) { fs::create_symlink(t / "elsewhere.txt", f); }},
        {"folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir folder;
        c.Make(folder.path() / kLockFileName, target.path());
        InstanceLock first;
        EXPECT_EQ(first.Hold({folder.str()}).Status, Outcome::Held);
        InstanceLock second;
        EXPECT_EQ(second.Hold({folder.str()}).Status, Outcome::Busy);
        EXPECT_EQ(target.ReadFile("elsewhere.txt"), "not ours");
    }
}

// A folder the run may not write in (an FS2000 installed by another user): no lock file can be
// made there, and the folder is still exclusive.
TEST(InstanceLock, AFolderThatIsNotWritableIsLockedAllTheSame) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes everywhere";
    TempDir folder;
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    InstanceLock first;
    const InstanceLock::Result held = first.Hold({folder.str()});
    InstanceLock second;
    const InstanceLock::Result busy = second.Hold({folder.str()});
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(held.Status, Outcome::Held) << held.Reason;
    EXPECT_EQ(busy.Status, Outcome::Busy);
    EXPECT_FALSE(fs::exists(folder.path() / kLockFileName));
}

// The system lets go of the lock when its holder dies, however it dies: a killed run leaves no
// lock for the user to clear.
TEST(InstanceLock, AKilledHolderLeavesNoLockBehind) {
    TempDir fs2000;
    TempDir data;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        InstanceLock lock;
        const char held = lock.Hold({data.str(), fs2000.str()}).Status == Outcome::Held ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(held, 'y');

    InstanceLock lock;
    EXPECT_EQ(lock.Hold({fs2000.str()}).Status, Outcome::Busy);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(lock.Hold({data.str(), fs2000.str()}).Status, Outcome::Held);
}

// The lock file is never inherited by a program Korvane starts (the system information
// program, a browser): such a program outliving Korvane would keep the folders locked.
TEST(InstanceLock, AProgramStartedByTheHolderDoesNotKeepTheLock) {
    TempDir folder;
    InstanceLock lock;
    ASSERT_EQ(lock.Hold({folder.str()}).Status, Outcome::Held);
    // Closed on exec: the parent reads the end of the pipe once the child runs its program.
    int execed[2];
    ASSERT_EQ(::pipe2(execed, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // Stands for a program started by the holder, which stays alive a while.
        ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(execed[1]);
    char byte = 0;
    ASSERT_EQ(::read(execed[0], &byte, 1), 0);
    ::close(execed[0]);
    lock.Release();
    InstanceLock other;
    const Outcome outcome = other.Hold({folder.str()}).Status;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(outcome, Outcome::Held);
}

#endif

// Start-up of a second run: told plainly, and nothing touched: no catalog made, no recovery of
// the journal of the run that is still working.
class StartUpBesideAnotherRun : public ::testing::Test {
protected:
    void SetUp() override {
        LayOutFs2000(h.Fs);
        h.StoreFsPath();
        h.State.Lock = &lock;
        h.State.RecoverInterruptedWork = [this](AppState&) {
            ++recoveries;
            return true;
        };
        h.Data.WriteFile("QOR.JNL", "the journal of an activation under way");
    }
    Fs2000Harness h;
    InstanceLock lock;
    int recoveries = 0;
};

TEST_F(StartUpBesideAnotherRun, ASecondStartOnTheSameFs2000FolderEndsWithoutTouchingAnything) {
    struct Case {
        const char* Name;
        bool SameData;
        const char* Told;
    } cases[] = {
        {"same catalog", true, "Another Korvane is already working on the category catalog"},
        {"own catalog", false, "Another Korvane is already working on the FS2000 folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir otherData;
        InstanceLock other;
        ASSERT_EQ(other.Hold({c.SameData ? h.Data.str() : otherData.str(), h.Fs.str()}).Status,
                  Outcome::Held);
        h.Ui.Messages.clear();

        EXPECT_EQ(StartUp(h.State), StartUpResult::Busy);
        EXPECT_EQ(recoveries, 0);
        EXPECT_FALSE(fs::exists(h.Data.path() / "QOR.DAT"));
        EXPECT_EQ(h.Data.ReadFile("QOR.JNL"), "the journal of an activation under way");
        EXPECT_FALSE(fs::exists(h.Fs.path() / "AIRCRAFT" / "FS Aircraft.QOR"));
        ASSERT_EQ(h.Ui.Messages.size(), 1u);
        EXPECT_NE(h.Ui.Messages[0].Prompt.find(c.Told), std::string::npos)
            << h.Ui.Messages[0].Prompt;
        EXPECT_NE(h.Ui.Messages[0].Prompt.find("closes without changing anything"),
                  std::string::npos);
        EXPECT_EQ(h.State.Controls.CatLst[0].ListCount(), 0);
    }
}

TEST_F(StartUpBesideAnotherRun, OnceTheOtherRunEndsStartUpHoldsTheLockUntilThisRunEnds) {
    fs::remove(h.Data.path() / "QOR.JNL");
    {
        InstanceLock other;
        ASSERT_EQ(other.Hold({h.Fs.str()}).Status, Outcome::Held);
        ASSERT_EQ(StartUp(h.State), StartUpResult::Busy);
    }
    ASSERT_EQ(StartUp(h.State), StartUpResult::Ready) << h.Ui.AllPrompts();
    EXPECT_EQ(recoveries, 1);
    // Held after start-up, for the whole run: the next run is turned away.
    InstanceLock next;
    EXPECT_EQ(next.Hold({h.Fs.str()}).Status, Outcome::Busy);
    EXPECT_EQ(next.Hold({h.Data.str()}).Status, Outcome::Busy);
    // Start-up again (after a restore of the FS Aircraft folder) keeps it.
    ASSERT_EQ(StartUp(h.State), StartUpResult::Ready);
    EXPECT_EQ(next.Hold({h.Fs.str()}).Status, Outcome::Busy);
}

} // namespace
