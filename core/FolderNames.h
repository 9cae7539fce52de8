#pragma once
// The names of one folder, looked up without regard to letter case as Windows would, after the
// folder was listed once: a lookup costs a hash of the name, not a pass over the folder.

#include "FileSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

class FolderNames {
public:
    void Add(std::string_view name, bool isFolder);
    // The entry whose name equals name ignoring case: an exact match wins, else the first in
    // byte order, as the path resolution chooses.
    std::optional<FolderIntake::Entry> Find(std::string_view name) const;
    std::size_t Size() const { return entries_.size(); }

private:
    // A folder of ten thousand aircraft is listed before every bulk move into it, so the names
    // are kept in one buffer, with one small record each, rather than in a node and two strings
    // per name.
    struct Stored {
        std::size_t NameAt; // in text_: the name as spelled, then its folded form
        std::uint32_t NameSize;
        std::uint32_t FoldedSize;
        std::uint32_t NextSame; // the next entry with the same folded name, or kNone
        bool IsFolder;
        std::size_t Hash; // of the folded name, kept for the table's growth
    };
    static constexpr std::uint32_t kNone = 0xffffffffU;

    std::string_view NameOf(const Stored& s) const { return {text_.data() + s.NameAt, s.NameSize}; }
    std::string_view FoldedOf(const Stored& s) const {
        return {text_.data() + s.NameAt + s.NameSize, s.FoldedSize};
    }
    // The slot of the folded name: the one holding it, or the empty one where it would go.
    std::size_t SlotOf(std::string_view folded, std::size_t hash) const;
    void Grow();

    std::string text_;
    std::vector<Stored> entries_;
    // Open addressing: the first entry of each folded name, or kNone; a power of two in size,
    // never more than half full.
    std::vector<std::uint32_t> slots_;
    std::size_t distinct_ = 0;
};

} // namespace korvane
