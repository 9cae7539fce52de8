// The file-system service on the real disk, built on std::filesystem and, where it falls short,
// on the system's own calls (NativeFile.h).

#include "FileSystem.h"
#include "FolderNames.h"
#include "NativeFile.h"
#include "NativeFolder.h"
#include "PathResolver.h"
#include "Text.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <unistd.h>
#endif

namespace korvane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTakenByFolder = "a folder of that name already exists";
constexpr const char* kTakenByFile = "a file of that name already exists";
constexpr const char* kIsFolder = "it is a folder, not a file";
constexpr const char* kIsFile = "it is a file, not a folder";
constexpr const char* kReadOnly = "the file is read-only";
constexpr const char* kNotRegular = "it is not a regular file (a pipe, a device or the like)";
constexpr const char* kIntoItself =
    "a folder cannot be moved into itself or into one of its own subfolders";
constexpr const char* kOtherDrive =
    "the destination is on another drive, and folders are only moved within one drive";

// The system's reason in plain words: "no such file or directory", "permission denied".
std::string ReasonOf(const std::error_code& ec) {
    if (ec == std::errc::cross_device_link) {
        return kOtherDrive;
    }
    std::string text = ec.message();
    // Windows' messages are sentences with a full stop and a line break.
    while (!text.empty() && (text.back() == '.' || text.back() == '\r' || text.back() == '\n' ||
                             text.back() == ' ')) {
        text.pop_back();
    }
    if (text.empty()) {
        return "system error " + std::to_string(ec.value());
    }
    if (text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

FsError Fail(std::string operation, std::string path, std::string reason) {
    return FsError{std::move(operation), std::move(path), std::move(reason)};
}

FsError Fail(std::string operation, std::string path, const std::error_code& ec) {
    return Fail(std::move(operation), std::move(path), ReasonOf(ec));
}

FsError Missing(std::string operation, std::string path) {
    return Fail(std::move(operation), std::move(path),
                std::make_error_code(std::errc::no_such_file_or_directory));
}

const char* NameTaken(const fs::file_status& status) {
    return fs::is_directory(status) ? kTakenByFolder : kTakenByFile;
}

// The path without trailing separators, since they mean nothing to an operation on one item;
// a root ("/", "C:\") keeps its separator.
std::string WithoutTrailingSeparators(std::string_view path) {
    std::size_t end = path.size();
    while (end > 1 && IsSeparator(path[end - 1]) && path[end - 2] != ':') {
        --end;
    }
    return std::string(path.substr(0, end));
}

ResolvedPath ResolveItem(std::string_view path) {
    return ResolveOnDisk(WithoutTrailingSeparators(path));
}

std::string JoinName(const std::string& folder, std::string_view name) {
    std::string joined;
    joined.reserve(folder.size() + 1 + name.size());
    joined += folder;
    if (!folder.empty() && !IsSeparator(folder.back())) {
        joined += kSep;
    }
    joined += name;
    return joined;
}

// Splits a path without trailing separators into its folder and its last name.
std::pair<std::string, std::string> SplitLast(const std::string& path) {
    std::size_t pos = path.size();
    while (pos > 0 && !IsSeparator(path[pos - 1])) {
        --pos;
    }
    std::string folder = path.substr(0, pos);
    if (folder.size() > 1 && folder[folder.size() - 2] != ':') {
        folder.pop_back();
    }
    return {folder, path.substr(pos)};
}

bool IsReadOnlyFile(const fs::file_status& status) {
    return fs::is_regular_file(status) &&
           (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// True when path is base or lies inside it; both paths are canonical.
bool IsSameOrInside(const fs::path& path, const fs::path& base) {
    auto [b, p] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
    (void)p;
    return b == base.end();
}

// Removes a folder tree depth first, without following symbolic links: a link is removed, never
// what it points to. Stops at the first item that cannot be removed and reports it; what was
// removed before stays removed.
// Removes an empty folder; where the system has rmdir, in one call rather than the unlink that
// std::filesystem::remove tries first.
bool RemoveEmptyFolder(const fs::path& folder, std::error_code& ec) {
#ifdef _WIN32
    return fs::remove(folder, ec) || !ec;
#else
    if (::rmdir(folder.c_str()) != 0) {
        ec = std::error_code(errno, std::generic_category());
        return false;
    }
    ec.clear();
    return true;
#endif
}

// own is the folder's own status, its link not followed.
std::optional<FsError> RemoveTree(const fs::path& folder, const std::string& text, bool force,
                                  const fs::file_status& own) {
    std::error_code ec;
    if (force && (own.permissions() & fs::perms::owner_all) != fs::perms::owner_all) {
        // A folder without write permission keeps its content; without read permission it cannot
        // even be listed. The status in hand tells whether that is so, without asking again for
        // each of ten thousand folders.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    }
    std::vector<fs::directory_entry> entries;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        entries.push_back(*it);
    }
    if (ec) {
        return Fail("delete the folder", text, ec);
    }
    for (const fs::directory_entry& entry : entries) {
        const std::string childText = JoinName(text, ToUtf8(entry.path().filename()));
        const fs::file_status status = entry.symlink_status(ec);
        if (fs::is_directory(status)) {
            if (auto error = RemoveTree(entry.path(), childText, force, status)) {
                return error;
            }
            continue;
        }
        if (IsReadOnlyFile(status)) {
            if (!force) {
                return Fail("delete the file", childText, kReadOnly);
            }
#ifdef _WIN32
            // Windows refuses to delete a read-only file. The attribute belongs to the file, not
            // to this name of it: another hard link to it elsewhere loses it too.
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ec);
#endif
            // Elsewhere deleting a name needs no permission on the file: its mode is never
            // touched, since a hard link shares it with a file outside the folder.
        }
        if (!fs::remove(entry.path(), ec) && ec) {
            return Fail("delete the file", childText, ec);
        }
    }
    if (!RemoveEmptyFolder(folder, ec)) {
        return Fail("delete the folder", text, ec);
    }
    return std::nullopt;
}

// Reads a file piece by piece through an open handle.
//
// The first piece is read as soon as the file is open: most aircraft files hold their title in
// it, and a folder opened by mistake shows itself there (the system refuses to read it) without
// a status call of its own for every file opened.
class DiskInputStream final : public InputStream {
public:
    // Most aircraft files name their title within the first kilobyte; and a stream this small
    // comes from the allocator's quick path, where one with a larger buffer would not.
    static constexpr std::size_t kFirstPiece = 960;

    explicit DiskInputStream(NativeFile file) : file_(std::move(file)) {}

    // Reads the first piece; false when the open item is a folder, not a file.
    bool ReadFirstPiece() {
#ifndef __linux__
        // Linux refuses to read a folder; elsewhere some systems hand out its raw entries.
        if (file_.IsFolder()) {
            return false;
        }
#endif
        std::error_code ec;
        got_ = file_.Read(first_, sizeof first_, ec);
        if (got_ < 0) {
            if (ec == std::errc::is_a_directory) {
                return false;
            }
            error_ = true; // reported by the first Read, where a caller looks for it
            got_ = 0;
        }
        return true;
    }

    std::ptrdiff_t Read(char* buf, std::size_t n) override {
        if (taken_ < got_) {
            const std::size_t count =
                std::min(n, static_cast<std::size_t>(got_) - static_cast<std::size_t>(taken_));
            std::copy_n(first_ + taken_, count, buf);
            taken_ += static_cast<std::ptrdiff_t>(count);
            return static_cast<std::ptrdiff_t>(count);
        }
        if (error_) {
            error_ = false; // reported once, as a read of the handle would
            return -1;
        }
        std::error_code ec;
        return file_.Read(buf, n, ec);
    }

private:
    NativeFile file_;
    char first_[kFirstPiece];
    std::ptrdiff_t got_ = 0;
    std::ptrdiff_t taken_ = 0;
    bool error_ = false;
};

// A file opened for reading with its first piece read, or nothing when the open item turned out
// to be a folder.
std::unique_ptr<InputStream> StartReading(NativeFile file) {
    auto stream = std::make_unique<DiskInputStream>(std::move(file));
    if (!stream->ReadFirstPiece()) {
        return nullptr;
    }
    return stream;
}

#ifndef _WIN32
// The last name of a path and the folder it is in (the folder keeps a root's separator: "/x"
// gives "/" and "x"). Empty names when the path has no separator or ends with one.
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

// The file name of an open folder in whatever letter case it is written there, chosen as the
// full resolution would choose it. Nothing when the case is not that simple (no match, the exact
// name there but not openable, a folder): the full resolution then decides, and words the error.
std::unique_ptr<InputStream> OpenNameNoCase(NativeFolder& folder, const std::string& name) {
    // An exact match wins, else the first match in byte order.
    std::error_code ec;
    std::optional<std::string> chosen;
    bool exact = false;
    const bool listed = folder.ForEach(
        false,
        [&](std::string_view entry, bool) {
            if (entry == name) {
                exact = true;
            } else if (EqualsNoCase(entry, name) && (!chosen || entry < *chosen)) {
                chosen = std::string(entry);
            }
        },
        ec);
    if (!listed || exact || !chosen) {
        return nullptr;
    }
    NativeFile file;
    if (!file.OpenIn(folder, chosen->c_str(), NativeFile::Mode::Read, ec)) {
        return nullptr;
    }
    return StartReading(std::move(file));
}

// Opens a file whose folder is spelled as on disk but whose own name may be written in another
// letter case (Aircraft.cfg for aircraft.cfg): only that one folder is listed. Nothing when the
// case is not that simple, the folder itself missing included.
std::unique_ptr<InputStream> OpenInOtherCase(const std::string& path) {
    const auto [folderText, name] = FolderAndName(path);
    if (name.empty()) {
        return nullptr;
    }
    NativeFolder folder;
    std::error_code ec;
    if (!folder.OpenUtf8(folderText, ec)) {
        return nullptr;
    }
    return OpenNameNoCase(folder, name);
}

// The folder a listing was made of, kept open for the files its entries are asked for.
class DiskListedFolder final : public ListedFolder {
public:
    explicit DiskListedFolder(NativeFolder folder) : folder_(std::move(folder)) {}

    // The file name in the subfolder sub, in whatever letter case it is written there; nothing
    // when that is not simple, which the full path then settles.
    std::unique_ptr<InputStream> OpenRead(const std::string& sub, const std::string& name) const {
        // sub, the separator and name, on the stack when short enough (as folder names are).
        char onStack[256];
        std::string onHeap;
        const char* relative = onStack;
        if (sub.size() + 1 + name.size() < sizeof onStack) {
            char* end = std::copy(sub.begin(), sub.end(), onStack);
            *end++ = kSep;
            end = std::copy(name.begin(), name.end(), end);
            *end = '\0';
        } else {
            onHeap = sub + kSep + name;
            relative = onHeap.c_str();
        }
        NativeFile file;
        std::error_code ec;
        if (file.OpenIn(folder_, relative, NativeFile::Mode::Read, ec)) {
            return StartReading(std::move(file));
        }
        if (ec != std::errc::no_such_file_or_directory) {
            return nullptr;
        }
        NativeFolder subFolder;
        if (!subFolder.OpenIn(folder_, sub, ec)) {
            return nullptr;
        }
        return OpenNameNoCase(subFolder, name);
    }

private:
    NativeFolder folder_;
};
#endif

// A folder listed once for a command that moves many folders into it. Each move resolves its
// source with one status call and renames it; the folder itself is resolved, made canonical and
// listed only here, and the canonical folder of each source's parent only once per parent.
class DiskFolderIntake final : public FolderIntake {
public:
    // changed collects the folders whose entries its moves change, for the service to flush.
    static FsResult<std::unique_ptr<FolderIntake>> Open(const std::string& path,
                                                        std::set<fs::path>& changed) {
        const char* op = "list the folder";
        auto intake = std::unique_ptr<DiskFolderIntake>(new DiskFolderIntake(ResolveItem(path)));
        intake->changed_ = &changed;
        const ResolvedPath& into = intake->into_;
        if (!fs::exists(into.Status)) {
            return Missing(op, into.Text);
        }
        if (!fs::is_directory(into.Status)) {
            return Fail(op, into.Text, kIsFile);
        }
        NativeFolder& folder = intake->folder_;
        std::error_code ec;
        if (folder.Open(into.Path, ec)) {
            folder.ForEach(
                true,
                [&](std::string_view name, bool isFolder) { intake->names_.Add(name, isFolder); },
                ec);
        }
        if (ec) {
            return Fail(op, into.Text, ec);
        }
        std::error_code realError;
        intake->real_ = fs::canonical(into.Path, realError);
        intake->realKnown_ = !realError;
        return std::unique_ptr<FolderIntake>(std::move(intake));
    }

    const std::string& Folder() const override { return into_.Text; }

    std::optional<Entry> Find(const std::string& name) const override { return names_.Find(name); }

    FsStatus MoveIn(const std::string& source) override {
#ifndef _WIN32
        if (std::optional<FsStatus> moved = MoveInFromListedFolder(source)) {
            return *moved;
        }
#endif
        const char* op = "move the folder";
        const ResolvedPath from = ResolveItem(source);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(from.Path, ec))) {
            return Missing(op, from.Text);
        }
        if (!fs::is_directory(from.Status)) {
            return Fail(op, from.Text, kIsFile);
        }
        const auto [fromFolder, name] = SplitLast(from.Text);
        if (name.empty()) {
            return Fail(op, from.Text, "a drive or root folder cannot be moved");
        }

        // Compared on canonical paths, so that links and "..", which lead back into the source,
        // are caught too.
        const std::optional<fs::path> realParent = RealFolder(from.Path.parent_path());
        bool sameFolder = false;
        if (realParent && realKnown_) {
            if (IsSameOrInside(real_, *realParent / from.Path.filename())) {
                return Fail(op, from.Text, kIntoItself);
            }
            sameFolder = real_ == *realParent;
        }
        if (const std::optional<Entry> taken = names_.Find(name)) {
            if (sameFolder && taken->Name == name) {
                return Fail(op, from.Text, "the folder already has that name");
            }
            return Fail(op, from.Text, taken->IsFolder ? kTakenByFolder : kTakenByFile);
        }

        const fs::path target = into_.Path / from.Path.filename();
        changed_->insert(from.Path.parent_path());
        changed_->insert(into_.Path);
        if (!MoveNoReplace(from.Path, target, ec)) {
            if (ec == std::errc::file_exists || ec == std::errc::directory_not_empty) {
                std::error_code statError;
                const fs::file_status there = fs::status(target, statError);
                names_.Add(name, fs::is_directory(there));
                return Fail(op, from.Text, NameTaken(there));
            }
            return Fail(op, from.Text, ec);
        }
        names_.Add(name, true);
        return {};
    }

private:
#ifndef _WIN32
    // A source's folder, kept open for the aircraft that come from it.
    struct SourceFolder {
        NativeFolder Folder;
        std::optional<fs::path> Real; // canonical, when the system could tell
    };

    // The move of a source spelled as on disk, an aircraft folder just listed: its entry is
    // looked at and renamed from its open folder into this one, two calls that each walk one
    // name. Nothing when the source is not that simple (missing as spelled, a link, not a
    // folder, its folder not openable): the full resolution then decides, and words the error.
    std::optional<FsStatus> MoveInFromListedFolder(const std::string& source) {
        const char* op = "move the folder";
        const std::string text = WithoutTrailingSeparators(source);
        const auto [folderText, name] = FolderAndName(text);
        if (name.empty() || name == "." || name == ".." || !folder_.IsOpen()) {
            return std::nullopt;
        }
        SourceFolder* from = SourceFolderOf(folderText);
        if (from == nullptr) {
            return std::nullopt;
        }
        std::error_code ec;
        if (from->Folder.KindOf(name.c_str(), ec) != NativeFolder::Kind::Folder) {
            return std::nullopt;
        }
        bool sameFolder = false;
        if (from->Real && realKnown_) {
            if (IsSameOrInside(real_, *from->Real / ToFsPath(name))) {
                return FsStatus(Fail(op, text, kIntoItself));
            }
            sameFolder = real_ == *from->Real;
        }
        if (const std::optional<Entry> taken = names_.Find(name)) {
            if (sameFolder && taken->Name == name) {
                return FsStatus(Fail(op, text, "the folder already has that name"));
            }
            return FsStatus(Fail(op, text, taken->IsFolder ? kTakenByFolder : kTakenByFile));
        }
        changed_->insert(ToFsPath(folderText));
        changed_->insert(into_.Path);
        if (!from->Folder.MoveNoReplaceTo(name.c_str(), folder_, name.c_str(), ec)) {
            if (ec == std::errc::file_exists || ec == std::errc::directory_not_empty) {
                std::error_code statError;
                const fs::file_status there = fs::status(into_.Path / ToFsPath(name), statError);
                names_.Add(name, fs::is_directory(there));
                return FsStatus(Fail(op, text, NameTaken(there)));
            }
            return FsStatus(Fail(op, text, ec));
        }
        names_.Add(name, true);
        return FsStatus{};
    }

    // The folder text opened, once per folder; null when it cannot be opened as spelled.
    SourceFolder* SourceFolderOf(const std::string& folderText) {
        auto known = sourceFolders_.find(folderText);
        if (known == sourceFolders_.end()) {
            auto opened = std::make_unique<SourceFolder>();
            std::error_code ec;
            if (opened->Folder.OpenUtf8(folderText, ec)) {
                opened->Real = RealFolder(ToFsPath(folderText));
            } else {
                opened.reset();
            }
            known = sourceFolders_.emplace(folderText, std::move(opened)).first;
        }
        return known->second.get();
    }

    std::unordered_map<std::string, std::unique_ptr<SourceFolder>> sourceFolders_;
#endif

    explicit DiskFolderIntake(ResolvedPath into) : into_(std::move(into)) {
        into_.Text = WithoutTrailingSeparators(into_.Text);
        into_.Path = ToFsPath(into_.Text);
    }

    // The canonical path of a source's folder, asked of the system once per folder.
    std::optional<fs::path> RealFolder(const fs::path& folder) {
        const auto known = realParents_.find(folder.native());
        if (known != realParents_.end()) {
            return known->second;
        }
        std::error_code ec;
        fs::path real = fs::canonical(folder, ec);
        std::optional<fs::path> result;
        if (!ec) {
            result = std::move(real);
        }
        realParents_.emplace(folder.native(), result);
        return result;
    }

    ResolvedPath into_;
    NativeFolder folder_; // kept open from its listing on, for the renames into it
    fs::path real_;
    bool realKnown_ = false;
    std::set<fs::path>* changed_ = nullptr; // the service's folders to flush
    FolderNames names_;
    std::unordered_map<fs::path::string_type, std::optional<fs::path>> realParents_;
};

class DiskFileSystem final : public FileSystem {
public:
    // Only regular files (through links) count: a pipe or a device named like one of FS2000's
    // files is no such file.
    bool FileExists(const std::string& path) override {
        return fs::is_regular_file(ResolveItem(path).Status);
    }

    bool FolderExists(const std::string& path) override {
        return fs::is_directory(ResolveItem(path).Status);
    }

    FsStatus CreateFolder(const std::string& path) override {
        const char* op = "create the folder";
        const ResolvedPath item = ResolveItem(path);
        std::error_code ec;
        // Resolution has already found a namesake in another letter case, which Windows would
        // treat as the same name.
        if (fs::exists(fs::symlink_status(item.Path, ec))) {
            return Fail(op, item.Text, NameTaken(item.Status));
        }
        const bool created = fs::create_directory(item.Path, ec);
        Changed(item.Path.parent_path());
        if (ec) {
            return Fail(op, item.Text, ec);
        }
        if (!created) {
            return Fail(op, item.Text, kTakenByFolder);
        }
        return {};
    }

    FsStatus DeleteFolder(const std::string& path, bool force) override {
        const char* op = "delete the folder";
        const ResolvedPath item = ResolveItem(path);
        std::error_code ec;
        const fs::file_status own = fs::symlink_status(item.Path, ec);
        if (!fs::exists(own)) {
            return Missing(op, item.Text);
        }
        if (!fs::is_directory(item.Status)) {
            return Fail(op, item.Text, kIsFile);
        }
        Changed(item.Path.parent_path());
        if (fs::is_symlink(own)) {
            // A link to a folder goes, the folder it points to stays.
            if (!fs::remove(item.Path, ec) && ec) {
                return Fail(op, item.Text, ec);
            }
            return {};
        }
        if (auto error = RemoveTree(item.Path, item.Text, force, own)) {
            return *error;
        }
        return {};
    }

    FsStatus MoveFolder(const std::string& source, const std::string& destination) override {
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

    FsStatus DeleteFile(const std::string& path) override {
        const char* op = "delete the file";
        const ResolvedPath item = ResolveItem(path);
        std::error_code ec;
        const fs::file_status own = fs::symlink_status(item.Path, ec);
        if (!fs::exists(own)) {
            return Missing(op, item.Text);
        }
        if (fs::is_directory(own)) {
            return Fail(op, item.Text, kIsFolder);
        }
        if (IsReadOnlyFile(own)) {
            return Fail(op, item.Text, kReadOnly);
        }
        Changed(item.Path.parent_path());
        if (!fs::remove(item.Path, ec) && ec) {
            return Fail(op, item.Text, ec);
        }
        return {};
    }

    FsStatus DeleteFiles(const std::string& folder, const std::string& pattern) override {
        const std::string op = "delete the files \"" + pattern + "\" in the folder";
        const ResolvedPath item = ResolveItem(folder);
        if (!fs::exists(item.Status)) {
            return Missing(op, item.Text);
        }
        if (!fs::is_directory(item.Status)) {
            return Fail(op, item.Text, kIsFile);
        }
        // Collected first: removing entries while the folder is being listed may skip some.
        std::vector<fs::directory_entry> doomed;
        std::error_code ec;
        for (auto it = fs::directory_iterator(item.Path, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            std::error_code typeError;
            if (!it->is_directory(typeError) &&
                WildcardMatchNoCase(pattern, ToUtf8(it->path().filename()))) {
                doomed.push_back(*it);
            }
        }
        if (ec) {
            return Fail(op, item.Text, ec);
        }
        if (!doomed.empty()) {
            Changed(item.Path);
        }
        for (const fs::directory_entry& entry : doomed) {
            const std::string fileText = JoinName(item.Text, ToUtf8(entry.path().filename()));
            if (IsReadOnlyFile(entry.symlink_status(ec))) {
                return Fail("delete the file", fileText, kReadOnly);
            }
            if (!fs::remove(entry.path(), ec) && ec) {
                return Fail("delete the file", fileText, ec);
            }
        }
        return {};
    }

    FsStatus CreateEmptyFile(const std::string& path) override {
        const char* op = "create the file";
        const ResolvedPath item = ResolveItem(path);
        if (fs::is_directory(item.Status)) {
            return Fail(op, item.Text, kTakenByFolder);
        }
        NativeFile file;
        std::error_code ec;
        Changed(item.Path.parent_path());
        if (!file.Open(item.Path, NativeFile::Mode::Truncate, ec) || !file.Close(ec)) {
            return Fail(op, item.Text, ec);
        }
        return {};
    }

    FsStatus WriteFile(const std::string& path, const std::string& bytes) override {
        const char* op = "write the file";
        const ResolvedPath item = ResolveItem(path);
        if (fs::is_directory(item.Status)) {
            return Fail(op, item.Text, kTakenByFolder);
        }
        // Renaming over a pipe or a device would make it vanish without a word.
        if (fs::exists(item.Status) && !fs::is_regular_file(item.Status)) {
            return Fail(op, item.Text, kNotRegular);
        }
        const fs::path folder =
            item.Path.has_parent_path() ? item.Path.parent_path() : fs::path(".");
        std::error_code ec;
        if (!fs::is_directory(fs::status(folder, ec))) {
            return Missing(op, item.Text);
        }
        if (auto error = FlushChanged()) {
            return *error;
        }
        // Written beside the file and renamed over it, so that a crash leaves either the old
        // content or the new, never a mix. A leftover from a crash is simply overwritten.
        fs::path temp = item.Path;
        temp += kReplacementSuffix;
        NativeFile file;
        const bool written = file.Open(temp, NativeFile::Mode::Truncate, ec) &&
                             file.WriteAt(0, bytes, ec) && file.Sync(ec) && file.Close(ec);
        if (!written || !RenameReplacing(temp, item.Path, ec)) {
            const FsError error = Fail(op, item.Text, ec);
            file.Close(ec);
            fs::remove(temp, ec);
            return error;
        }
        if (!SyncFolder(folder, ec)) {
            return Fail(op, item.Text, ec);
        }
        return {};
    }

    FsStatus WriteAt(const std::string& path, std::uint64_t offset,
                     const std::string& bytes) override {
        const char* op = "write to the file";
        const ResolvedPath item = ResolveItem(path);
        if (fs::is_directory(item.Status)) {
            return Fail(op, item.Text, kIsFolder);
        }
        if (auto error = FlushChanged()) {
            return *error;
        }
        NativeFile file;
        std::error_code ec;
        if (!file.Open(item.Path, NativeFile::Mode::Update, ec) ||
            !file.WriteAt(offset, bytes, ec) || !file.Sync(ec) || !file.Close(ec)) {
            return Fail(op, item.Text, ec);
        }
        return {};
    }

    FsResult<std::string> ReadFile(const std::string& path, std::uint64_t maxBytes) override {
        const char* op = "read the file";
        const ResolvedPath item = ResolveItem(path);
        if (fs::is_directory(item.Status)) {
            return Fail(op, item.Text, kIsFolder);
        }
        NativeFile file;
        std::error_code ec;
        if (!file.Open(item.Path, NativeFile::Mode::Read, ec)) {
            return Fail(op, item.Text, ec);
        }
        constexpr std::uint64_t kPiece = 64 * 1024;
        std::string bytes;
        const std::uint64_t size = fs::file_size(item.Path, ec);
        if (!ec) {
            bytes.reserve(static_cast<std::size_t>(std::min(size, maxBytes)));
        }
        while (bytes.size() < maxBytes) {
            const std::size_t start = bytes.size();
            const auto want = static_cast<std::size_t>(std::min(kPiece, maxBytes - start));
            bytes.resize(start + want);
            const std::ptrdiff_t got = file.Read(bytes.data() + start, want, ec);
            if (got < 0) {
                return Fail(op, item.Text, ec);
            }
            bytes.resize(start + static_cast<std::size_t>(got));
            if (got == 0) {
                break;
            }
        }
        return bytes;
    }

    FsResult<std::unique_ptr<InputStream>> OpenRead(const std::string& path) override {
        const char* op = "open the file";
        // Listing a category opens one file per aircraft: the path as given is tried first, then
        // the file's own name in another letter case; only what neither settles pays for the
        // full case-blind search.
        {
            NativeFile file;
            std::error_code ec;
            if (file.OpenUtf8(path, NativeFile::Mode::Read, ec)) {
                if (auto stream = StartReading(std::move(file))) {
                    return stream;
                }
            }
#ifndef _WIN32
            // Windows finds a name in any letter case by itself.
            else if (ec == std::errc::no_such_file_or_directory) {
                if (auto stream = OpenInOtherCase(path)) {
                    return stream;
                }
            }
#endif
        }
        const ResolvedPath item = ResolveItem(path);
        if (fs::is_directory(item.Status)) {
            return Fail(op, item.Text, kIsFolder);
        }
        NativeFile file;
        std::error_code ec;
        if (!file.Open(item.Path, NativeFile::Mode::Read, ec)) {
            return Fail(op, item.Text, ec);
        }
        if (auto stream = StartReading(std::move(file))) {
            return stream;
        }
        return Fail(op, item.Text, kIsFolder);
    }

    FsResult<std::unique_ptr<InputStream>> OpenReadIn(const FolderEntry& folder,
                                                      const std::string& name) override {
#ifndef _WIN32
        if (const auto* listed = dynamic_cast<const DiskListedFolder*>(folder.Listed.get())) {
            if (auto stream = listed->OpenRead(folder.Name, name)) {
                return stream;
            }
        }
#endif
        return OpenRead(JoinName(folder.Path, name));
    }

    FsResult<std::uint64_t> FileSize(const std::string& path) override {
        const char* op = "find the size of the file";
        const ResolvedPath item = ResolveItem(path);
        if (fs::is_directory(item.Status)) {
            return Fail(op, item.Text, kIsFolder);
        }
        std::error_code ec;
        const std::uint64_t size = fs::file_size(item.Path, ec);
        if (ec) {
            return Fail(op, item.Text, ec);
        }
        return size;
    }

    // Symbolic links to folders count as folders, as FS2000 add-ons linked in from elsewhere
    // should list like any other aircraft.
    FsResult<std::vector<FolderEntry>> SubFolders(const std::string& path) override {
        if (auto error = FlushChanged()) {
            return *error;
        }
        std::vector<FolderEntry> folders;
        NativeFolder listed;
        if (auto error = List(
                path, "list the subfolders of",
                [&](std::string_view name, bool isFolder, const std::string& folder) {
                    if (isFolder) {
                        folders.push_back(
                            FolderEntry{std::string(name), JoinName(folder, name), nullptr});
                    }
                },
                &listed)) {
            return *error;
        }
#ifndef _WIN32
        if (!folders.empty()) {
            const auto kept = std::make_shared<const DiskListedFolder>(std::move(listed));
            for (FolderEntry& folder : folders) {
                folder.Listed = kept;
            }
        }
#endif
        return folders;
    }

    FsResult<std::vector<std::string>> Files(const std::string& path) override {
        if (auto error = FlushChanged()) {
            return *error;
        }
        std::vector<std::string> files;
        if (auto error = List(path, "list the files of",
                              [&](std::string_view name, bool isFolder, const std::string&) {
                                  if (!isFolder) {
                                      files.emplace_back(name);
                                  }
                              })) {
            return *error;
        }
        return files;
    }

    std::string Resolve(const std::string& path) override {
        return ResolveOnDisk(path).Text;
    }

    FsResult<std::unique_ptr<FolderIntake>> OpenIntake(const std::string& folder) override {
        return DiskFolderIntake::Open(folder, unflushed_);
    }

private:
    // A folder whose entries changed: an item was made in it, moved into or out of it, or
    // removed from it.
    void Changed(const fs::path& folder) {
        unflushed_.insert(folder.empty() ? fs::path(".") : folder);
    }

    // Flushes the folders whose entries changed, so that a power cut cannot undo those changes
    // any more. Run before a file is written, so that the catalog and the journal never
    // describe moves the disk may still lose, and before a folder is listed, which every
    // command does at its end to show its result.
    std::optional<FsError> FlushChanged() {
        while (!unflushed_.empty()) {
            const fs::path folder = *unflushed_.begin();
            unflushed_.erase(unflushed_.begin());
            std::error_code ec;
            // A folder removed since has nothing left to flush; its parent is in the set.
            if (!fs::is_directory(fs::symlink_status(folder, ec))) {
                continue;
            }
            if (!SyncFolder(folder, ec)) {
                return Fail("flush the changes of the folder", ToUtf8(folder), ec);
            }
        }
        return std::nullopt;
    }

    std::set<fs::path> unflushed_;

    // Hands every entry of a folder, in the system's order, to take(name, isFolder, folder).
    // With keep, the folder listed is left open there.
    template <class Take>
    static std::optional<FsError> List(const std::string& path, const char* op, Take take,
                                       NativeFolder* keep = nullptr) {
        const ResolvedPath item = ResolveItem(path);
        if (!fs::exists(item.Status)) {
            return Missing(op, item.Text);
        }
        if (!fs::is_directory(item.Status)) {
            return Fail(op, item.Text, kIsFile);
        }
        NativeFolder folder;
        std::error_code ec;
        if (folder.Open(item.Path, ec)) {
            folder.ForEach(
                true,
                [&](std::string_view name, bool isFolder) { take(name, isFolder, item.Text); }, ec);
        }
        if (ec) {
            return Fail(op, item.Text, ec);
        }
        if (keep != nullptr) {
            *keep = std::move(folder);
        }
        return std::nullopt;
    }
};

} // namespace

std::unique_ptr<FileSystem> CreateDiskFileSystem() {
    return std::make_unique<DiskFileSystem>();
}

} // namespace korvane
