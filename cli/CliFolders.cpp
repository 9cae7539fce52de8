#include "CliFolders.h"

#include "FileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h turns these names into macros; the file-system service has functions of these names.
#undef DeleteFile
#undef CreateFile
#undef MoveFile
#else
#include <unistd.h>
#endif

namespace korvane::cli {

namespace {

namespace fs = std::filesystem;

fs::path PathFromUtf8(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const fs::path& path) {
    const std::u8string text = fs::path(path).make_preferred().u8string();
    return std::string(text.begin(), text.end());
}

// An environment variable as UTF-8 text; empty when it is not set.
std::string Environment(const char* name) {
#ifdef _WIN32
    std::wstring wide(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = _wgetenv(wide.c_str());
    if (value == nullptr)
        return {};
    return PathToUtf8(fs::path(value));
#else
    const char* value = std::getenv(name);
    return value == nullptr ? std::string{} : std::string(value);
#endif
}

// A base folder of the XDG rules: the variable when it holds an absolute path, else the
// fallback under the home folder.
std::string XdgFolder(const char* variable, const char* underHome) {
    const std::string value = Environment(variable);
    if (!value.empty() && PathFromUtf8(value).is_absolute())
        return value;
    return Environment("HOME") + "/" + underHome;
}

std::string Absolute(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(PathFromUtf8(path), ec);
    if (ec)
        absolute = PathFromUtf8(path);
    return PathToUtf8(absolute.lexically_normal());
}

} // namespace

std::string ProgramFolder() {
#ifdef _WIN32
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    return PathToUtf8(fs::path(buffer).parent_path());
#else
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return PathToUtf8(self.parent_path());
#endif
}

std::string FolderText(const std::string& folder) {
    std::string text = Absolute(folder);
    while (text.size() > 1 && text.back() == kSep && text[text.size() - 2] == kSep)
        text.pop_back();
    if (text.empty() || text.back() != kSep)
        text += kSep;
    return text;
}

std::string FileText(const std::string& file) {
    return Absolute(file);
}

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

bool MakeFolders(const std::string& folder) {
    std::error_code ec;
    const fs::path path = PathFromUtf8(folder);
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

std::string ChooseDataDir(FileSystem& fso, const std::string& programDir,
                          const std::string& perUserDir) {
    std::string program = programDir;
    if (!program.empty() && program.back() == kSep)
        program.pop_back();
    // Installed under a prefix (its help page in ../share/korvane): the folder belongs to the
    // package manager, and each user keeps a catalog of their own.
    const bool installed =
        !program.empty() &&
        fso.FolderExists(Absolute(program + kSep + ".." + kSep + "share" + kSep + "korvane"));
    if (!program.empty() && !installed && FolderIsWritable(fso, program))
        return FolderText(program);
    return FolderText(perUserDir);
}

std::string DefaultDataDir(FileSystem& fso) {
#ifdef _WIN32
    std::string roaming = Environment("APPDATA");
    if (roaming.empty())
        roaming = Environment("USERPROFILE") + "\\AppData\\Roaming";
    const std::string perUser = roaming + "\\korvane";
#else
    const std::string perUser = XdgFolder("XDG_DATA_HOME", ".local/share") + "/korvane";
#endif
    return ChooseDataDir(fso, ProgramFolder(), perUser);
}

std::optional<std::string> UserSettingsFile(const std::string& app) {
#ifdef _WIN32
    (void)app;
    return std::nullopt;
#else
    return FileText(XdgFolder("XDG_CONFIG_HOME", ".config") + "/" + app + "/" + app + ".ini");
#endif
}

} // namespace korvane::cli
