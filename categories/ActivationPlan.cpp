/*
 * Builds the folder moves of an activation, carries them out or back one at a time, and works out
 * from which folders exist how many were made. A model lists every touched path with whether it
 * exists. InitialFolders seeds it, Apply advances it one move, and MovesDoneOnDisk compares each
 * replay from ExpectedFolders with the disk. MakeMoves and UndoMoves keep the count in the
 * caller's variable, so a failure leaves a number to resume from.
 */
#include "ActivationPlan.h"

#include "AircraftLists.h"
#include "FileSystem.h"
#include "Text.h"

#include <algorithm>
#include <map>

namespace korvane {

namespace {

std::string Join(const std::string& folder, const std::string& name) {
    return folder + kSep + name;
}

// The last name of a relative path.
std::string LastName(const std::string& path) {
    const auto cut = path.rfind(kSep);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The path itself or something inside it.
bool IsUnder(const std::string& path, const std::string& folder) {
    // The separator check keeps out a name that merely begins with folder: with folder AB, AB\X is
    // under it but ABC is not.
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            path[folder.size()] == kSep);
}

using Folders = std::vector<std::pair<std::string, std::optional<bool>>>;

// Every path a move names, in the order of first mention. A path first named as a source exists
// before the exchange; one first named as a destination does not (the checks made before the
// first move see to that).
Folders InitialFolders(const ActivationPlan& plan) {
    Folders folders;
    auto add = [&folders](const std::string& path, bool exists) {
        auto known = std::find_if(folders.begin(), folders.end(),
                                  [&path](const auto& f) { return f.first == path; });
        if (known == folders.end())
            folders.emplace_back(path, exists);
    };
    for (const FolderMove& move : plan.Moves) {
        add(move.Source, true);
        add(move.Destination, false);
    }
    return folders;
}

// One move on the model: what was under the source is gone, what is under the destination is
// what was under the source.
Folders Apply(const Folders& before, const FolderMove& move) {
    // The states before the move are looked up here, since entries under the source are set false
    // in after while the loop runs.
    std::map<std::string, std::optional<bool>> was(before.begin(), before.end());
    Folders after = before;
    for (auto& [path, exists] : after) {
        if (IsUnder(path, move.Source)) {
            exists = false;
        } else if (IsUnder(path, move.Destination)) {
            // A path under the destination takes the state of the same relative path under the
            // source; moving AIRCRAFT to tmp1 gives tmp1 what AIRCRAFT had. With no such path in
            // the model the state is unknown.
            auto from = was.find(move.Source + path.substr(move.Destination.size()));
            exists = from == was.end() ? std::nullopt : from->second;
        }
    }
    return after;
}

} // namespace

ActivationPlan MakeActivationPlan(const std::string& fsPath, int from, int to,
                                  const std::string& defaultFolder, bool withConverter) {
    const std::string aircraft = kAircraftFolder;
    const std::string incoming = CategoryFolderName(to);
    // The default aircraft and FSFSCONV leave AIRCRAFT before it is parked, so they land in the
    // incoming folder that becomes AIRCRAFT; parking frees the name AIRCRAFT, and tmp1 then takes
    // the outgoing category's folder name.
    ActivationPlan plan{fsPath, from, to, {}};
    if (!defaultFolder.empty())
        plan.Moves.push_back({Join(aircraft, defaultFolder), Join(incoming, defaultFolder)});
    if (withConverter)
        plan.Moves.push_back({Join(aircraft, kConverterFolder), Join(incoming, kConverterFolder)});
    plan.Moves.push_back({aircraft, kParkingFolder});
    plan.Moves.push_back({incoming, aircraft});
    plan.Moves.push_back({kParkingFolder, CategoryFolderName(from)});
    return plan;
}

Folders ExpectedFolders(const ActivationPlan& plan, std::size_t done) {
    Folders folders = InitialFolders(plan);
    for (std::size_t i = 0; i < done && i < plan.Moves.size(); ++i)
        folders = Apply(folders, plan.Moves[i]);
    return folders;
}

std::optional<std::size_t> MovesDoneOnDisk(FileSystem& fso, const ActivationPlan& plan) {
    Folders onDisk = InitialFolders(plan);
    for (auto& [path, exists] : onDisk)
        exists = fso.FolderExists(plan.FsPath + path);

    std::optional<std::size_t> match;
    // With only the three main moves, and states given as AIRCRAFT, tmp1, QORnn, QORoo: 0 moves
    // gives 1010, 1 gives 0110, 2 gives 1100 and 3 gives 1001. Entries line up by index because
    // InitialFolders and Apply keep one order, and an unknown expected state matches anything.
    for (std::size_t done = 0; done <= plan.Moves.size(); ++done) {
        Folders expected = ExpectedFolders(plan, done);
        bool same = true;
        for (std::size_t i = 0; i < expected.size() && same; ++i)
            same = !expected[i].second || expected[i].second == onDisk[i].second;
        if (!same)
            continue;
        if (match)
            return std::nullopt; // two states look alike: better not to guess
        match = done;
    }
    return match;
}

FsStatus MakeMoves(FileSystem& fso, const ActivationPlan& plan, std::size_t& done,
                   FolderIntake* incoming) {
    // A move whose destination is the incoming folder plus the source's last name, as the default
    // aircraft and FSFSCONV moves are, goes through incoming when it is given.
    const std::string intoIncoming = CategoryFolderName(plan.To) + kSep;
    for (; done < plan.Moves.size(); ++done) {
        const FolderMove& move = plan.Moves[done];
        const std::string source = plan.FsPath + move.Source;
        const bool intoListed =
            incoming != nullptr && move.Destination == intoIncoming + LastName(move.Source);
        if (auto moved = intoListed ? incoming->MoveIn(source)
                                    : fso.MoveFolder(source, plan.FsPath + move.Destination);
            !moved)
            return moved;
    }
    return {};
}

FsStatus UndoMoves(FileSystem& fso, const ActivationPlan& plan, std::size_t& done) {
    // Each move goes from its destination back to its source; done falls by one per undone move,
    // so on failure it counts the moves still made.
    for (; done > 0; --done) {
        const FolderMove& move = plan.Moves[done - 1];
        if (auto moved = fso.MoveFolder(plan.FsPath + move.Destination, plan.FsPath + move.Source);
            !moved)
            return moved;
    }
    return {};
}

std::string WhereFoldersAre(FileSystem& fso, const ActivationPlan& plan,
                            const std::string& fromName, const std::string& toName) {
    const std::pair<std::string, std::string> folders[] = {
        {kAircraftFolder, ""},
        {CategoryFolderName(plan.To), " (the folder of \"" + toName + "\")"},
        {kParkingFolder, " (the AIRCRAFT folder of \"" + fromName + "\", parked)"},
        {CategoryFolderName(plan.From), " (the new folder of \"" + fromName + "\")"},
    };
    std::string text = "In " + plan.FsPath + ":";
    for (const auto& [name, role] : folders)
        text += std::string(kCrLf) + name + role + ": " +
                (fso.FolderExists(plan.FsPath + name) ? "present" : "missing");
    return text;
}

} // namespace korvane
