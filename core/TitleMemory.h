#pragma once
// Titles remembered during one start-up. Start-up searches the default aircraft among the
// folders of AIRCRAFT and then lists that same folder in both panes, one right after the other,
// with nothing else running in between: each aircraft file is read once for all three.
//
// The folder is listed once for the three as well: the listing made for the search is kept for
// the two that follow.
//
// The three passes meet the folders in the same order, so the memory keeps them in the order
// they were read and looks first where the previous lookup left off: a listing walks the
// memory from front to back instead of hashing ten thousand paths. Any other order still finds
// every folder, through an index of the paths built the first time a lookup needs it.

#include "FileSystem.h"

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvane {

struct AircraftFileScan;

class TitleMemory {
public:
    TitleMemory();
    ~TitleMemory();
    TitleMemory(const TitleMemory&) = delete;
    TitleMemory& operator=(const TitleMemory&) = delete;

    // Remembering is on between Begin and End only; End forgets everything.
    void Begin() {
        active_ = true;
        keepsTitles_ = true;
    }
    // Remembering only which folder each pane was filled from, so that the other pane can take
    // that pane's lines (a refresh of both panes): no title or listing is kept, since none would
    // be looked up again.
    void BeginPanes() {
        active_ = true;
        keepsTitles_ = false;
    }
    void End();
    bool Active() const { return active_; }
    // Whether titles and listings are kept as well (start-up's search of the default aircraft
    // and its two listings of the same folder).
    bool KeepsTitles() const { return active_ && keepsTitles_; }

    // What was read for an aircraft folder (its full path), or nothing. Valid until the next
    // Remember.
    const AircraftFileScan* Find(const std::string& folder);
    // Keeps scan for the aircraft folder while remembering is on; the kept copy (valid until the
    // next Remember), or nothing when it is off. Each folder is remembered once: the search of
    // the default aircraft reads every folder once, and the listings only look up what it kept.
    const AircraftFileScan* Remember(const FolderEntry& folder, AircraftFileScan scan);

    // The subfolders of folder (a path, with or without a trailing separator) as listed before,
    // or nothing.
    const std::vector<FolderEntry>* FindListing(const std::string& folder) const;
    // Keeps the listing of folder while remembering is on; the kept listing (the one kept
    // before, if any), or nothing when it is off.
    const std::vector<FolderEntry>* RememberListing(const std::string& folder,
                                                    std::vector<FolderEntry> listing);

    // Notes that pane was just filled from folder (a path as the listing was asked for), so
    // that the other pane, shown the same folder next, can take that pane's lines as they are.
    void NoteFilled(int pane, const std::string& folder);
    // The pane last filled from folder while remembering was on, or -1.
    int PaneFilledFrom(const std::string& folder) const;

private:
    struct Kept;

    // The position of folder in kept_, or kept_.size().
    std::size_t IndexOf(const std::string& folder);

    bool active_ = false;
    bool keepsTitles_ = false;
    // In the order first remembered.
    std::vector<Kept> kept_;
    // The paths of remembered folders that belong to no kept listing. A deque never moves what
    // it holds, so the kept entries and the index may point into it.
    std::deque<std::string> ownPaths_;
    // Positions of kept_[0, indexed_) by path (each path lies in a kept listing or in
    // ownPaths_); built by the first lookup that needs it, and kept up to date from then on.
    std::unordered_map<std::string_view, std::size_t> index_;
    std::size_t indexed_ = 0;
    std::size_t next_ = 0; // where the next lookup looks first
    std::map<std::string, std::vector<FolderEntry>, std::less<>> listings_;
    std::string filled_[2]; // the folder each pane was last filled from, empty for none
};

} // namespace korvane
