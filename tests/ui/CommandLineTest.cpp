// The command line of korvane and the folders it chooses.

#include "CommandLine.h"
#include "ProgramFolders.h"
#include "TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using korvane::app::ParseCommandLine;

// Exercises ParseCommandLine, the demo folder set-up and ChooseDataDir. Each *_data slot fills
// rows that the slot of the same name reads back with QFETCH, so the two must keep the same
// columns in the same order.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void optionsAreRead_data();
    void optionsAreRead();
    void wrongArgumentsEndWithAHint_data();
    void wrongArgumentsEndWithAHint();
    void helpAndVersionPrintAndEnd();
    void demoIsMadeOnceAndReused();
    void demoRefusesAForeignFs2000Folder();
    void catalogFolderFollowsTheLayout_data();
    void catalogFolderFollowsTheLayout();
};

// The --version case compares its whole output with "korvane 1.0.0\n", so this name and version
// must be set before any test slot runs.
void CommandLineTest::initTestCase() {
    QCoreApplication::setApplicationName(QStringLiteral("korvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
}

// Each row gives the arguments after the program name and the four fields the parse must yield. An
// empty string means the option was not given. In the "all" row, "--data-dir=/x", "--demo /d" and
// "--settings=/s" give true, "/d", "/s" and "/x", so the "=value" and separate-word spellings are
// mixed freely and the order of the options does not matter.
void CommandLineTest::optionsAreRead_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QString>("demoDir");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("dataDir");
    QTest::newRow("nothing") << QStringList{} << false << ""
                             << ""
                             << "";
    QTest::newRow("demo") << QStringList{"--demo"} << true << ""
                          << ""
                          << "";
    // A word that follows --demo and is not an option is taken as the demo folder.
    QTest::newRow("demo DIR") << QStringList{"--demo", "/tmp/d"} << true << "/tmp/d"
                              << ""
                              << "";
    QTest::newRow("demo=DIR") << QStringList{"--demo=/tmp/d"} << true << "/tmp/d"
                              << ""
                              << "";
    // An option that follows --demo is not taken as its folder, so DemoDir stays empty while Demo
    // is true.
    QTest::newRow("demo then settings")
        << QStringList{"--demo", "--settings", "/tmp/s.ini"} << true << ""
        << "/tmp/s.ini"
        << "";
    QTest::newRow("settings and data dir")
        << QStringList{"--settings", "/tmp/s.ini", "--data-dir", "/tmp/data"} << false << ""
        << "/tmp/s.ini"
        << "/tmp/data";
    QTest::newRow("all") << QStringList{"--data-dir=/x", "--demo", "/d", "--settings=/s"} << true
                         << "/d"
                         << "/s"
                         << "/x";
    // Qt's own options are read before the application object takes them out: they are left
    // to it, with their values, in every spelling Qt takes.
    QTest::newRow("Qt's options") << QStringList{"-platform", "offscreen",     "--settings",
                                                 "/s",        "-style=fusion", "-reverse"}
                                  << false << ""
                                  << "/s"
                                  << "";
    // Here "640x480" belongs to --qwindowgeometry and must not be counted as a stray folder, and
    // "/d" still reaches --demo after a Qt option given as --platform=xcb.
    QTest::newRow("Qt's options, two dashes")
        << QStringList{"--platform=xcb", "--demo", "/d", "--qwindowgeometry", "640x480"} << true
        << "/d"
        << ""
        << "";
}

// "korvane" is put in front because the parser reads the list as argv, with the program name
// first. On failure QVERIFY2 prints the parser's own message, which shows why a row was refused.
void CommandLineTest::optionsAreRead() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, demo);
    QFETCH(QString, demoDir);
    QFETCH(QString, settings);
    QFETCH(QString, dataDir);
    const auto parsed = ParseCommandLine(QStringList{"korvane"} + arguments);
    QVERIFY2(parsed.Options.has_value(), qPrintable(parsed.Output));
    QCOMPARE(parsed.Options->Demo, demo);
    QCOMPARE(parsed.Options->DemoDir, demoDir);
    QCOMPARE(parsed.Options->SettingsFile, settings);
    QCOMPARE(parsed.Options->DataDir, dataDir);
}

// "said" is the piece of text the error message must quote. With "--demo /a /b" the first folder
// is accepted and "/b" is the one reported.
void CommandLineTest::wrongArgumentsEndWithAHint_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said");
    QTest::newRow("a folder without --demo") << QStringList{"/tmp/d"} << "/tmp/d";
    QTest::newRow("two demo folders") << QStringList{"--demo", "/a", "/b"} << "/b";
    QTest::newRow("unknown option") << QStringList{"--fast"} << "fast";
    QTest::newRow("settings without a file") << QStringList{"--settings"} << "settings";
}

// Every wrong command line must end the same way: no options, exit code 2 and output for stderr.
// The message must quote the offending word and must also carry the option list, which the
// presence of "--data-dir" checks.
void CommandLineTest::wrongArgumentsEndWithAHint() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    const auto parsed = ParseCommandLine(QStringList{"korvane"} + arguments);
    QVERIFY(!parsed.Options);
    QCOMPARE(parsed.ExitCode, 2);
    QVERIFY(parsed.ToStdErr);
    QVERIFY2(parsed.Output.contains(said), qPrintable(parsed.Output));
    QVERIFY(parsed.Output.contains(QStringLiteral("--data-dir")));
}

