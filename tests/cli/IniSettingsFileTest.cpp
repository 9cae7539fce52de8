// The settings file the window writes, read without Qt: a table of INI texts as QSettings writes
// them (and as users edit them by hand) with the value each one holds for Settings/FSPath.

#include "IniSettingsFile.h"

#include <gtest/gtest.h>
#include <optional>

namespace korvane::cli {
namespace {

// One row of the table: a name that SCOPED_TRACE shows when the row fails, the INI text, and the
// expected result. std::nullopt means the key was not found at all. That differs from "", which is
// a key that was found with an empty value, as in the @Invalid() row.
struct IniCase {
    const char* Name;
    std::string Text;
    std::optional<std::string> FsPath; // what Value("Settings", "FSPath") gives
};

TEST(IniSettingsFile, ReadsTheValuesQSettingsWrites) {
    // Each row checks one rule on its own. The "a line without '='" row expects nullopt even
    // though a valid FColor line follows. In the escapes row, \x1 stops at the next backslash, so
    // \x1\x61 gives two characters, byte 1 and 'a'.
    const std::vector<IniCase> cases = {
        {"backslashes doubled", "[Settings]\nFsPath=C:\\\\Games\\\\FS2000\\\\\n",
         "C:\\Games\\FS2000\\"},
        {"key and section in other letter case", "[SETTINGS]\nfspath=/fs/\n", "/fs/"},
        {"exact spelling wins", "[Settings]\nfspath=/lower/\nFSPath=/exact/\n", "/exact/"},
        {"last of the same key wins", "[Settings]\nFSPath=/first/\nFSPath=/second/\n", "/second/"},
        {"CR LF line ends and a byte-order mark", "\xEF\xBB\xBF[Settings]\r\nFSPath=/fs/\r\n",
         "/fs/"},
        {"quoted, with comma, semicolon and blanks at the ends",
         "[Settings]\nFSPath=\" /a, b; c/ \"\n", " /a, b; c/ "},
        {"escapes", "[Settings]\nFSPath=\\\"q\\\"\\t\\x41\\x1\\x61\\101\n",
         "\"q\"\tA\x01"
         "aA"},
        {"UTF-8 text", "[Settings]\nFSPath=/jeux/caf\xC3\xA9/\n", "/jeux/caf\xC3\xA9/"},
        {"escaped character beyond Latin-1", "[Settings]\nFSPath=\\x20ac\n", "\xE2\x82\xAC"},
        {"unquoted comma makes a list, joined", "[Settings]\nFSPath=a , b,c\n", "a,b,c"},
        {"blanks around a plain value", "[Settings]\nFSPath=   /fs/   \n", "/fs/"},
        {"comment after the value", "[Settings]\nFSPath=/fs/ ; the folder\n", "/fs/"},
        {"comment lines and blank lines", "; korvane\n\n[Settings]\n;FSPath=/no/\n\nFSPath=/fs/\n",
         "/fs/"},
        {"a leading @ is doubled", "[Settings]\nFSPath=@@home\n", "@home"},
        {"an invalid value is empty", "[Settings]\nFSPath=@Invalid()\n", ""},
        {"escaped line break continues the value", "[Settings]\nFSPath=/a\\\n/b\n", "/a/b"},
        {"key with escapes", "[Settings]\n%46SPath=/fs/\n", "/fs/"},
        {"key of no section spelled with a group", "[General]\nSettings\\FSPath=/fs/\n", "/fs/"},
        {"section named General", "[%General]\nFSPath=/no/\n[Settings]\nFSPath=/fs/\n", "/fs/"},
        {"other sections only", "[Other]\nFSPath=/no/\n", std::nullopt},
        {"no such key", "[Settings]\nFColor=255\n", std::nullopt},
        {"a line without '='", "[Settings]\nFSPath\nFColor=1\n", std::nullopt},
        {"empty file", "", std::nullopt},
    };
    // EXPECT_EQ does not stop the loop, so every row runs and each failure is labelled with its
    // row name.
    for (const IniCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The lookup always uses the spelling "Settings"/"FSPath". The rows vary the file's
        // spelling, case and escapes instead.
        EXPECT_EQ(IniSettingsFile::Parse(c.Text).Value("Settings", "FSPath"), c.FsPath);
    }
}

} // namespace
} // namespace korvane::cli
