#include "ProgramFolders.h"

#include "Fs2000TreeGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <exception>
#include <filesystem>

namespace korvane::app {

namespace {

// Written into every demo folder; a demo is only reused where it is found.
constexpr const char* kDemoMark = "korvane-demo.txt";

std::filesystem::path ToPath(const QString& folder) {
    return std::filesystem::path(QDir::toNativeSeparators(folder).toStdU16String());
}

QString PerUserDataDir() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace

bool FolderIsWritable(const QString& folder) {
    // Asking the system for the folder's permissions is not reliable on Windows (access lists);
    // making a file is.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("korvane-XXXXXX.tmp")));
    return probe.open();
}

QString ChooseDataDir(const QString& programDir, const QString& perUserDir) {
    // Installed under a prefix (the help page in ../share/korvane), the program's folder belongs
    // to the package manager even when it is writable (root's /usr/bin), and each user keeps a
    // catalog of their own. korvane-cli decides by the same rule, so both use one catalog.
    const bool installed =
        QFileInfo(QDir(programDir).filePath(QStringLiteral("../share/korvane"))).isDir();
    if (!installed && FolderIsWritable(programDir))
        return programDir;
    return perUserDir;
}

QString DefaultDataDir() {
    return ChooseDataDir(QCoreApplication::applicationDirPath(), PerUserDataDir());
}

QString DefaultDemoRoot() {
    return QDir(PerUserDataDir()).filePath(QStringLiteral("demo"));
}

DemoFolder DemoFolderAt(const QString& root) {
    const QDir dir(QDir::cleanPath(QDir(root).absolutePath()));
    return {dir.path(), dir.filePath(QStringLiteral("FS2000")),
            dir.filePath(QStringLiteral("settings.ini")), dir.filePath(QStringLiteral("data"))};
}

QString PrepareDemo(const DemoFolder& demo) {
    const QString mark = QDir(demo.Root).filePath(QString::fromLatin1(kDemoMark));
    const bool made = QFileInfo::exists(mark);
    if (!made && QFileInfo::exists(demo.Fs2000))
        return QStringLiteral("The folder \"%1\" holds an FS2000 folder that Korvane did not make "
                              "for a demo. Give --demo a new or empty folder.")
            .arg(QDir::toNativeSeparators(demo.Root));
    if (made && QFileInfo::exists(QDir(demo.Fs2000).filePath(QStringLiteral("FS2000.exe"))))
        return {};

    // The mark goes first, so that a demo whose making was cut short is finished next time.
    if (!QDir().mkpath(demo.Root) || !QDir().mkpath(demo.DataDir))
        return QStringLiteral("Korvane could not create the demo folder \"%1\".")
            .arg(QDir::toNativeSeparators(demo.Root));
    QFile file(mark);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write("This folder is a Korvane demo: an FS2000 folder made up for trying the "
                   "program, with its own settings and catalog. It can be deleted.\n") < 0)
        return QStringLiteral("Korvane could not write \"%1\".")
            .arg(QDir::toNativeSeparators(mark));
    file.close();
    try {
        generator::Fs2000TreeOptions options;
        options.AircraftCount = 60;
        options.Seed = 2000;
        options.Categories = {"Airliners", "General aviation", "Warbirds", "Gliders"};
        options.CatalogDir = ToPath(demo.DataDir);
        generator::GenerateFs2000Tree(ToPath(demo.Fs2000), options);
    } catch (const std::exception& e) {
        return QStringLiteral("Korvane could not make the demo FS2000 folder \"%1\": %2")
            .arg(QDir::toNativeSeparators(demo.Fs2000), QString::fromLocal8Bit(e.what()));
    }
    return {};
}

} // namespace korvane::app
