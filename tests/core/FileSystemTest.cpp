// The file-system service on real temporary folders: case-blind resolution, moves that never
// replace anything, deletions, writes, reads, and the fault-injecting wrapper.

#include "FileSystem.h"
#include "FaultyFileSystem.h"
#include "ForwardingFileSystem.h"
#include "NativeFile.h"
#include "NativeFolder.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test::FaultTiming;
using test::FaultyFileSystem;
using test::TempDir;

// Fixture paths are written with '/'; the program's paths use its own separator.
std::string Native(std::string relative) {
    std::replace(relative.begin(), relative.end(), '/', kSep);
    return relative;
}

std::string At(const TempDir& dir, const std::string& relative) {
    return dir.str() + Native(relative);
}

void ExpectWellFormed(const FsError& error) {
    EXPECT_FALSE(error.Operation.empty());
    EXPECT_FALSE(error.Path.empty());
    EXPECT_FALSE(error.Reason.empty());
}

// Everything under a folder: relative path -> file content, or "<folder>".
std::map<std::string, std::string> Snapshot(const TempDir& dir) {
    std::map<std::string, std::string> items;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        const std::string relative = fs::relative(entry.path(), dir.path()).generic_string();
        items[relative] = entry.is_directory() ? "<folder>" : dir.ReadFile(relative);
    }
    return items;
}

bool IsRoot() {
#ifdef _WIN32
    return false;
#else
    return ::geteuid() == 0;
#endif
}

// --- Resolution -------------------------------------------------------------------------------

struct ResolveCase {
    const char* asked;
    const char* onDisk;
    // Where a folder cannot hold two names that differ only in case, "TEXTURE/x" was made in
    // the "Texture" made before it: the one spelling there is.
    const char* onDiskIgnoringCase = nullptr;
};

void PrintTo(const ResolveCase& c, std::ostream* os) {
    *os << c.asked << " -> " << c.onDisk;
}

class ResolveTest : public ::testing::TestWithParam<ResolveCase> {
protected:
    void SetUp() override {
        dir_.WriteFile("Aircraft/c172/Aircraft.CFG", "[fltsim.0]\n");
        dir_.WriteFile("Aircraft/Mixed/Panel/Panel.CFG", "[Window Titles]\n");
        dir_.WriteFile("fs2000.EXE", "MZ");
        dir_.WriteFile("Pilots/Default.FLT", "[Sim.0]\n");
        dir_.MakeDir("Aircraft/Caf\xC3\xA9 Racer");
        dir_.MakeDir("Texture");
        dir_.MakeDir("TEXTURE/x");
    }
    TempDir dir_;
    std::unique_ptr<FileSystem> disk_ = CreateDiskFileSystem();
};

TEST_P(ResolveTest, FindsTheSpellingOnDisk) {
    const ResolveCase& c = GetParam();
    const std::string onDisk =
        dir_.TellsLetterCaseApart() || !c.onDiskIgnoringCase ? c.onDisk : c.onDiskIgnoringCase;
    EXPECT_EQ(disk_->Resolve(At(dir_, c.asked)), At(dir_, onDisk));

    const fs::path real = dir_.path() / fs::u8path(onDisk);
    EXPECT_EQ(disk_->FileExists(At(dir_, c.asked)), fs::is_regular_file(real));
    EXPECT_EQ(disk_->FolderExists(At(dir_, c.asked)), fs::is_directory(real));
}

INSTANTIATE_TEST_SUITE_P(
    Fs2000Layouts, ResolveTest,
    ::testing::Values(ResolveCase{"AIRCRAFT", "Aircraft"},
                      ResolveCase{"AIRCRAFT/c172/aircraft.cfg", "Aircraft/c172/Aircraft.CFG"},
                      ResolveCase{"Aircraft/c172/Aircraft.CFG", "Aircraft/c172/Aircraft.CFG"},
                      ResolveCase{"FS2000.exe", "fs2000.EXE"},
                      ResolveCase{"PILOTS/default.flt", "Pilots/Default.FLT"},
                      ResolveCase{"aircraft/MIXED/panel/PANEL.cfg",
                                  "Aircraft/Mixed/Panel/Panel.CFG"},
                      ResolveCase{"AIRCRAFT/CAF\xC3\x89 RACER", "Aircraft/Caf\xC3\xA9 Racer"},
                      // An exact match wins over a namesake in another case ...
                      ResolveCase{"Texture", "Texture"},
                      ResolveCase{"TEXTURE", "TEXTURE", "Texture"},
                      // ... and without one the first in byte order is taken.
                      ResolveCase{"texture", "TEXTURE", "Texture"},
                      ResolveCase{"tExture/X", "TEXTURE/x", "Texture/x"},
                      // Missing components keep their spelling, so a create uses it.
                      ResolveCase{"AIRCRAFT/NewOne/Sub", "Aircraft/NewOne/Sub"},
                      ResolveCase{"Nowhere/aircraft", "Nowhere/aircraft"},
                      ResolveCase{"aircraft/C172/", "Aircraft/c172/"}));

class FileSystemTest : public ::testing::Test {
protected:
    std::string At(const std::string& relative) const { return korvane::At(dir_, relative); }
    bool IsFolder(const std::string& relative) const {
        return fs::is_directory(dir_.path() / relative);
    }
    bool Exists(const std::string& relative) const { return fs::exists(dir_.path() / relative); }

    TempDir dir_;
    std::unique_ptr<FileSystem> disk_ = CreateDiskFileSystem();
};

TEST_F(FileSystemTest, OperationsWorkOnTheSpellingOnDisk) {
    dir_.WriteFile("Aircraft/c172/Aircraft.CFG", "title=Cessna");

    auto read = disk_->ReadFile(At("AIRCRAFT/C172/AIRCRAFT.CFG"), 100);
    ASSERT_TRUE(read.ok()) << read.error().Describe();
    EXPECT_EQ(*read, "title=Cessna");

    ASSERT_TRUE(disk_->CreateFolder(At("AIRCRAFT/NewOne")).ok());
    EXPECT_TRUE(IsFolder("Aircraft/NewOne"));
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"Aircraft"});

    auto folders = disk_->SubFolders(At("aircraft/"));
    ASSERT_TRUE(folders.ok());
    std::vector<std::string> paths;
    for (const FolderEntry& f : *folders) {
        paths.push_back(f.Path);
    }
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{At("Aircraft/NewOne"), At("Aircraft/c172")}));
}

