// The user's own settings on Windows: the registry, where the window keeps them.

#include "CliSettingsStore.h"
#include "Text.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace korvane::cli {

namespace {

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
    return wide;
}

std::string Narrow(const std::wstring& wide) {
    if (wide.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length,
                        nullptr, nullptr);
    return utf8;
}

// A text value of HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<app>\<section>, where
// Windows programs of FS2000's time kept their settings and where the window keeps its own. The
// registry finds key and value names without regard to case by itself.
std::optional<std::string> RegistryValue(const std::string& app, const std::string& section,
                                         const std::string& key) {
    const std::wstring subKey =
        L"Software\\VB and VBA Program Settings\\" + Wide(app) + L"\\" + Wide(section);
    const std::wstring name = Wide(key);
    DWORD bytes = 0;
    const DWORD types = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    if (RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), name.c_str(), types, nullptr, nullptr,
                     &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), name.c_str(), types, nullptr, value.data(),
                     &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    value.resize(bytes / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0')
        value.pop_back();
    return Narrow(value);
}

} // namespace

CliSettingsStore::Source UserSettingsSource(FileSystem&, const std::string& app, std::string&) {
    return [app](const std::string& wantedApp, const std::string& section,
                 const std::string& key) -> std::optional<std::string> {
        if (!EqualsNoCase(wantedApp, app))
            return std::nullopt;
        return RegistryValue(wantedApp, section, key);
    };
}

} // namespace korvane::cli
