/*
 * Keeps a folder's names in a hash table keyed by the folded name. Each name and its folded form
 * lie side by side in text_ with one Stored record, and each slot holds the first record of a
 * folded name. Names that fold alike are chained through NextSame. Add grows the table before it
 * can pass half full, and Find picks from one chain.
 */
#include "FolderNames.h"

#include "Text.h"

#include <functional>

namespace korvane {

std::size_t FolderNames::SlotOf(std::string_view folded, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    // Linear probing ends because the table is never more than half full, so an empty slot is
    // always reached.
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t first = slots_[slot];
        if (first == kNone || (entries_[first].Hash == hash && FoldedOf(entries_[first]) == folded))
            return slot;
    }
}

void FolderNames::Grow() {
    std::vector<std::uint32_t> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, kNone);
    for (const std::uint32_t first : old)
        if (first != kNone)
            slots_[SlotOf(FoldedOf(entries_[first]), entries_[first].Hash)] = first;
}

void FolderNames::Add(std::string_view name, bool isFolder) {
    // With 64 slots, Grow runs when distinct_ is 32, so at most 32 slots are in use.
    if ((distinct_ + 1) * 2 > slots_.size())
        Grow();
    const std::string folded = FoldCase(name);
    const std::size_t hash = std::hash<std::string_view>{}(folded);
    const std::size_t slot = SlotOf(folded, hash);
    std::uint32_t* link = &slots_[slot];
    // A spelling already kept only updates IsFolder; otherwise the new record joins the end of the
    // chain.
    for (std::uint32_t i = *link; i != kNone; i = entries_[i].NextSame) {
        if (NameOf(entries_[i]) == name) {
            entries_[i].IsFolder = isFolder;
            return;
        }
        link = &entries_[i].NextSame;
    }
    if (slots_[slot] == kNone)
        ++distinct_;
    *link = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back({text_.size(), static_cast<std::uint32_t>(name.size()),
                        static_cast<std::uint32_t>(folded.size()), kNone, isFolder, hash});
    text_.append(name).append(folded);
}

std::optional<FolderIntake::Entry> FolderNames::Find(std::string_view name) const {
    if (slots_.empty())
        return std::nullopt;
    const std::string folded = FoldCase(name);
    const std::uint32_t first = slots_[SlotOf(folded, std::hash<std::string_view>{}(folded))];
    const Stored* chosen = nullptr;
    for (std::uint32_t i = first; i != kNone; i = entries_[i].NextSame) {
        const Stored& entry = entries_[i];
        if (NameOf(entry) == name)
            return FolderIntake::Entry{std::string(name), entry.IsFolder};
        // Without an exact match, the smallest spelling by bytes wins: "AIRCRAFT" over "Aircraft".
        if (chosen == nullptr || NameOf(entry) < NameOf(*chosen))
            chosen = &entry;
    }
    if (chosen == nullptr)
        return std::nullopt;
    return FolderIntake::Entry{std::string(NameOf(*chosen)), chosen->IsFolder};
}

} // namespace korvane
