// The window writes its settings through QSettings and korvane-cli reads them without Qt: both
// must read every file alike. Each value is written by the window's own store and read back by
// both; each hand-made file is read by both.

#include "IniSettingsFile.h"
#include "QtSettingsStore.h"
#include "TempDir.h"

#include <QCoreApplication>
#include <QString>

#include <fstream>
#include <gtest/gtest.h>

namespace korvane::cli {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(IniSettingsCompatibility, ValuesTheWindowWritesReadTheSameWithoutQt) {
    const std::vector<std::string> values = {
        "C:\\Program Files\\Microsoft Games\\FS2000\\",
        "/home/pilot/.wine/drive_c/Program Files/Microsoft Games/FS2000/",
        "  blanks at both ends  ",
        "comma, semicolon; equals = and \"quotes\"",
        "@starts with an at sign",
        "tab\there, line\nbreak, bell\a and \x01 control",
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9B\xA9 non-ASCII",
        "16776960",
        "",
    };
    test::TempDir dir;
    int number = 0;
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        // A file of its own for each value: QSettings keeps what it read of a file and may not
        // see it change within the same second.
        const auto path = dir.path() / ("QOR-" + std::to_string(++number) + ".ini");
        ui::QtSettingsStore window(QString::fromStdString(path.string()));
        window.SaveSetting("QOR", "Settings", "FsPath", value);
        ASSERT_EQ(window.GetSetting("QOR", "Settings", "FSPath"), value);
        EXPECT_EQ(IniSettingsFile::Parse(ReadAll(path)).Value("settings", "FSPATH"), value);
    }
}

TEST(IniSettingsCompatibility, HandEditedFilesReadTheSameAsTheWindowReadsThem) {
    const std::vector<std::string> files = {
        "[Settings]\nFSPath=a , b,c\n",
        "[settings]\nfspath= /x/ ; comment\n",
        "[Settings]\nFSPath=\"quoted\" after\n",
        "[Settings]\nFSPath=\\x41\\x42x\\0\\101\\q\n",
        "[Settings]\nFSPath=\"line\nbreak inside quotes\"\n",
        "[Settings]\nFSPath=/a\\\r\n/b\r\n",
        "[Settings]\nfsPath=lower\nFSPath=exact\n",
        "[General]\nSettings\\FSPath=from the root\n",
        "[Settings]\nFSPath=@@at\n",
        "[Settings]\n%46%53Path=escaped key\n",
    };
    test::TempDir dir;
    int number = 0;
    for (const std::string& text : files) {
        SCOPED_TRACE(text);
        const auto path = dir.path() / ("hand-" + std::to_string(++number) + ".ini");
        std::ofstream(path, std::ios::binary) << text;
        ui::QtSettingsStore window(QString::fromStdString(path.string()));
        EXPECT_EQ(IniSettingsFile::Parse(text).Value("Settings", "FSPath").value_or(""),
                  window.GetSetting("QOR", "Settings", "FSPath"));
    }
}

} // namespace
} // namespace korvane::cli

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
