// Program text and file-system paths, and the case-blind search of one folder; the search
// along a whole path is in PathResolverPosix.cpp and PathResolverWindows.cpp.

#include "PathResolver.h"

#include "FileSystem.h"
#include "NativeFolder.h"
#include "Text.h"

#include <algorithm>
#include <system_error>

namespace korvane {

namespace fs = std::filesystem;

fs::path ToFsPath(std::string_view utf8) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string ToUtf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// kSep is '/' where that is the only separator, so the second test is then the first again.
bool IsSeparator(char c) {
    return c == '/' || c == kSep;
}

std::vector<std::string> NamesMatchingNoCase(const fs::path& folder, std::string_view name) {
    std::vector<std::string> found;
    NativeFolder listing;
    std::error_code ec;
    if (!listing.Open(folder.empty() ? fs::path(".") : folder, ec)) {
        return found;
    }
    listing.ForEach(
        false,
        [&](std::string_view entry, bool) {
            // Names of other lengths end at the first comparison, without any case folding.
            if (EqualsNoCase(entry, name)) {
                found.emplace_back(entry);
            }
        },
        ec);
    // Byte order, so that two names that differ only in case always resolve the same way.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace korvane