// --- MoveFolder -------------------------------------------------------------------------------

TEST_F(FileSystemTest, MoveIntoAFolderKeepsTheName) {
    dir_.WriteFile("QOR03/c172/aircraft.cfg", "c172");
    dir_.MakeDir("QOR04");

    const FsStatus moved = disk_->MoveFolder(At("QOR03/c172"), At("QOR04/"));

    ASSERT_TRUE(moved.ok()) << moved.error().Describe();
    EXPECT_EQ(dir_.ReadFile("QOR04/c172/aircraft.cfg"), "c172");
    EXPECT_FALSE(Exists("QOR03/c172"));
    EXPECT_TRUE(IsFolder("QOR03"));
}

TEST_F(FileSystemTest, MoveToAFullPathRenames) {
    dir_.WriteFile("Aircraft/FS Aircraft.QOR", "");
    dir_.WriteFile("Aircraft/c172/aircraft.cfg", "c172");
    dir_.MakeDir("QOR04");

    ASSERT_TRUE(disk_->MoveFolder(At("AIRCRAFT"), At("tmp1")).ok());
    EXPECT_TRUE(Exists("tmp1/FS Aircraft.QOR"));
    EXPECT_EQ(dir_.ReadFile("tmp1/c172/aircraft.cfg"), "c172");
    EXPECT_FALSE(Exists("Aircraft"));

    // Into another folder under a new name, with the folder spelled in another case.
    ASSERT_TRUE(disk_->MoveFolder(At("tmp1/c172"), At("qor04/Skyhawk")).ok());
    EXPECT_EQ(dir_.ReadFile("QOR04/Skyhawk/aircraft.cfg"), "c172");
}

TEST_F(FileSystemTest, MoveMayChangeOnlyTheLetterCase) {
    dir_.WriteFile("QOR03/c172/aircraft.cfg", "c172");

    ASSERT_TRUE(disk_->MoveFolder(At("QOR03/c172"), At("QOR03/C172")).ok());

    auto folders = disk_->SubFolders(At("QOR03"));
    ASSERT_TRUE(folders.ok());
    ASSERT_EQ(folders->size(), 1u);
    EXPECT_EQ(folders->front().Name, "C172");
    EXPECT_EQ(dir_.ReadFile("QOR03/C172/aircraft.cfg"), "c172");
}

struct MoveRefusal {
    const char* name;
    const char* source;
    const char* destination;
    const char* reason; // a part of the expected reason
};

void PrintTo(const MoveRefusal& c, std::ostream* os) {
    *os << c.source << " -> " << c.destination;
}

class MoveRefusalTest : public ::testing::TestWithParam<MoveRefusal> {
protected:
    void SetUp() override {
        dir_.WriteFile("QOR03/c172/aircraft.cfg", "source");
        dir_.WriteFile("QOR03/c172/panel/panel.cfg", "source panel");
        dir_.WriteFile("QOR04/c172/aircraft.cfg", "same name");
        dir_.WriteFile("QOR05/C172/aircraft.cfg", "other case");
        dir_.MakeDir("Empty");
        dir_.WriteFile("QOR07/c172", "a file");
    }
    TempDir dir_;
    std::unique_ptr<FileSystem> disk_ = CreateDiskFileSystem();
};

TEST_P(MoveRefusalTest, RefusesAndTouchesNothing) {
    const MoveRefusal& c = GetParam();
    const auto before = Snapshot(dir_);

    const FsStatus moved = disk_->MoveFolder(At(dir_, c.source), At(dir_, c.destination));

    ASSERT_FALSE(moved.ok());
    ExpectWellFormed(moved.error());
    EXPECT_EQ(moved.error().Operation, "move the folder");
    EXPECT_NE(moved.error().Reason.find(c.reason), std::string::npos) << moved.error().Reason;
    EXPECT_EQ(Snapshot(dir_), before);
}

const MoveRefusal kMoveRefusals[] = {
    MoveRefusal{"IntoFolderHoldingTheName", "QOR03/c172", "QOR04/", "folder of that name"},
    MoveRefusal{"ToExistingPath", "QOR03/c172", "QOR04/c172", "folder of that name"},
    MoveRefusal{"IntoFolderHoldingTheNameInOtherCase", "QOR03/c172", "QOR05/",
                "folder of that name"},
    MoveRefusal{"ToExistingPathInOtherCase", "QOR03/c172", "QOR05/c172", "folder of that name"},
    // rename(2) alone would silently replace an empty folder.
    MoveRefusal{"ToEmptyExistingFolder", "QOR03/c172", "Empty", "folder of that name"},
    MoveRefusal{"ToEmptyExistingFolderInOtherCase", "QOR03/c172", "EMPTY", "folder of that name"},
    MoveRefusal{"IntoFolderHoldingAFileOfTheName", "QOR03/c172", "QOR07/", "file of that name"},
    MoveRefusal{"IntoItself", "QOR03/c172", "QOR03/c172/", "into itself"},
    MoveRefusal{"IntoItsSubfolder", "QOR03", "QOR03/c172/panel/", "into itself"},
    MoveRefusal{"BelowItselfUnderNewName", "QOR03", "qor03/c172/QOR03", "into itself"},
    MoveRefusal{"OntoItself", "QOR03/c172", "QOR03/", "already has that name"},
    MoveRefusal{"MissingSource", "QOR03/c182", "QOR04/", "no such file"},
    MoveRefusal{"SourceIsAFile", "QOR07/c172", "QOR04/x", "not a folder"},
    MoveRefusal{"MissingReceivingFolder", "QOR03/c172", "QOR09/", "does not exist"},
    MoveRefusal{"MissingParentOfNewPath", "QOR03/c172", "QOR09/c172", "does not exist"},
    MoveRefusal{"ReceivingFolderIsAFile", "QOR03/c172", "QOR07/c172/", "is a file"}};

INSTANTIATE_TEST_SUITE_P(NeverReplacesOrMerges, MoveRefusalTest, ::testing::ValuesIn(kMoveRefusals),
                         [](const ::testing::TestParamInfo<MoveRefusal>& info) {
                             return info.param.name;
                         });

// A folder listed once for many moves refuses exactly what MoveFolder into it refuses, in the
// same words; both the disk's own and the one any service gets from its listing and move calls.
// A wrapper keeps the interface's own intake, built on the listing and move calls.
using BaseIntake = test::ForwardingFileSystem;

// An intake receives folders under their own names, so only the cases of a move into a folder
// (a destination ending in '/') apply to it.
class IntakeRefusalTest : public MoveRefusalTest {};

