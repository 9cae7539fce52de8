#pragma once
// FS2000's own files: the default aircraft of the default flight, and the title of an aircraft.
//
// The files are read field by field as FS2000-era tools read them: a field ends at a comma or
// at a line end (CR LF, LF or CR), leading blanks are skipped, and a field that starts with a
// double quote is read without its quotes. Files may be Windows-1252, UTF-8, or UTF-16 with a
// byte-order mark. A file is read only as far as needed.
//
// Keys are found even when the file writes blanks or tabs before the key or around the '='
// ("title = X", "title\t\t= X"); a value in double quotes is read without them and without a
// "; comment" after them.

#include "AppState.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvane {

// The most one FS2000 text file (fs2000.cfg, a flight, an aircraft.cfg) may cost: past it the
// reader stops as at the end of the file. Real files are far smaller (the largest aircraft files
// run to a few megabytes); the bound keeps a huge or endless file from holding the program for
// good.
inline constexpr std::uint64_t kMaxTextFileBytes = std::uint64_t{256} << 20;

class FileSystem;
struct FolderEntry;

inline constexpr const char* kNoPlane = "NOPLANE";

// The title of the aircraft in folder (a full path without a trailing separator): the first
// TITLE key (any case) after the [FLTSIM.0] line. "NOPLANE" when the folder exists but holds no
// aircraft.cfg; empty text for every other failure.
std::string ReadAircraftTitle(FileSystem& fso, const std::string& folder);
// The same for a subfolder just listed (FileSystem::SubFolders), which the file system may find
// faster.
std::string ReadAircraftTitle(FileSystem& fso, const FolderEntry& folder);

// Finds FS2000's default aircraft under fsPath (which ends with the separator): the flight named
// by SITUATION=PILOTS\ in fs2000.cfg, its Aircraft= title, and the folder of AIRCRAFT whose first
// small-letter "title=" equals it. Never fails: when nothing is found the entry has an empty
// title and an empty path, which matches no aircraft and names no folder.
AircraftEntry FindDefaultAircraft(FileSystem& fso, const std::string& fsPath);

// What one read of an aircraft folder's aircraft.cfg gives.
struct AircraftFileScan {
    bool Exists = false;   // the folder holds an aircraft.cfg (any letter case)
    std::string ListTitle; // what ReadAircraftTitle gives for it (empty text when none)
    std::optional<std::string> FirstTitle; // the file's first small-letter "title=" value
};

// Reads folder's aircraft.cfg once, as far as needed for what is asked: the listed title, the
// first "title=" value, or both.
AircraftFileScan ScanAircraftFile(FileSystem& fso, const std::string& folder, bool wantListTitle,
                                  bool wantFirstTitle);
// The same for a subfolder just listed (FileSystem::SubFolders), which the file system may find
// faster.
AircraftFileScan ScanAircraftFile(FileSystem& fso, const FolderEntry& folder, bool wantListTitle,
                                  bool wantFirstTitle);

// Runs FindDefaultAircraft into state.DefaultAircraft. While state.Titles is on, every file read
// is remembered for the listings that follow.
void FindDefaultAircraft(AppState& state);

} // namespace korvane
