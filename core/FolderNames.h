#pragma once
// The names of one folder, looked up without regard to letter case as Windows would, after the
// folder was listed once: a lookup costs a hash of the name, not a pass over the folder.

#include "FileSystem.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvane {

class FolderNames {
public:
    void Add(std::string_view name, bool isFolder);
    // The entry whose name equals name ignoring case: an exact match wins, else the first in
    // byte order, as the path resolution chooses.
    std::optional<FolderIntake::Entry> Find(std::string_view name) const;
    std::size_t Size() const { return size_; }

private:
    // Keyed by the folded name; nearly every key holds one entry.
    std::unordered_map<std::string, std::vector<FolderIntake::Entry>> byFolded_;
    std::size_t size_ = 0;
};

} // namespace korvane