std::vector<MoveRefusal> MovesIntoAFolder() {
    std::vector<MoveRefusal> cases;
    for (const MoveRefusal& c : kMoveRefusals)
        if (std::string_view(c.destination).back() == '/')
            cases.push_back(c);
    return cases;
}

TEST_P(IntakeRefusalTest, RefusesInTheSameWordsAsMoveFolder) {
    const MoveRefusal& c = GetParam();
    const std::string destination = c.destination;
    const auto before = Snapshot(dir_);
    const FsStatus expected = disk_->MoveFolder(At(dir_, c.source), At(dir_, destination));
    ASSERT_FALSE(expected.ok());

    BaseIntake base(*disk_);
    for (FileSystem* fso : {disk_.get(), static_cast<FileSystem*>(&base)}) {
        SCOPED_TRACE(fso == disk_.get() ? "the disk's intake" : "the listed intake");
        auto intake = fso->OpenIntake(At(dir_, destination));
        if (!intake) {
            // No folder to list: refused before any move, naming what is not a folder.
            ExpectWellFormed(intake.error());
            EXPECT_FALSE(fs::is_directory(fs::path(intake.error().Path)))
                << intake.error().Describe();
            continue;
        }
        const FsStatus moved = (*intake)->MoveIn(At(dir_, c.source));
        ASSERT_FALSE(moved.ok());
        EXPECT_EQ(moved.error().Operation, expected.error().Operation);
        EXPECT_EQ(moved.error().Path, expected.error().Path);
        EXPECT_EQ(moved.error().Reason, expected.error().Reason);
    }
    EXPECT_EQ(Snapshot(dir_), before);
}

INSTANTIATE_TEST_SUITE_P(NeverReplacesOrMerges, IntakeRefusalTest,
                         ::testing::ValuesIn(MovesIntoAFolder()),
                         [](const ::testing::TestParamInfo<MoveRefusal>& info) {
                             return info.param.name;
                         });

// The names are kept as folders arrive: a second folder of the same name in another letter
// case is refused without listing the folder again, and a namesake made behind the intake's
// back after its listing is still refused by the rename, which never replaces.
TEST_F(FileSystemTest, AnIntakeKeepsItsNamesAsFoldersArrive) {
    dir_.WriteFile("QOR03/c172/aircraft.cfg", "first");
    dir_.WriteFile("QOR04/C172/aircraft.cfg", "second");
    dir_.WriteFile("QOR04/b737/aircraft.cfg", "third");
    dir_.WriteFile("QOR02/there/aircraft.cfg", "there");
    dir_.WriteFile("QOR02/Readme.TXT", "a file");
    dir_.WriteFile("QOR05/readme.txt/aircraft.cfg", "named like the file");

    auto intake = disk_->OpenIntake(At("qor02"));
    ASSERT_TRUE(intake.ok()) << intake.error().Describe();
    EXPECT_EQ((*intake)->Folder(), At("QOR02"));
    ASSERT_TRUE((*intake)->Find("THERE"));
    EXPECT_TRUE((*intake)->Find("THERE")->IsFolder);
    EXPECT_EQ((*intake)->Find("README.txt")->Name, "Readme.TXT");
    EXPECT_FALSE((*intake)->Find("README.txt")->IsFolder);

    const long listings = NativeFolder::ListingsMade();
    ASSERT_TRUE((*intake)->MoveIn(At("QOR03/c172")).ok());
    EXPECT_EQ(dir_.ReadFile("QOR02/c172/aircraft.cfg"), "first");
    const FsStatus again = (*intake)->MoveIn(At("QOR04/C172"));
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().Reason, "a folder of that name already exists");
    const FsStatus onFile = (*intake)->MoveIn(At("QOR05/readme.txt"));
    ASSERT_FALSE(onFile.ok());
    EXPECT_EQ(onFile.error().Reason, "a file of that name already exists");
    EXPECT_EQ(NativeFolder::ListingsMade(), listings) << "a move listed a folder";

    dir_.WriteFile("QOR02/b737/aircraft.cfg", "made after the listing");
    const FsStatus late = (*intake)->MoveIn(At("QOR04/b737"));
    ASSERT_FALSE(late.ok());
    EXPECT_EQ(late.error().Reason, "a folder of that name already exists");
    EXPECT_EQ(dir_.ReadFile("QOR02/b737/aircraft.cfg"), "made after the listing");
    EXPECT_EQ(dir_.ReadFile("QOR04/b737/aircraft.cfg"), "third");
    EXPECT_EQ(dir_.ReadFile("QOR04/C172/aircraft.cfg"), "second");
}

// The system call underneath: it must refuse by itself, so that nothing created between a check
// and the rename can be replaced.
TEST_F(FileSystemTest, RenameNeverReplacesAnything) {
    dir_.WriteFile("Source/aircraft.cfg", "source");
    dir_.MakeDir("EmptyFolder");
    dir_.WriteFile("File", "file");
    const auto before = Snapshot(dir_);

    for (const char* target : {"EmptyFolder", "File"}) {
        SCOPED_TRACE(target);
        std::error_code ec;
        EXPECT_FALSE(MoveNoReplace(dir_.path() / "Source", dir_.path() / target, ec));
        EXPECT_EQ(ec, std::errc::file_exists);
    }
    EXPECT_EQ(Snapshot(dir_), before);

    std::error_code ec;
    ASSERT_TRUE(MoveNoReplace(dir_.path() / "Source", dir_.path() / "Target", ec)) << ec.message();
    EXPECT_EQ(dir_.ReadFile("Target/aircraft.cfg"), "source");
}

// --- Deleting ---------------------------------------------------------------------------------

TEST_F(FileSystemTest, DeleteFilesTakesMatchingFilesOnly) {
    dir_.WriteFile("QOR03/Old Name.QOR", "");
    dir_.WriteFile("QOR03/other.qor", "");
    dir_.WriteFile("QOR03/Mixed.Qor", "");
    dir_.WriteFile("QOR03/KEEP.txt", "keep");
    dir_.WriteFile("QOR03/x.QOR.bak", "keep");
    dir_.WriteFile("QOR03/dir.QOR/inner.QOR", "keep");

    ASSERT_TRUE(disk_->DeleteFiles(At("qor03"), "*.QOR").ok());

    auto files = disk_->Files(At("QOR03"));
    ASSERT_TRUE(files.ok());
    std::sort(files->begin(), files->end());
    EXPECT_EQ(*files, (std::vector<std::string>{"KEEP.txt", "x.QOR.bak"}));
    EXPECT_TRUE(Exists("QOR03/dir.QOR/inner.QOR"));

    // The markers are removed "if any": no match is no failure.
    EXPECT_TRUE(disk_->DeleteFiles(At("QOR03"), "*.QOR").ok());

    const FsStatus missing = disk_->DeleteFiles(At("QOR09"), "*.QOR");
    ASSERT_FALSE(missing.ok());
    ExpectWellFormed(missing.error());
}

