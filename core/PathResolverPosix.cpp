// Finding a path as spelled on disk on POSIX, where letter case tells names apart: one status
// call when the path exists as given, else a case-blind search of the folders along it.

#include "PathResolver.h"

#include <algorithm>
#include <system_error>

namespace korvane {

namespace fs = std::filesystem;

namespace {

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

} // namespace

ResolvedPath ResolveOnDisk(std::string_view utf8) {
    ResolvedPath resolved;
    resolved.Text = std::string(utf8);
    resolved.Path = ToFsPath(utf8);
    std::error_code ec;
    resolved.Status = fs::status(resolved.Path, ec);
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
}

} // namespace korvane
