// The settings store over QSettings: values in an INI file, key names without regard to case,
// and a value written back under the spelling already stored.

#include "QtSettingsStore.h"
#include "TempDir.h"

#include <QFile>
#include <QTest>

using korvane::test::TempDir;
using korvane::ui::QtSettingsStore;

namespace {

// Builds the path of the INI file inside the test's temporary folder. Each store in a test, and
// Read, use this same path, so they all see one file.
QString IniPath(const TempDir& dir) {
    return QString::fromStdString((dir.path() / "settings.ini").string());
}

// Returns the file's raw bytes, or an empty array when the file cannot be opened. The QVERIFY2
// checks pass these bytes as their message, so a failure prints what the file held.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Runs under QTEST_GUILESS_MAIN, so no window system is needed; every test makes its own TempDir
// and starts from an empty folder.
class QtSettingsStoreTest : public QObject {
    Q_OBJECT

private slots:
    void keysAreFoundWithoutRegardToCase_data();
    void keysAreFoundWithoutRegardToCase();
    void writingKeepsTheStoredSpelling();
    void missingKeysReadAsEmptyText();
    void valuesSurviveANewStore();
    void aFailedWriteIsReported();
};

// Each row writes a key under one spelling and reads it back under another. For example, "FsPath"
// is written and "FSPath" is read, and both must reach the same value.
void QtSettingsStoreTest::keysAreFoundWithoutRegardToCase_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::newRow("FsPath read as FSPath") << "FsPath"
                                           << "FSPath";
    QTest::newRow("FSPath read as fspath") << "FSPath"
                                           << "fspath";
    QTest::newRow("fcolor read as FColor") << "fcolor"
                                           << "FColor";
}

void QtSettingsStoreTest::keysAreFoundWithoutRegardToCase() {
    QFETCH(QString, written);
    QFETCH(QString, read);
    TempDir dir;
    QtSettingsStore store(IniPath(dir));
    store.SaveSetting("QOR", "Settings", written.toStdString(), "C:\\FS2000\\");
    QCOMPARE(store.GetSetting("QOR", "Settings", read.toStdString()), std::string("C:\\FS2000\\"));
}

void QtSettingsStoreTest::writingKeepsTheStoredSpelling() {
    TempDir dir;
    // As another program (or an older Korvane) left it.
    dir.WriteFile("settings.ini", "[settings]\nFsPath=/old/\nFColor=255\n");
    QtSettingsStore store(IniPath(dir));
    QCOMPARE(store.GetSetting("QOR", "Settings", "FSPath"), std::string("/old/"));
    // The key is written as "FSPath" but already stored as "FsPath", so the file must keep one
    // line under the stored spelling instead of gaining a second key.
    store.SaveSetting("QOR", "Settings", "FSPath", "/new/");
    QCOMPARE(store.GetSetting("QOR", "Settings", "FsPath"), std::string("/new/"));
    const QByteArray ini = Read(IniPath(dir));
    QVERIFY2(ini.contains("FsPath=/new/"), ini.constData());
    QVERIFY2(!ini.contains("FSPath"), ini.constData());
    QVERIFY2(!ini.contains("[Settings]"), ini.constData());
    // A key the save did not touch must still read back after the rewrite.
    QCOMPARE(store.GetSetting("QOR", "Settings", "FColor"), std::string("255"));
}

void QtSettingsStoreTest::missingKeysReadAsEmptyText() {
    TempDir dir;
    QtSettingsStore store(IniPath(dir));
    // A fresh store has no file yet, and a missing key reads as an empty string rather than
    // failing.
    QCOMPARE(store.GetSetting("QOR", "Settings", "FColor"), std::string());
    store.SaveSetting("QOR", "Settings", "FColor", "16776960");
    // Sections keep keys apart: FColor saved under "Settings" is not found under "Other".
    QCOMPARE(store.GetSetting("QOR", "Other", "FColor"), std::string());
    QCOMPARE(store.GetSetting("QOR", "Settings", "FSPath"), std::string());
}

void QtSettingsStoreTest::valuesSurviveANewStore() {
    TempDir dir;
    const std::string path = "/home/pilot/.wine/drive_c/Program Files/Microsoft Games/FS2000, é/";
    // Each store here is a temporary that is destroyed before the next one is built, so the value
    // must reach the disk. The path's spaces, comma and non-ASCII letter must also survive the
    // trip.
    QtSettingsStore(IniPath(dir)).SaveSetting("QOR", "Settings", "FsPath", path);
    QCOMPARE(QtSettingsStore(IniPath(dir)).GetSetting("QOR", "Settings", "FSPath"), path);
    // A file created from nothing takes the section name as the caller spelled it.
    QVERIFY(Read(IniPath(dir)).contains("[Settings]"));
}

void QtSettingsStoreTest::aFailedWriteIsReported() {
    TempDir dir;
    // A folder sitting at the file's path makes the write fail.
    dir.MakeDir("settings.ini"); // a folder where the file should go
    QtSettingsStore store(IniPath(dir));
    QStringList failures;
    // The callback collects each path it is told about. Exactly one report, naming the INI path,
    // must have arrived by the time SaveSetting returns.
    store.SetWriteFailed([&failures](const QString& where) { failures << where; });
    store.SaveSetting("QOR", "Settings", "FColor", "255");
    QCOMPARE(failures, QStringList{IniPath(dir)});
}

QTEST_GUILESS_MAIN(QtSettingsStoreTest)
#include "QtSettingsStoreTest.moc"