TEST_F(FileSystemTest, DeleteFolderRemovesTheTree) {
    dir_.WriteFile("QORTRASH/c172/aircraft.cfg", "x");
    dir_.WriteFile("QORTRASH/c172/panel/panel.cfg", "x");
    dir_.MakeDir("QORTRASH/empty");
    dir_.WriteFile("QORTRASHED/keep.txt", "keep");

    ASSERT_TRUE(disk_->DeleteFolder(At("qortrash")).ok());

    EXPECT_FALSE(Exists("QORTRASH"));
    EXPECT_EQ(dir_.ReadFile("QORTRASHED/keep.txt"), "keep");
}

TEST_F(FileSystemTest, DeleteFolderRefusesWhatIsNoFolder) {
    dir_.WriteFile("file.txt", "x");
    for (const char* path : {"missing", "file.txt"}) {
        SCOPED_TRACE(path);
        const FsStatus deleted = disk_->DeleteFolder(At(path), true);
        ASSERT_FALSE(deleted.ok());
        ExpectWellFormed(deleted.error());
    }
    EXPECT_TRUE(Exists("file.txt"));
}

TEST_F(FileSystemTest, DeleteFolderTakesReadOnlyFilesOnlyWithForce) {
    dir_.WriteFile("QORTRASH/c172/aircraft.cfg", "x");
    const fs::path locked = dir_.WriteFile("QORTRASH/c172/panel/locked.cfg", "x");
    fs::permissions(locked,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    const FsStatus plain = disk_->DeleteFolder(At("QORTRASH"), false);
    ASSERT_FALSE(plain.ok());
    ExpectWellFormed(plain.error());
    EXPECT_EQ(plain.error().Path, At("QORTRASH/c172/panel/locked.cfg"));
    EXPECT_TRUE(Exists("QORTRASH/c172/panel/locked.cfg"));

    const FsStatus forced = disk_->DeleteFolder(At("QORTRASH"), true);
    ASSERT_TRUE(forced.ok()) << forced.error().Describe();
    EXPECT_FALSE(Exists("QORTRASH"));
}

#ifndef _WIN32

void MakeReadOnlyFolder(const fs::path& folder) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec,
                    fs::perm_options::replace);
}

TEST_F(FileSystemTest, ForcedDeleteFolderOpensReadOnlyFolders) {
    dir_.WriteFile("QORTRASH/c172/aircraft.cfg", "x");
    MakeReadOnlyFolder(dir_.path() / "QORTRASH/c172");

    const FsStatus forced = disk_->DeleteFolder(At("QORTRASH"), true);

    ASSERT_TRUE(forced.ok()) << forced.error().Describe();
    EXPECT_FALSE(Exists("QORTRASH"));
}

TEST_F(FileSystemTest, PlainDeleteFolderStopsAtAReadOnlyFolder) {
    if (IsRoot()) {
        GTEST_SKIP() << "root may remove entries of folders without write permission";
    }
    dir_.WriteFile("QORTRASH/c172/aircraft.cfg", "x");
    MakeReadOnlyFolder(dir_.path() / "QORTRASH/c172");

    const FsStatus plain = disk_->DeleteFolder(At("QORTRASH"), false);

    ASSERT_FALSE(plain.ok());
    ExpectWellFormed(plain.error());
    EXPECT_EQ(plain.error().Path, At("QORTRASH/c172/aircraft.cfg"));
    EXPECT_TRUE(Exists("QORTRASH/c172/aircraft.cfg"));
}

TEST_F(FileSystemTest, DeleteFolderRemovesLinksNotWhatTheyPointTo) {
    dir_.WriteFile("Elsewhere/keep.cfg", "keep");
    dir_.MakeDir("QORTRASH");
    fs::create_directory_symlink(dir_.path() / "Elsewhere", dir_.path() / "QORTRASH/linked");

    ASSERT_TRUE(disk_->DeleteFolder(At("QORTRASH"), true).ok());

    EXPECT_FALSE(Exists("QORTRASH"));
    EXPECT_EQ(dir_.ReadFile("Elsewhere/keep.cfg"), "keep");
}

#endif

TEST_F(FileSystemTest, DeleteFileTakesOneFile) {
    dir_.WriteFile("QOR.DAT", "x");
    dir_.MakeDir("Folder");

    ASSERT_TRUE(disk_->DeleteFile(At("qor.dat")).ok());
    EXPECT_FALSE(Exists("QOR.DAT"));

    for (const char* path : {"QOR.DAT", "Folder"}) {
        SCOPED_TRACE(path);
        const FsStatus deleted = disk_->DeleteFile(At(path));
        ASSERT_FALSE(deleted.ok());
        ExpectWellFormed(deleted.error());
    }
    EXPECT_TRUE(IsFolder("Folder"));
}

// --- Creating and writing ---------------------------------------------------------------------

TEST_F(FileSystemTest, CreateFolderNeedsAFreeNameAndAParent) {
    dir_.MakeDir("QOR03");
    ASSERT_TRUE(disk_->CreateFolder(At("QOR04")).ok());
    EXPECT_TRUE(IsFolder("QOR04"));

    for (const char* path : {"QOR03", "qor03", "Missing/QOR05"}) {
        SCOPED_TRACE(path);
        const FsStatus created = disk_->CreateFolder(At(path));
        ASSERT_FALSE(created.ok());
        ExpectWellFormed(created.error());
    }
    EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"QOR03", "QOR04"}));
}

TEST_F(FileSystemTest, CreateEmptyFileCreatesOrEmpties) {
    dir_.WriteFile("QOR03/Old.QOR", "left over");

    ASSERT_TRUE(disk_->CreateEmptyFile(At("QOR03/New.QOR")).ok());
    ASSERT_TRUE(disk_->CreateEmptyFile(At("qor03/old.qor")).ok());

    EXPECT_TRUE(Exists("QOR03/New.QOR"));
    EXPECT_EQ(fs::file_size(dir_.path() / "QOR03/New.QOR"), 0u);
    EXPECT_EQ(fs::file_size(dir_.path() / "QOR03/Old.QOR"), 0u);
    EXPECT_FALSE(disk_->CreateEmptyFile(At("QOR03")).ok());
}

