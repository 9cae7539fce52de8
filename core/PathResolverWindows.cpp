// Finding a path as spelled on disk on Windows, whose file systems ignore letter case
// themselves: only each component's spelling is looked up.

#include "PathResolver.h"

#include <optional>
#include <system_error>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace korvane {

namespace fs = std::filesystem;

namespace {

// The name of one directory entry as the folder holds it, found by its name in any letter case;
// nothing when there is no such entry.
std::optional<std::string> EntryNameOnDisk(const std::string& path) {
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileExW(ToFsPath(path).c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    ::FindClose(search);
    return ToUtf8(fs::path(found.cFileName));
}

// The path with every component that exists spelled as its folder holds it. The file system
// finds "AIRCRAFT" when the folder is "Aircraft", but the program shows, stores and compares
// the names the user sees in Explorer.
std::string SpellingOnDisk(std::string_view text) {
    std::size_t pos = 0;
    std::size_t keep = 0; // components of the root, which no folder lists
    if (text.size() >= 2 && text[1] == ':') {
        pos = 2; // "C:"
    } else if (text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1])) {
        keep = 2; // "\\server\share"; "\\?\C:" too
    }
    std::string spelled(text.substr(0, pos));
    while (pos < text.size()) {
        while (pos < text.size() && IsSeparator(text[pos])) {
            spelled += text[pos++];
        }
        std::size_t end = pos;
        while (end < text.size() && !IsSeparator(text[end])) {
            ++end;
        }
        if (end == pos) {
            break;
        }
        const std::string_view name = text.substr(pos, end - pos);
        const bool searchable = keep == 0 && name != "." && name != ".." &&
                                name.find_first_of("*?") == std::string_view::npos;
        if (keep > 0) {
            --keep;
        }
        if (searchable) {
            const std::optional<std::string> onDisk = EntryNameOnDisk(spelled + std::string(name));
            if (!onDisk) {
                // From here on nothing exists; the rest keeps the given spelling.
                spelled += text.substr(pos);
                return spelled;
            }
            spelled += *onDisk;
        } else {
            spelled += name;
        }
        pos = end;
    }
    return spelled;
}

} // namespace

ResolvedPath ResolveOnDisk(std::string_view utf8) {
    ResolvedPath resolved;
    resolved.Text = std::string(utf8);
    resolved.Path = ToFsPath(utf8);
    std::error_code ec;
    resolved.Status = fs::status(resolved.Path, ec);
    // The file system itself ignores case; only the spelling is looked up.
    resolved.Text = SpellingOnDisk(utf8);
    resolved.Path = ToFsPath(resolved.Text);
    return resolved;
}

} // namespace korvane
