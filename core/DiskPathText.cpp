/*
 * Takes path text apart for the disk service, keeping a root's separator wherever it trims or
 * splits: a lone "/" or a separator right after ':' (as in "C:\") marks a root.
 */
#include "DiskPathText.h"

#include <algorithm>

namespace korvane::disk {

namespace fs = std::filesystem;

std::string WithoutTrailingSeparators(std::string_view path) {
    std::size_t end = path.size();
    // Stops at one character or after "X:", so "a//" becomes "a" but "/" and "C:\" stay whole.
    while (end > 1 && IsSeparator(path[end - 1]) && path[end - 2] != ':') {
        --end;
    }
    return std::string(path.substr(0, end));
}

ResolvedPath ResolveItem(std::string_view path) {
    return ResolveOnDisk(WithoutTrailingSeparators(path));
}

std::pair<std::string, std::string> SplitLast(const std::string& path) {
    std::size_t pos = path.size();
    while (pos > 0 && !IsSeparator(path[pos - 1])) {
        --pos;
    }
    std::string folder = path.substr(0, pos);
    // "a/b" gives "a" and "b"; "/x" keeps "/" and "C:\x" keeps "C:\"; "x" gives an empty folder.
    if (folder.size() > 1 && folder[folder.size() - 2] != ':') {
        folder.pop_back();
    }
    return {folder, path.substr(pos)};
}

std::pair<std::string, std::string> FolderAndName(const std::string& path) {
    std::size_t pos = path.size();
    while (pos > 0 && !IsSeparator(path[pos - 1])) {
        --pos;
    }
    if (pos == 0 || pos == path.size()) {
        return {};
    }
    const std::size_t folderEnd = pos == 1 ? 1 : pos - 1;
    return {path.substr(0, folderEnd), path.substr(pos)};
}

bool IsSameOrInside(const fs::path& path, const fs::path& base) {
    // Compares element by element: true only when every element of base matches the start of path.
    auto [b, p] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
    (void)p;
    return b == base.end();
}

} // namespace korvane::disk
