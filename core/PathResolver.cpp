#include "PathResolver.h"

#include "NativeFolder.h"
#include "Text.h"

#include <algorithm>
#include <optional>
#include <system_error>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace korvane {

namespace fs = std::filesystem;

fs::path ToFsPath(std::string_view utf8) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string ToUtf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

bool IsSeparator(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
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

namespace {

#ifdef _WIN32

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

#else

// True when something of that name is there, a dangling symbolic link included: a create must
// not take a name that is already in use.
bool NameExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

struct SplitPath {
    std::string Root;               // "/" for an absolute path, else empty
    std::vector<std::string> Parts; // the components, without empty ones
    bool Trailing = false;          // the text ended with a separator
};

SplitPath Split(std::string_view text) {
    SplitPath split;
    if (!text.empty() && IsSeparator(text.front())) {
        split.Root = "/";
    }
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && IsSeparator(text[pos])) {
            ++pos;
        }
        const std::size_t end = std::min(text.find('/', pos), text.size());
        if (end > pos) {
            split.Parts.emplace_back(text.substr(pos, end - pos));
        }
        pos = end;
    }
    split.Trailing = !split.Parts.empty() && IsSeparator(text.back());
    return split;
}

std::string Join(const SplitPath& split, std::size_t count) {
    std::string text = split.Root;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            text += '/';
        }
        text += split.Parts[i];
    }
    return text;
}

#endif

} // namespace

ResolvedPath ResolveOnDisk(std::string_view utf8) {
    ResolvedPath resolved;
    resolved.Text = std::string(utf8);
    resolved.Path = ToFsPath(utf8);
    std::error_code ec;
    resolved.Status = fs::status(resolved.Path, ec);
#ifdef _WIN32
    // The file system itself ignores case; only the spelling is looked up.
    resolved.Text = SpellingOnDisk(utf8);
    resolved.Path = ToFsPath(resolved.Text);
    return resolved;
#else
    // The usual case: every component is spelled as on disk, and one status call settles it.
    if (fs::exists(resolved.Status) || utf8.empty()) {
        return resolved;
    }
    SplitPath split = Split(utf8);

    if (split.Parts.empty()) {
        return resolved;
    }

    // The deepest folder along the path that exists as given; nothing above it needs listing.
    // The whole path was just found missing, so the search starts at its folder (a dangling
    // symbolic link, which the status call misses, turns up in that folder's listing).
    std::size_t known = split.Parts.size() - 1;
    while (known > 0 && !NameExists(ToFsPath(Join(split, known)))) {
        --known;
    }

    for (std::size_t i = known; i < split.Parts.size(); ++i) {
        // Below the first missing component each one is tried as given first, since an exact
        // match wins; one status call is cheaper than listing the folder.
        if (i > known && NameExists(ToFsPath(Join(split, i + 1)))) {
            continue;
        }
        const std::vector<std::string> matches =
            NamesMatchingNoCase(ToFsPath(Join(split, i)), split.Parts[i]);
        if (matches.empty()) {
            break; // from here on nothing exists; the rest keeps the given spelling
        }
        if (std::find(matches.begin(), matches.end(), split.Parts[i]) == matches.end()) {
            split.Parts[i] = matches.front();
        }
    }
    resolved.Text = Join(split, split.Parts.size());
    if (split.Trailing) {
        resolved.Text += '/';
    }
    resolved.Path = ToFsPath(resolved.Text);
    resolved.Status = fs::status(resolved.Path, ec);
    return resolved;
#endif
}

} // namespace korvane
