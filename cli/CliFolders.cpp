// Where korvane-cli finds its folders, by rules the same on every system; where the system
// keeps them is in CliFoldersPosix.cpp and CliFoldersWindows.cpp.

#include "CliFolders.h"

#include "CliFoldersSystem.h"
#include "FileSystem.h"

#include <filesystem>
#include <random>
#include <system_error>

namespace korvane::cli {

namespace {

namespace fs = std::filesystem;

// Makes the path absolute against the current folder, and keeps it as given when that fails.
// Either way "." and ".." steps are removed lexically, without following links.
std::string Absolute(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(PathFromUtf8(path), ec);
    if (ec)
        absolute = PathFromUtf8(path);
    return PathToUtf8(absolute.lexically_normal());
}

} // namespace

std::string FolderText(const std::string& folder) {
    std::string text = Absolute(folder);
    // Drops doubled separators at the end, then makes sure exactly one trailing separator remains,
    // e.g. "/data//" becomes "/data/" and "/data" becomes "/data/".
    while (text.size() > 1 && text.back() == kSep && text[text.size() - 2] == kSep)
        text.pop_back();
    if (text.empty() || text.back() != kSep)
        text += kSep;
    return text;
}

std::string FileText(const std::string& file) {
    return Absolute(file);
}

// Tests by making a real file rather than by reading permissions. Up to 8 random names
// korvane-N.tmp are tried, and any that exist are skipped; the first free name is created and
// deleted again. Returns false when the folder is missing, when the creation fails, or when all 8
// names are taken.
bool FolderIsWritable(FileSystem& fso, const std::string& folder) {
    if (!fso.FolderExists(folder))
        return false;
    std::string base = folder;
    if (base.empty() || base.back() != kSep)
        base += kSep;
    std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string probe = base + "korvane-" + std::to_string(random()) + ".tmp";
        if (fso.FileExists(probe) || fso.FolderExists(probe))
            continue;
        if (!fso.CreateEmptyFile(probe))
            return false;
        fso.DeleteFile(probe);
        return true;
    }
    return false;
}

// Errors from create_directories are ignored; success is judged by whether a folder stands at the
// path afterwards, so a folder that already exists also gives true.
bool MakeFolders(const std::string& folder) {
    std::error_code ec;
    const fs::path path = PathFromUtf8(folder);
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

std::string ChooseDataDir(FileSystem& fso, const std::string& programDir,
                          const std::string& perUserDir) {
    std::string program = programDir;
    // The trailing separator is dropped so that the ../share/korvane path is built from the folder
    // itself.
    if (!program.empty() && program.back() == kSep)
        program.pop_back();
    // Installed under a prefix (its help page in ../share/korvane): the folder belongs to the
    // package manager, and each user keeps a catalog of their own.
    const bool installed =
        !program.empty() &&
        fso.FolderExists(Absolute(program + kSep + ".." + kSep + "share" + kSep + "korvane"));
    // The program's folder is used only when it is known, is not installed under a prefix, and a
    // file can be made in it. Otherwise the per-user folder is used, and it is not checked here.
    if (!program.empty() && !installed && FolderIsWritable(fso, program))
        return FolderText(program);
    return FolderText(perUserDir);
}

std::string DefaultDataDir(FileSystem& fso) {
    return ChooseDataDir(fso, ProgramFolder(), PerUserDataDir());
}

fs::path PathFromUtf8(const std::string& utf8) {
    // The bytes are taken as UTF-8 through std::u8string, so non-ASCII names convert the same way
    // on every system.
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const fs::path& path) {
    const std::u8string text = fs::path(path).make_preferred().u8string();
    return std::string(text.begin(), text.end());
}

} // namespace korvane::cli
