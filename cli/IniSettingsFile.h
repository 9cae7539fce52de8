#pragma once
// Reads the INI files in which the window keeps its settings (it writes them through QSettings),
// without Qt, so that both programs see the same values:
//
//   [Settings]
//   FsPath=C:\\Program Files\\Microsoft Games\\FS2000\\ (a backslash is written twice)
//   FColor=16776960
//
// What QSettings writes is read back as QSettings reads it: values in UTF-8 with backslash
// escapes (\\, \", \t, \x41, ...), quoted when they hold ',' ';' '=' or blanks at their ends;
// an unquoted ',' makes a list, which the window reads as its items joined by ','; a leading
// "@@" stands for "@"; keys and sections with %XX and %UXXXX escapes, '\' for '/' in a key;
// [General] holds the keys of no section and [%General] the section named General. A ';' outside
// quotes starts a comment. Sections and keys are found without regard to case; an exact
// spelling wins.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::cli {

class IniSettingsFile {
public:
    // The settings of an INI file's bytes; lines it cannot read are passed over.
    static IniSettingsFile Parse(std::string_view bytes);

    // The value of key in section, or nothing when there is none.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

private:
    // group path ("Settings", "" for no section) -> key -> value, as read; a key read twice
    // keeps its last value, as QSettings does.
    std::map<std::string, std::map<std::string, std::string>> groups_;
};

} // namespace korvane::cli
