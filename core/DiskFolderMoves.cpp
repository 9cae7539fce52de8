// Moving and renaming a folder.

#include "DiskFailures.h"
#include "DiskFileSystem.h"
#include "DiskPathText.h"
#include "NativeFile.h"
#include "PathResolver.h"

#include <system_error>
#include <tuple>

namespace korvane::disk {

namespace fs = std::filesystem;

FsStatus DiskFileSystem::MoveFolder(const std::string& source, const std::string& destination) {
    const char* op = "move the folder";
    const ResolvedPath from = ResolveItem(source);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from.Path, ec))) {
        return Missing(op, from.Text);
    }
    if (!fs::is_directory(from.Status)) {
        return Fail(op, from.Text, kIsFile);
    }
    const std::string fromName = SplitLast(from.Text).second;
    if (fromName.empty()) {
        return Fail(op, from.Text, "a drive or root folder cannot be moved");
    }

    // Destination ending with the separator: an existing folder that takes the source
    // under its own name. Otherwise: the new full path, whose folder must exist.
    std::string folderText;
    std::string name;
    if (!destination.empty() && IsSeparator(destination.back())) {
        folderText = destination;
        name = fromName;
    } else {
        std::tie(folderText, name) = SplitLast(WithoutTrailingSeparators(destination));
    }
    if (folderText.empty()) {
        folderText = ".";
    }
    const ResolvedPath into = ResolveItem(folderText);
    if (!fs::is_directory(into.Status)) {
        return Fail(op, from.Text,
                    "the destination folder \"" + into.Text +
                        (fs::exists(into.Status) ? "\" is a file" : "\" does not exist"));
    }
    const std::string targetText = JoinName(into.Text, name);

    // Compared on canonical paths, so that links and "..", which lead back into the source,
    // are caught too.
    const fs::path realFrom = fs::canonical(from.Path.parent_path(), ec) / from.Path.filename();
    const fs::path realInto = ec ? fs::path() : fs::canonical(into.Path, ec);
    if (!ec && IsSameOrInside(realInto, realFrom)) {
        return Fail(op, from.Text, kIntoItself);
    }
    const bool sameFolder = !ec && realInto == realFrom.parent_path();

    // Windows treats "c172" and "C172" as one name; a namesake in any letter case is taken,
    // except the source itself when only the letter case of its name changes.
    bool caseOnly = false;
    for (const std::string& taken : NamesMatchingNoCase(into.Path, name)) {
        if (sameFolder && taken == fromName) {
            if (taken == name) {
                return Fail(op, from.Text, "the folder already has that name");
            }
            caseOnly = true;
            continue;
        }
        return Fail(op, from.Text, NameTaken(fs::status(into.Path / ToFsPath(taken), ec)));
    }

    const fs::path target = ToFsPath(targetText);
    Changed(from.Path.parent_path());
    Changed(into.Path);
    if (!(caseOnly ? RenameLetterCase(from.Path, target, ec)
                   : MoveNoReplace(from.Path, target, ec))) {
        if (ec == std::errc::file_exists || ec == std::errc::directory_not_empty) {
            std::error_code statError;
            return Fail(op, from.Text, NameTaken(fs::status(ToFsPath(targetText), statError)));
        }
        return Fail(op, from.Text, ec);
    }
    return {};
}

} // namespace korvane::disk
