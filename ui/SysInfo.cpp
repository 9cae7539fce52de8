#include "SysInfo.h"

#include <QMessageBox>
#include <QProcess>

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#endif

namespace korvane::ui {

#ifdef _WIN32

bool GetKeyValue(void* keyRoot, const std::string& keyName, const std::string& valueName,
                 std::string& result) {
    HKEY key = nullptr;
    // The rights the key has always been opened with. A standard user is refused the write
    // rights under HKEY_LOCAL_MACHINE, so then the key is opened for reading alone: only a read
    // follows.
    constexpr REGSAM kRights = KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK;
    LONG status = RegOpenKeyExA(static_cast<HKEY>(keyRoot), keyName.c_str(), 0, kRights, &key);
    if (status == ERROR_ACCESS_DENIED)
        status = RegOpenKeyExA(static_cast<HKEY>(keyRoot), keyName.c_str(), 0, KEY_READ, &key);
    if (status != ERROR_SUCCESS) {
        result.clear();
        if (key)
            RegCloseKey(key);
        return false;
    }

    std::array<char, 1024> buffer{};
    DWORD size = static_cast<DWORD>(buffer.size());
    DWORD type = 0;
    status = RegQueryValueExA(key, valueName.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(buffer.data()), &size);
    if (status != ERROR_SUCCESS) {
        result.clear();
        RegCloseKey(key);
        return false;
    }

    // A text ends with its terminating zero, which is not part of it.
    std::size_t n = std::min<std::size_t>(size, buffer.size());
    if (n > 0 && buffer[n - 1] == '\0')
        --n;
    if (type == REG_SZ) {
        result.assign(buffer.data(), n);
    } else if (type == REG_DWORD && size >= sizeof(std::uint32_t)) {
        std::uint32_t number = 0;
        std::memcpy(&number, buffer.data(), sizeof number);
        result = std::to_string(number);
    }
    RegCloseKey(key);
    return true;
}

namespace {

// The registry gives texts in the system's ANSI code page; the program's paths are UTF-8.
std::string Utf8(const std::string& ansi) {
    return QString::fromLocal8Bit(ansi.c_str()).toStdString();
}

bool StartProgram(const std::string& path) {
    // A normal window that takes the focus; nothing waits for the program.
    return !path.empty() && QProcess::startDetached(QString::fromStdString(path), {});
}

bool TryStartSysInfo(FileSystem& fso) {
    std::string path;
    if (GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path))
        return StartProgram(Utf8(path));
    if (!GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO",
                     path))
        return false;
    const std::string program = Utf8(path) + "\\MSINFO32.EXE";
    return fso.FileExists(program) && StartProgram(program);
}

} // namespace

#endif

void StartSysInfo([[maybe_unused]] FileSystem& fso, const QString& appTitle, QWidget* parent) {
#ifdef _WIN32
    if (TryStartSysInfo(fso))
        return;
#endif
    // Elsewhere there is no system information program to start.
    QMessageBox::information(parent, appTitle, QString::fromLatin1(kSysInfoUnavailable),
                             QMessageBox::Ok);
}

} // namespace korvane::ui
