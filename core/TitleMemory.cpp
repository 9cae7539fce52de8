#include "TitleMemory.h"

#include "Fs2000Files.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace korvane {

namespace {

// A folder's path without trailing separators, as listings are kept.
std::string_view ListingKey(std::string_view folder) {
    while (folder.size() > 1 && folder.back() == kSep)
        folder.remove_suffix(1);
    return folder;
}

} // namespace

struct TitleMemory::Kept {
    std::string_view Folder; // the path, in a kept listing or in ownPaths_
    AircraftFileScan Scan;
};

TitleMemory::TitleMemory() = default;
TitleMemory::~TitleMemory() = default;

void TitleMemory::End() {
    active_ = false;
    index_.clear();
    indexed_ = 0;
    kept_.clear();
    ownPaths_.clear();
    next_ = 0;
    listings_.clear();
    filled_[0].clear();
    filled_[1].clear();
}

void TitleMemory::NoteFilled(int pane, const std::string& folder) {
    if (!active_ || pane < 0 || pane > 1)
        return;
    filled_[pane] = folder;
}

int TitleMemory::PaneFilledFrom(const std::string& folder) const {
    if (!active_ || folder.empty())
        return -1;
    for (int pane = 0; pane < 2; ++pane)
        if (filled_[pane] == folder)
            return pane;
    return -1;
}

const std::vector<FolderEntry>* TitleMemory::FindListing(const std::string& folder) const {
    if (!active_)
        return nullptr;
    const auto it = listings_.find(ListingKey(folder));
    return it == listings_.end() ? nullptr : &it->second;
}

const std::vector<FolderEntry>* TitleMemory::RememberListing(const std::string& folder,
                                                             std::vector<FolderEntry> listing) {
    if (!KeepsTitles())
        return nullptr;
    // The folders of the listing are about to be remembered.
    kept_.reserve(kept_.size() + listing.size());
    // A listing already kept stays (what was remembered of its folders points into it).
    return &listings_.try_emplace(std::string(ListingKey(folder)), std::move(listing))
                .first->second;
}

std::size_t TitleMemory::IndexOf(const std::string& folder) {
    // The folder after the last one asked for, or the first one, as a new listing starts.
    for (std::size_t at : {next_, std::size_t{0}}) {
        if (at < kept_.size() && kept_[at].Folder == folder)
            return at;
    }
    for (; indexed_ < kept_.size(); ++indexed_)
        index_.emplace(kept_[indexed_].Folder, indexed_);
    const auto it = index_.find(folder);
    return it == index_.end() ? kept_.size() : it->second;
}

const AircraftFileScan* TitleMemory::Find(const std::string& folder) {
    if (!active_)
        return nullptr;
    const std::size_t at = IndexOf(folder);
    if (at == kept_.size())
        return nullptr;
    next_ = at + 1;
    return &kept_[at].Scan;
}

const AircraftFileScan* TitleMemory::Remember(const FolderEntry& folder, AircraftFileScan scan) {
    if (!KeepsTitles())
        return nullptr;
    // A folder of a kept listing lends its path for as long as the memory lasts.
    const auto inListing = [&folder](const auto& listing) {
        const std::vector<FolderEntry>& entries = listing.second;
        return !entries.empty() && std::less_equal<const FolderEntry*>{}(entries.data(), &folder) &&
               std::less<const FolderEntry*>{}(&folder, entries.data() + entries.size());
    };
    const std::string_view path = std::any_of(listings_.begin(), listings_.end(), inListing)
                                      ? std::string_view(folder.Path)
                                      : std::string_view(ownPaths_.emplace_back(folder.Path));
    kept_.push_back(Kept{path, std::move(scan)});
    const std::size_t at = kept_.size() - 1;
    if (indexed_ == at && at > 0) {
        index_.emplace(kept_.back().Folder, at);
        ++indexed_;
    }
    next_ = at + 1;
    return &kept_[at].Scan;
}

} // namespace korvane
