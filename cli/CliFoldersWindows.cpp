// Where korvane-cli finds its folders on Windows: the program's module and %APPDATA%.

#include "CliFolders.h"
#include "CliFoldersSystem.h"

#include <filesystem>
#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace korvane::cli {

namespace {

namespace fs = std::filesystem;

// An environment variable as UTF-8 text; empty when it is not set.
std::string Environment(const char* name) {
    std::wstring wide(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = _wgetenv(wide.c_str());
    if (value == nullptr)
        return {};
    return PathToUtf8(fs::path(value));
}

} // namespace

std::string ProgramFolder() {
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
}

std::string PerUserDataDir() {
    std::string roaming = Environment("APPDATA");
    if (roaming.empty())
        roaming = Environment("USERPROFILE") + "\\AppData\\Roaming";
    return roaming + "\\korvane";
}

// The user's settings are in the registry.
std::optional<std::string> UserSettingsFile(const std::string&) {
    return std::nullopt;
}

} // namespace korvane::cli