// --help, --version and --help-all all leave Options empty and end with code 0. --help must name
// each of the program's own options.
void CommandLineTest::helpAndVersionPrintAndEnd() {
    const auto help = ParseCommandLine({"korvane", "--help"});
    QVERIFY(!help.Options);
    QCOMPARE(help.ExitCode, 0);
    for (const char* option : {"--demo", "--settings", "--data-dir", "--version"})
        QVERIFY2(help.Output.contains(QLatin1String(option)), option);
    const auto version = ParseCommandLine({"korvane", "--version"});
    QVERIFY(!version.Options);
    QCOMPARE(version.ExitCode, 0);
    QCOMPARE(version.Output, QStringLiteral("korvane 1.0.0\n"));
    // --help offers --help-all: the same help and Qt's options, and the program ends.
    const auto all = ParseCommandLine({"korvane", "--help-all"});
    QVERIFY(!all.Options);
    QCOMPARE(all.ExitCode, 0);
    // The --help-all text must begin with the full --help text and then add Qt's options.
    QVERIFY(all.Output.startsWith(help.Output));
    QVERIFY(all.Output.contains(QLatin1String("-platform <name")));
    QVERIFY(help.Output.contains(QLatin1String("--help-all")));
}

// DemoFolderAt derives the FS2000 folder, the data folder and the settings file from one root.
// PrepareDemo returns an empty string on success. The settings file must lie under the root, so
// the demo keeps nothing outside it.
void CommandLineTest::demoIsMadeOnceAndReused() {
    korvane::test::TempDir dir;
    const auto demo =
        korvane::app::DemoFolderAt(QString::fromStdString((dir.path() / "demo").string()));
    QCOMPARE(korvane::app::PrepareDemo(demo), QString());
    QVERIFY(QFileInfo::exists(demo.Fs2000 + "/FS2000.exe"));
    QVERIFY(QFileInfo::exists(demo.Fs2000 + "/AIRCRAFT"));
    QVERIFY(QFileInfo::exists(demo.DataDir + "/QOR.DAT"));
    QVERIFY(demo.SettingsFile.startsWith(demo.Root));

    // What the user did in the demo stays: a second start does not make it again.
    QVERIFY(QDir(demo.Fs2000).mkdir("QOR09"));
    // Running PrepareDemo a second time must succeed again and keep the folder the user added in
    // the meantime.
    QCOMPARE(korvane::app::PrepareDemo(demo), QString());
    QVERIFY(QFileInfo::exists(demo.Fs2000 + "/QOR09"));
}

// The root already holds an FS2000/AIRCRAFT tree that PrepareDemo did not create. It must refuse
// with a message containing "did not make" and must write neither the program file nor the
// settings file.
void CommandLineTest::demoRefusesAForeignFs2000Folder() {
    korvane::test::TempDir dir;
    dir.MakeDir("real/FS2000/AIRCRAFT/c172");
    const auto demo =
        korvane::app::DemoFolderAt(QString::fromStdString((dir.path() / "real").string()));
    const QString problem = korvane::app::PrepareDemo(demo);
    QVERIFY(problem.contains(QStringLiteral("did not make")));
    QVERIFY(!QFileInfo::exists(demo.Fs2000 + "/FS2000.exe"));
    QVERIFY(!QFileInfo::exists(demo.SettingsFile));
}

// The folders are created under a temporary root. programDir is where the program runs from, and
// perUser says whether ChooseDataDir must choose the per-user folder instead. A "share/korvane"
// folder beside the program's "bin" marks an installed copy. "share/other" does not mark one. A
// program folder that does not exist also leads to the per-user folder.
void CommandLineTest::catalogFolderFollowsTheLayout_data() {
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<bool>("perUser");
    // The tests may run as root, for whom every folder is writable, as /usr/bin is to root: an
    // installed program must still keep out of its own folder.
    QTest::newRow("a build") << QStringList{"build/bin"} << "build/bin" << false;
    QTest::newRow("a copy unpacked by the user")
        << QStringList{"Korvane", "Korvane/help"} << "Korvane" << false;
    QTest::newRow("installed under a prefix")
        << QStringList{"usr/bin", "usr/share/korvane/help"} << "usr/bin" << true;
    QTest::newRow("a share folder of another program")
        << QStringList{"opt/bin", "opt/share/other"} << "opt/bin" << false;
    QTest::newRow("a program folder that cannot be written") << QStringList{} << "gone/bin" << true;
}

// The per-user folder is only a path under the root and is never created here.
void CommandLineTest::catalogFolderFollowsTheLayout() {
    QFETCH(QStringList, folders);
    QFETCH(QString, programDir);
    QFETCH(bool, perUser);
    korvane::test::TempDir dir;
    const QDir root(QString::fromStdString(dir.path().string()));
    for (const QString& folder : folders)
        QVERIFY(root.mkpath(folder));
    // Only folders were made, so any file found in the program folder afterwards, hidden ones
    // included, was left there by ChooseDataDir.
    const QString program = root.filePath(programDir);
    const QString perUserDir = root.filePath(QStringLiteral("home/.local/share/korvane"));
    QCOMPARE(korvane::app::ChooseDataDir(program, perUserDir), perUser ? perUserDir : program);
    // Choosing leaves nothing behind in the program's folder.
    if (QFileInfo::exists(program))
        QCOMPARE(QDir(program).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Runs with a QCoreApplication and no GUI, which is enough because these tests only parse
// arguments and touch files.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
