#pragma once
// Where the program keeps its own files, and the demo FS2000 folder.

#include <QString>

namespace korvane::app {

// The folder for QOR.DAT and qor.htm: the program's own folder when the program may write
// there (a build, or a copy unpacked by the user) and is not installed under a prefix (with its
// ../share/korvane folder), else the per-user data folder: on Linux ~/.local/share/korvane
// ($XDG_DATA_HOME/korvane), on Windows %APPDATA%\korvane.
QString DefaultDataDir();
// The rule for a program in programDir.
QString ChooseDataDir(const QString& programDir, const QString& perUserDir);

// True when a file can be made in folder.
bool FolderIsWritable(const QString& folder);

// A demo: an FS2000 folder made by the generator, with its own settings file and data folder,
// so that it never touches the user's own settings or catalog.
struct DemoFolder {
    QString Root;         // holds everything below
    QString Fs2000;       // the FS2000 folder
    QString SettingsFile; // the demo's settings
    QString DataDir;      // the demo's QOR.DAT
};

// The demo's folders under root (default: "demo" in the per-user data folder).
DemoFolder DemoFolderAt(const QString& root);
QString DefaultDemoRoot();

// Makes the demo FS2000 folder, or finds the one made before. Returns an error in words, or an
// empty text. A folder that holds an FS2000 folder Korvane did not make is refused, so that a
// demo can never run on a real installation.
QString PrepareDemo(const DemoFolder& demo);

} // namespace korvane::app