TEST_F(FileSystemTest, WriteFileReplacesTheWholeContent) {
    dir_.WriteFile("Program/QOR.DAT", "an older and longer content");

    ASSERT_TRUE(disk_->WriteFile(At("Program/qor.dat"), std::string("new\0data", 8)).ok());

    EXPECT_EQ(dir_.ReadFile("Program/QOR.DAT"), std::string("new\0data", 8));
    // Nothing is left beside it: neither the temporary file nor a second spelling.
    auto files = disk_->Files(At("Program"));
    ASSERT_TRUE(files.ok());
    EXPECT_EQ(*files, std::vector<std::string>{"QOR.DAT"});

    const FsStatus orphan = disk_->WriteFile(At("Missing/QOR.DAT"), "x");
    ASSERT_FALSE(orphan.ok());
    ExpectWellFormed(orphan.error());
    EXPECT_FALSE(Exists("Missing"));
}

TEST_F(FileSystemTest, WriteAtCreatesOverwritesAndExtends) {
    struct Step {
        std::uint64_t offset;
        const char* bytes;
        std::string expected;
    };
    const Step steps[] = {
        {0, "ABCD", "ABCD"},                     // creates the file
        {4, "EF", "ABCDEF"},                     // appends
        {1, "xy", "AxyDEF"},                     // overwrites in place
        {8, "Z", std::string("AxyDEF\0\0Z", 9)}, // extends past the end
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.expected);
        const FsStatus written = disk_->WriteAt(At("QOR.DAT"), step.offset, step.bytes);
        ASSERT_TRUE(written.ok()) << written.error().Describe();
        EXPECT_EQ(dir_.ReadFile("QOR.DAT"), step.expected);
    }
    auto size = disk_->FileSize(At("qor.dat"));
    ASSERT_TRUE(size.ok());
    EXPECT_EQ(*size, 9u);
}

// --- Reading ----------------------------------------------------------------------------------

TEST_F(FileSystemTest, ReadFileStopsAtTheLimit) {
    dir_.WriteFile("fs2000.cfg", "abcdef");
    const std::pair<std::uint64_t, std::string> cases[] = {
        {0, ""}, {3, "abc"}, {6, "abcdef"}, {1000, "abcdef"}, {UINT64_MAX, "abcdef"}};
    for (const auto& [limit, expected] : cases) {
        SCOPED_TRACE(limit);
        auto read = disk_->ReadFile(At("FS2000.CFG"), limit);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(*read, expected);
    }
    for (const char* path : {"missing.cfg", ""}) {
        SCOPED_TRACE(path);
        auto read = disk_->ReadFile(At(path), 10);
        ASSERT_FALSE(read.ok());
        ExpectWellFormed(read.error());
    }
}

char PatternByte(std::uint64_t i) {
    return static_cast<char>((i * 131 + i / 7919) & 0xFF);
}

// Reads a stream to its end in pieces of at most piece bytes; nothing when a read fails or
// hands out more than it was asked for.
std::optional<std::string> ReadToEnd(InputStream& stream, std::size_t piece) {
    std::string got;
    std::vector<char> buf(piece);
    for (;;) {
        const std::ptrdiff_t n = stream.Read(buf.data(), buf.size());
        if (n < 0 || static_cast<std::size_t>(n) > piece) {
            return std::nullopt;
        }
        if (n == 0) {
            return got;
        }
        got.append(buf.data(), static_cast<std::size_t>(n));
    }
}

TEST_F(FileSystemTest, OpenReadHandsOutALargeFileInPieces) {
    constexpr std::uint64_t kSize = 6 * 1024 * 1024 + 123;
    {
        std::ofstream out(dir_.path() / "Big.BMP", std::ios::binary);
        std::string block(1 << 16, '\0');
        for (std::uint64_t done = 0; done < kSize;) {
            const std::uint64_t n = std::min<std::uint64_t>(block.size(), kSize - done);
            for (std::uint64_t i = 0; i < n; ++i) {
                block[i] = PatternByte(done + i);
            }
            out.write(block.data(), static_cast<std::streamsize>(n));
            done += n;
        }
    }

    auto stream = disk_->OpenRead(At("big.bmp"));
    ASSERT_TRUE(stream.ok()) << stream.error().Describe();
    constexpr std::size_t kPiece = 64 * 1024;
    std::vector<char> buf(kPiece);
    std::uint64_t total = 0;
    int pieces = 0;
    bool same = true;
    for (;;) {
        const std::ptrdiff_t got = (*stream)->Read(buf.data(), buf.size());
        ASSERT_GE(got, 0);
        ASSERT_LE(static_cast<std::size_t>(got), kPiece);
        if (got == 0) {
            break;
        }
        for (std::ptrdiff_t i = 0; i < got; ++i) {
            same = same && buf[static_cast<std::size_t>(i)] == PatternByte(total + i);
        }
        total += static_cast<std::uint64_t>(got);
        ++pieces;
    }
    EXPECT_EQ(total, kSize);
    EXPECT_TRUE(same);
    EXPECT_GT(pieces, 90);
    EXPECT_EQ((*stream)->Read(buf.data(), buf.size()), 0);

    auto size = disk_->FileSize(At("BIG.bmp"));
    ASSERT_TRUE(size.ok());
    EXPECT_EQ(*size, kSize);

    auto missing = disk_->OpenRead(At("none.bmp"));
    ASSERT_FALSE(missing.ok());
    ExpectWellFormed(missing.error());
}

