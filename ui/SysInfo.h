#pragma once
// The system information program, started from the About box.

#include "FileSystem.h"

#include <QString>

#include <string>

class QWidget;

namespace korvane::ui {

// The message shown when the program cannot be found or started.
inline constexpr const char* kSysInfoUnavailable = "System Information Is Unavailable At This Time";

// Starts the system information program that the registry names, with a normal window that
// receives the focus. When it cannot be found or started (always, where there is no such
// program), tells so in the system's own message box titled appTitle.
void StartSysInfo(FileSystem& fso, const QString& appTitle, QWidget* parent);

#ifdef _WIN32
// Reads a text (or 32-bit number) value of the registry. keyRoot is a root key handle
// (HKEY_LOCAL_MACHINE ...). True when the value was read; result then holds it as text (a number
// in decimal digits; for any other type result is left as it was). On failure result is empty.
bool GetKeyValue(void* keyRoot, const std::string& keyName, const std::string& valueName,
                 std::string& result);
#endif

} // namespace korvane::ui
