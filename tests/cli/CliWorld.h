#pragma once
// A generated FS2000 folder with three categories ("FS Aircraft" FS active, "Jets" in QOR02,
// "WW2 Fighters" in QOR03), its catalog in a folder of its own, an empty home folder, and the
// built korvane-cli to run on them.

#include "Fs2000TreeGenerator.h"
#include "JsonValue.h"
#include "ProcessRun.h"
#include "TempDir.h"

#include <string>
#include <vector>

namespace korvane::test {

// The built program (set by the build).
std::string CliProgram();

class CliWorld {
public:
    explicit CliWorld(int aircraftCount = 30);

    TempDir Root;
    std::string Fs;   // the FS2000 folder, without a trailing separator
    std::string Data; // the catalog's folder
    std::string Home; // HOME of every run: holds no settings unless a test writes some
    generator::Fs2000TreeInfo Info;

    // korvane-cli with --fs and --data-dir of this world, then arguments.
    ProcessResult Run(const std::vector<std::string>& arguments,
                      EnvironmentChanges environment = {}) const;
    // korvane-cli with exactly these arguments, in this world's home.
    ProcessResult RunBare(const std::vector<std::string>& arguments,
                          EnvironmentChanges environment = {}) const;
    // Run with --json, its standard output read back as JSON.
    JsonValue RunJson(const std::vector<std::string>& arguments, int expectedExitCode) const;

    // The aircraft folder names of category n (1 "FS Aircraft", 2 "Jets", 3 "WW2 Fighters"),
    // without the default aircraft.
    std::vector<std::string> FoldersOf(int n) const;
    // Whether path (relative to the FS2000 folder, '/' separated) is a folder on disk.
    bool FolderThere(const std::string& relative) const;
    // The names of the subfolders of a folder of the FS2000 folder.
    std::vector<std::string> SubFolders(const std::string& relative) const;
    std::string Catalog() const;
};

} // namespace korvane::test