// Whatever the size of the file and of the pieces asked for, a file comes out whole and in
// order: through its path and through the folder it was listed in, on both sides of the first
// piece a read hands out (960 bytes) and of the piece a listed folder's open reads ahead (8 KB).
TEST_F(FileSystemTest, AFileReadsTheSameInPiecesOfAnySize) {
    for (const std::uint64_t size : {0, 1, 5000, 8191, 8192, 8193, 20000}) {
        std::string bytes;
        for (std::uint64_t i = 0; i < size; ++i) {
            bytes += PatternByte(i);
        }
        dir_.WriteFile("Cat/plane/aircraft.cfg", bytes);
        auto listed = disk_->SubFolders(At("Cat"));
        ASSERT_TRUE(listed.ok());
        ASSERT_EQ(listed->size(), 1u);

        for (const std::size_t piece : {1, 7, 959, 960, 961, 1024, 4096, 8192, 9000}) {
            for (const bool inListedFolder : {false, true}) {
                SCOPED_TRACE(
                    std::to_string(size) + " bytes in pieces of " + std::to_string(piece) +
                    (inListedFolder ? ", opened in the listed folder" : ", opened by path"));
                auto stream = inListedFolder ? disk_->OpenReadIn(listed->front(), "aircraft.cfg")
                                             : disk_->OpenRead(At("Cat/plane/aircraft.cfg"));
                ASSERT_TRUE(stream.ok()) << stream.error().Describe();
                const std::optional<std::string> got = ReadToEnd(**stream, piece);
                ASSERT_TRUE(got.has_value());
                EXPECT_EQ(got->size(), bytes.size());
                EXPECT_TRUE(*got == bytes);
            }
        }
    }
}

// The open notes the file's size, which spares the read that would only find the end; a file
// that grows once it is open is still read to its new end, and an empty one reads as empty.
TEST_F(FileSystemTest, AFileThatGrowsAfterItIsOpenedIsReadToItsNewEnd) {
    for (const std::size_t before : {0, 10, 960, 5000}) {
        SCOPED_TRACE(std::to_string(before) + " bytes when opened");
        std::string bytes;
        for (std::uint64_t i = 0; i < before; ++i) {
            bytes += PatternByte(i);
        }
        dir_.WriteFile("grows.cfg", bytes);
        auto stream = disk_->OpenRead(At("grows.cfg"));
        ASSERT_TRUE(stream.ok()) << stream.error().Describe();
        const std::string added(3000, 'x');
        {
            std::ofstream out(dir_.path() / "grows.cfg", std::ios::binary | std::ios::app);
            out << added;
        }
        const std::optional<std::string> got = ReadToEnd(**stream, 8192);
        ASSERT_TRUE(got.has_value());
        EXPECT_TRUE(*got == bytes + added) << got->size() << " bytes read";
        char more[16];
        EXPECT_EQ((*stream)->Read(more, sizeof more), 0);
    }
}

// --- Listing ----------------------------------------------------------------------------------

TEST_F(FileSystemTest, SubFoldersAndFilesListInTheSystemsOrder) {
    for (const char* name : {"b", "A", "c172", "Zulu", "fsfsconv"}) {
        dir_.MakeDir(std::string("Aircraft/") + name);
    }
    dir_.WriteFile("Aircraft/FS Aircraft.QOR", "");
    dir_.WriteFile("Aircraft/readme.txt", "x");
    dir_.MakeDir("Elsewhere");
#ifndef _WIN32
    // A linked folder lists like any other.
    fs::create_directory_symlink(dir_.path() / "Elsewhere", dir_.path() / "Aircraft/linked");
#endif
    std::vector<std::string> systemFolders;
    std::vector<std::string> systemFiles;
    for (const auto& entry : fs::directory_iterator(dir_.path() / "Aircraft")) {
        (entry.is_directory() ? systemFolders : systemFiles)
            .push_back(entry.path().filename().string());
    }

    auto folders = disk_->SubFolders(At("AIRCRAFT/"));
    ASSERT_TRUE(folders.ok());
    std::vector<std::string> names;
    for (const FolderEntry& f : *folders) {
        names.push_back(f.Name);
        EXPECT_EQ(f.Path, At("Aircraft/" + f.Name));
    }
    EXPECT_EQ(names, systemFolders);

    auto files = disk_->Files(At("aircraft"));
    ASSERT_TRUE(files.ok());
    EXPECT_EQ(*files, systemFiles);

    for (const char* path : {"Missing", "Aircraft/readme.txt"}) {
        SCOPED_TRACE(path);
        auto listed = disk_->SubFolders(At(path));
        ASSERT_FALSE(listed.ok());
        ExpectWellFormed(listed.error());
        auto listedFiles = disk_->Files(At(path));
        ASSERT_FALSE(listedFiles.ok());
        ExpectWellFormed(listedFiles.error());
    }
}

// --- Errors -----------------------------------------------------------------------------------

TEST(FsErrorTest, DescribesInOneSentence) {
    const FsError error{"move the folder", "/x/QOR03/c172", "a folder of that name already exists"};
    EXPECT_EQ(error.Describe(),
              "Could not move the folder \"/x/QOR03/c172\": a folder of that name already exists.");
}

TEST_F(FileSystemTest, SystemErrorsReadAsPlainWords) {
    const FsStatus deleted = disk_->DeleteFile(At("missing.txt"));
    ASSERT_FALSE(deleted.ok());
    EXPECT_EQ(deleted.error().Operation, "delete the file");
    EXPECT_EQ(deleted.error().Path, At("missing.txt"));
    EXPECT_EQ(deleted.error().Reason, "no such file or directory");
    EXPECT_EQ(deleted.error().Describe(), "Could not delete the file \"" + At("missing.txt") +
                                              "\": no such file or directory.");
}

// Renames, creations and removals change a folder's entries, which a power cut can undo until
// the folder is flushed. They are flushed before the next write of a file (so the catalog and
// the journal never describe a move the disk may still lose) and before the next listing (which
// every command makes to show its result), each folder once.
TEST_F(FileSystemTest, FoldersWhoseEntriesChangedAreFlushedBeforeTheNextWriteOrListing) {
    struct Watch {
        const TempDir* Dir;
        std::vector<std::string> Flushed;
    } watch{&dir_, {}};
    WatchFolderSyncs(
        [](const fs::path& folder, void* context) {
            auto* w = static_cast<Watch*>(context);
            w->Flushed.push_back(fs::relative(folder, w->Dir->path()).generic_string());
        },
        &watch);
    dir_.WriteFile("A/x/f.txt", "f");
    dir_.MakeDir("B");
    dir_.WriteFile("QOR.DAT", "0000");

    ASSERT_TRUE(disk_->MoveFolder(At("A/x"), At("B") + kSep).ok());
    ASSERT_TRUE(disk_->MoveFolder(At("B/x"), At("A/y")).ok());
    EXPECT_TRUE(watch.Flushed.empty());
    ASSERT_TRUE(disk_->WriteAt(At("QOR.DAT"), 0, "1").ok());
    std::sort(watch.Flushed.begin(), watch.Flushed.end());
    EXPECT_EQ(watch.Flushed, (std::vector<std::string>{"A", "B"}));

    watch.Flushed.clear();
    ASSERT_TRUE(disk_->WriteAt(At("QOR.DAT"), 0, "2").ok());
    EXPECT_TRUE(watch.Flushed.empty()) << "nothing had changed";

    ASSERT_TRUE(disk_->DeleteFile(At("A/y/f.txt")).ok());
    ASSERT_TRUE(disk_->CreateFolder(At("C")).ok());
    ASSERT_TRUE(disk_->SubFolders(At("A")).ok());
    std::sort(watch.Flushed.begin(), watch.Flushed.end());
    EXPECT_EQ(watch.Flushed, (std::vector<std::string>{".", "A/y"}));

    // A whole-file write flushes what changed before it, then its own folder after the rename.
    watch.Flushed.clear();
    ASSERT_TRUE(disk_->DeleteFolder(At("C")).ok());
    ASSERT_TRUE(disk_->WriteFile(At("A/QOR.JNL"), "journal").ok());
    EXPECT_EQ(watch.Flushed, (std::vector<std::string>{".", "A"}));
    WatchFolderSyncs(nullptr, nullptr);
}

