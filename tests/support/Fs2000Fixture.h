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

// FS2000.exe, fs2000.cfg (SITUATION=PILOTS\FLTSIM), PILOTS/FLTSIM.FLT (Aircraft=Cessna Skylane
// 182S), AIRCRAFT/c182s (the default aircraft) and AIRCRAFT/FSFSCONV.
void LayOutFs2000(const TempDir& root);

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
