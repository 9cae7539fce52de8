#pragma once
// The command line of korvane. A user never needs it; the demo and the tests do.
//
//   korvane                     the user's own settings and FS2000 folder
//   korvane --demo [DIR]        a demo FS2000 folder (made on first use) with its own settings
//   korvane --settings FILE     the settings store is this INI file
//   korvane --data-dir DIR      QOR.DAT and qor.htm are kept in DIR
//   korvane --help | --version

#include <QString>
#include <QStringList>

#include <optional>

namespace korvane::app {

struct CommandLine {
    bool Demo = false;
    QString DemoDir;      // empty: the default demo folder
    QString SettingsFile; // empty: the user's own store
    QString DataDir;      // empty: the program's folder, or the per-user data folder
};

struct ParsedCommandLine {
    std::optional<CommandLine> Options; // none: the program ends with ExitCode
    int ExitCode = 0;
    QString Output; // what to print (help, version, or the error and a hint)
    bool ToStdErr = false;
};

// The arguments as main received them, readable before the application object exists (which
// needs a display): --help and --version must answer in a terminal without one.
QStringList ProgramArguments(int argc, char* argv[]);

// Parses arguments (the first is the program). --demo takes its folder as the next argument
// when that is not an option, or as --demo=DIR.
ParsedCommandLine ParseCommandLine(const QStringList& arguments);

} // namespace korvane::app