#ifndef _WIN32
// Deleting a name needs no permission on the file itself. A hard link to a read-only file
// elsewhere goes with the folder, and that file keeps its mode.
TEST_F(FileSystemTest, ForcedDeleteNeverChangesTheModeOfAFile) {
    TempDir outside;
    const fs::path kept = outside.WriteFile("manual.txt", "the user's");
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(kept, readOnly);
    dir_.WriteFile("Trash/plane/aircraft.cfg", "cfg");
    fs::create_hard_link(kept, dir_.path() / "Trash" / "plane" / "manual.txt");

    ASSERT_TRUE(disk_->DeleteFolder(At("Trash"), true).ok());

    EXPECT_FALSE(Exists("Trash"));
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, readOnly);
    EXPECT_EQ(outside.ReadFile("manual.txt"), "the user's");
    EXPECT_EQ(fs::hard_link_count(kept), 1u);
}

// A pipe blocks whoever opens it for reading until a writer comes, and /dev/zero never ends:
// neither is a file to this service. The alarm ends a run that hangs.
TEST_F(FileSystemTest, PipesAndDevicesAreNotFiles) {
    ::alarm(60);
    ASSERT_EQ(::mkfifo((dir_.path() / "pipe.cfg").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir_.path() / "zero.cfg");
    for (const char* name : {"pipe.cfg", "zero.cfg"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(disk_->FileExists(At(name)));
        auto opened = disk_->OpenRead(At(name));
        ASSERT_FALSE(opened.ok());
        EXPECT_NE(opened.error().Reason.find("not a regular file"), std::string::npos)
            << opened.error().Describe();
        auto read = disk_->ReadFile(At(name), 1000);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().Reason.find("not a regular file"), std::string::npos);
        // Replacing it would make it vanish: refused.
        EXPECT_FALSE(disk_->WriteFile(At(name), "x").ok());
    }
    EXPECT_TRUE(fs::is_fifo(dir_.path() / "pipe.cfg"));
    EXPECT_TRUE(fs::is_symlink(dir_.path() / "zero.cfg"));
    ::alarm(0);
}

// A listing opens its aircraft files without asking each what it is, and asks only where the
// first piece read leaves that in doubt. A pipe that someone has fed a few bytes hands out that
// piece and then ends, without waiting for more; an empty one is no file.
TEST_F(FileSystemTest, APipeInAListedFolderEndsWithThePieceItHandsOut) {
    ::alarm(60);
    dir_.MakeDir("Cat/plane");
    const fs::path pipe = dir_.path() / "Cat/plane/aircraft.cfg";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Held open for writing, as by a program that feeds the pipe and may write more.
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const std::string fed = "[fltsim.0]\ntitle=Fed\n";
    ASSERT_EQ(::write(writer, fed.data(), fed.size()), static_cast<ssize_t>(fed.size()));
    auto listed = disk_->SubFolders(At("Cat"));
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed->size(), 1u);

    auto stream = disk_->OpenReadIn(listed->front(), "aircraft.cfg");
    ASSERT_TRUE(stream.ok()) << stream.error().Describe();
    const std::optional<std::string> got = ReadToEnd(**stream, 8192);
    ASSERT_TRUE(got.has_value()) << "the pipe was read again after its piece";
    EXPECT_EQ(*got, fed);

    // Drained, with its writer still there.
    auto empty = disk_->OpenReadIn(listed->front(), "aircraft.cfg");
    ASSERT_FALSE(empty.ok());
    EXPECT_NE(empty.error().Reason.find("not a regular file"), std::string::npos)
        << empty.error().Describe();
    ::close(writer);
    ::alarm(0);
}
#endif

// --- FaultyFileSystem -------------------------------------------------------------------------

TEST_F(FileSystemTest, FaultyFailsExactlyTheKthCall) {
    FaultyFileSystem faulty(*disk_);
    faulty.FailAt(3);
    std::vector<bool> ok;
    for (int i = 1; i <= 5; ++i) {
        const std::string path = At("QOR0" + std::to_string(i));
        // Questions about existence are not counted.
        EXPECT_FALSE(faulty.FolderExists(path));
        EXPECT_FALSE(faulty.FileExists(path));
        EXPECT_EQ(faulty.Resolve(path), path);
        const FsStatus created = faulty.CreateFolder(path);
        ok.push_back(created.ok());
        if (!created.ok()) {
            ExpectWellFormed(created.error());
            EXPECT_EQ(created.error().Reason, "injected failure");
        }
    }
    EXPECT_EQ(ok, (std::vector<bool>{true, true, false, true, true}));
    EXPECT_FALSE(Exists("QOR03"));
    EXPECT_TRUE(Exists("QOR02"));
    EXPECT_TRUE(Exists("QOR04"));
    EXPECT_EQ(faulty.Calls(), 5);
    EXPECT_TRUE(faulty.Failed());

    faulty.ResetCount();
    EXPECT_EQ(faulty.Calls(), 0);
}

