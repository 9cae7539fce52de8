#pragma once
// A small FS2000 folder laid out by hand, and an application state over it, for tests that need
// exact control over every folder.

#include "AppState.h"
#include "FileSystem.h"
#include "ScriptedUi.h"
#include "SettingsStore.h"
#include "TempDir.h"

#include <memory>
#include <string>

namespace korvane::test {

inline constexpr const char* kDefaultTitle = "Cessna Skylane 182S";

// An aircraft.cfg whose [fltsim.0] has the given title.
std::string AircraftCfg(const std::string& title);

// FS2000.exe, fs2000.cfg (SITUATION=PILOTS\FLTSIM) and PILOTS/FLTSIM.FLT (Aircraft=Cessna
// Skylane 182S): FS2000 without its aircraft, for a test that lays out the aircraft itself.
void LayOutFs2000Program(const TempDir& root);
// The same, AIRCRAFT/c182s (the default aircraft) and AIRCRAFT/FSFSCONV.
void LayOutFs2000(const TempDir& root);

// One record of QOR.DAT: the name padded to its width, and the two flags as the catalog keeps them.
std::string CatalogRecordBytes(const std::string& name, bool active, bool deleted = false);

// Adds an aircraft folder under a folder of the FS2000 folder ("AIRCRAFT", "QOR02", ...).
void AddAircraft(const TempDir& root, const std::string& folder, const std::string& name,
                 const std::string& title);

struct Fs2000Harness {
    Fs2000Harness();
    TempDir Fs;   // the FS2000 folder
    TempDir Data; // the folder of QOR.DAT
    std::unique_ptr<FileSystem> Disk;
    ScriptedUi Ui;
    MemorySettingsStore Settings;
    AppState State;

    // Stores FSPath so that start-up does not ask for it.
    void StoreFsPath();
};

} // namespace korvane::test
