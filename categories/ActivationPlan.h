#pragma once
// The folder exchange that makes a category FS active, as a list of moves that can be carried
// out, undone, written down and recognised on disk.
//
// The moves, all inside the FS2000 folder (default aircraft and FSFSCONV only when present):
//   AIRCRAFT\<default> -> QORnn\<default>
//   AIRCRAFT\FSFSCONV  -> QORnn\FSFSCONV
//   AIRCRAFT           -> tmp1
//   QORnn              -> AIRCRAFT
//   tmp1               -> QORoo
// Every state between two moves differs from every other in which of the touched folders exist,
// so the disk alone tells how far an interrupted exchange got.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvane {

class FileSystem;
class FolderIntake;
class FsStatus;

inline constexpr const char* kParkingFolder = "tmp1";

// A move of one folder to a new full path. Both paths are relative to the FS2000 folder.
struct FolderMove {
    std::string Source;
    std::string Destination;
    bool operator==(const FolderMove&) const = default;
};

struct ActivationPlan {
    std::string FsPath; // the FS2000 folder, ending with the separator
    int From = 0;       // the category that is FS active before
    int To = 0;         // the category that becomes FS active
    std::vector<FolderMove> Moves;
    bool operator==(const ActivationPlan&) const = default;
};

// The moves of an exchange from category `from` to category `to`. defaultFolder is the name of
// the default aircraft's folder in AIRCRAFT (empty: none to move); withConverter says whether
// AIRCRAFT\FSFSCONV is to be moved.
ActivationPlan MakeActivationPlan(const std::string& fsPath, int from, int to,
                                  const std::string& defaultFolder, bool withConverter);

// Every folder the moves touch, with whether it exists once the first `done` moves are made
// (nothing when that cannot be told from the plan).
std::vector<std::pair<std::string, std::optional<bool>>> ExpectedFolders(const ActivationPlan& plan,
                                                                         std::size_t done);

// How many of the moves the disk shows as made, or nothing when the disk matches no state of
// the exchange.
std::optional<std::size_t> MovesDoneOnDisk(FileSystem& fso, const ActivationPlan& plan);

// Makes the moves from number `done` on, counting them in done; stops at the first failure.
// incoming, when given, is the incoming category's folder as listed by the checks before the
// exchange: the folders that go into it under their own names are looked up there, instead of
// each move searching a folder that may hold ten thousand aircraft.
FsStatus MakeMoves(FileSystem& fso, const ActivationPlan& plan, std::size_t& done,
                   FolderIntake* incoming = nullptr);
// Undoes the first `done` moves, last first, counting done down; stops at the first failure.
FsStatus UndoMoves(FileSystem& fso, const ActivationPlan& plan, std::size_t& done);

// Where the exchanged folders are now, one line each, for a message.
std::string WhereFoldersAre(FileSystem& fso, const ActivationPlan& plan,
                            const std::string& fromName, const std::string& toName);

} // namespace korvane