// The wrapper hands a listed folder's files to the service it wraps, which opens them from the
// folder it kept open: a file is still found after its category folder was renamed, which an
// open by the whole path could not do. Windows keeps no folder open (it would forbid the
// rename) and opens every file by its path, which is gone then. Either way each open counts and
// can be failed like any call.
TEST_F(FileSystemTest, FaultyOpensFilesInTheFolderTheWrappedServiceListed) {
    dir_.WriteFile("Cat/a1/aircraft.cfg", "one");
    dir_.WriteFile("Cat/a2/Aircraft.CFG", "two");
    FaultyFileSystem faulty(*disk_);
    auto listed = faulty.SubFolders(At("Cat"));
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed->size(), 2u);
    std::sort(listed->begin(), listed->end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.Name < b.Name; });
    fs::rename(dir_.path() / "Cat", dir_.path() / "Renamed");
    ASSERT_FALSE(disk_->OpenRead(At("Cat/a1/aircraft.cfg")).ok());

    auto content = [&](const FolderEntry& folder) -> std::string {
        auto stream = faulty.OpenReadIn(folder, "aircraft.cfg");
        if (!stream.ok()) {
            return "failed: " + stream.error().Reason;
        }
        char buf[16];
        const std::ptrdiff_t n = (*stream)->Read(buf, sizeof buf);
        return n < 0 ? "unreadable" : std::string(buf, static_cast<std::size_t>(n));
    };
    std::map<std::string, std::string> read;
    faulty.FailAt(3);
    for (int round = 0; round < 2; ++round) {
        for (const FolderEntry& folder : *listed) {
            read[folder.Name + "#" + std::to_string(round)] = content(folder);
        }
    }
#ifdef _WIN32
    const std::string a1 = "failed: " + disk_->OpenRead(At("Cat/a1/aircraft.cfg")).error().Reason;
    const std::string a2 = "failed: " + disk_->OpenRead(At("Cat/a2/aircraft.cfg")).error().Reason;
#else
    const std::string a1 = "one";
    const std::string a2 = "two";
#endif
    EXPECT_EQ(read,
              (std::map<std::string, std::string>{
                  {"a1#0", a1}, {"a2#0", "failed: injected failure"}, {"a1#1", a1}, {"a2#1", a2}}));
    EXPECT_EQ(faulty.Calls(), 5);
}

struct CountedCall {
    const char* name;
    std::function<FsStatus(FileSystem&, const TempDir&)> call;
};

template <class T> FsStatus StatusOf(const FsResult<T>& result) {
    return result.status();
}

const CountedCall kCountedCalls[] = {
    {"CreateFolder", [](FileSystem& f, const TempDir& d) { return f.CreateFolder(At(d, "New")); }},
    {"DeleteFolder", [](FileSystem& f, const TempDir& d) { return f.DeleteFolder(At(d, "Dir")); }},
    {"MoveFolder",
     [](FileSystem& f, const TempDir& d) { return f.MoveFolder(At(d, "Dir"), At(d, "Moved")); }},
    {"DeleteFile", [](FileSystem& f, const TempDir& d) { return f.DeleteFile(At(d, "a.txt")); }},
    {"DeleteFiles",
     [](FileSystem& f, const TempDir& d) { return f.DeleteFiles(At(d, "Dir"), "*.qor"); }},
    {"CreateEmptyFile",
     [](FileSystem& f, const TempDir& d) { return f.CreateEmptyFile(At(d, "a.txt")); }},
    {"WriteFile", [](FileSystem& f, const TempDir& d) { return f.WriteFile(At(d, "a.txt"), "z"); }},
    {"WriteAt", [](FileSystem& f, const TempDir& d) { return f.WriteAt(At(d, "a.txt"), 1, "z"); }},
    {"ReadFile",
     [](FileSystem& f, const TempDir& d) { return StatusOf(f.ReadFile(At(d, "a.txt"), 10)); }},
    {"OpenRead",
     [](FileSystem& f, const TempDir& d) { return StatusOf(f.OpenRead(At(d, "a.txt"))); }},
    {"FileSize",
     [](FileSystem& f, const TempDir& d) { return StatusOf(f.FileSize(At(d, "a.txt"))); }},
    {"SubFolders",
     [](FileSystem& f, const TempDir& d) { return StatusOf(f.SubFolders(At(d, "Dir"))); }},
    {"Files", [](FileSystem& f, const TempDir& d) { return StatusOf(f.Files(At(d, "Dir"))); }},
};

TEST(FaultyFileSystemTest, EveryCountedCallFailsWithoutEffectThenForwards) {
    for (const CountedCall& c : kCountedCalls) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.WriteFile("a.txt", "abc");
        dir.WriteFile("Dir/x.QOR", "");
        std::unique_ptr<FileSystem> disk = CreateDiskFileSystem();
        FaultyFileSystem faulty(*disk);
        const auto before = Snapshot(dir);

        faulty.FailAt(1);
        const FsStatus failed = c.call(faulty, dir);
        ASSERT_FALSE(failed.ok());
        ExpectWellFormed(failed.error());
        EXPECT_EQ(failed.error().Reason, "injected failure");
        EXPECT_TRUE(faulty.Failed());
        EXPECT_EQ(Snapshot(dir), before);

        const FsStatus forwarded = c.call(faulty, dir);
        EXPECT_TRUE(forwarded.ok()) << forwarded.error().Describe();
        EXPECT_EQ(faulty.Calls(), 2);
    }
}

// The other timing: the call does what it does on the disk, and then reports the failure, so
// the disk ends as the forwarded call leaves it while the caller sees an error.
TEST(FaultyFileSystemTest, EveryCountedCallCanTakeEffectThenReportFailure) {
    for (const CountedCall& c : kCountedCalls) {
        SCOPED_TRACE(c.name);
        auto layOut = [](const TempDir& dir) {
            dir.WriteFile("a.txt", "abc");
            dir.WriteFile("Dir/x.QOR", "");
        };
        std::unique_ptr<FileSystem> disk = CreateDiskFileSystem();
        TempDir forwardedDir;
        layOut(forwardedDir);
        ASSERT_TRUE(c.call(*disk, forwardedDir).ok());

        TempDir dir;
        layOut(dir);
        FaultyFileSystem faulty(*disk);
        faulty.FailAt(1, FaultTiming::AfterEffect);
        const FsStatus failed = c.call(faulty, dir);
        ASSERT_FALSE(failed.ok());
        ExpectWellFormed(failed.error());
        EXPECT_EQ(failed.error().Reason, "injected failure");
        EXPECT_TRUE(faulty.Failed());
        EXPECT_EQ(Snapshot(dir), Snapshot(forwardedDir));
        EXPECT_EQ(faulty.Calls(), 1);
    }
}

} // namespace
} // namespace korvane
