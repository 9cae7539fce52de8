#pragma once
// The exit codes of korvane-cli, as --help and the manual page give them.

namespace korvane::cli {

inline constexpr int kExitDone = 0;       // done
inline constexpr int kExitRefused = 1;    // refused, nothing changed
inline constexpr int kExitBadCommand = 2; // bad command line
inline constexpr int kExitPartly = 3;     // partly done: some aircraft stayed, each named
inline constexpr int kExitLocked = 4;     // another Korvane holds this FS2000 folder

// The word the JSON document gives for an exit code.
const char* ResultWord(int exitCode);

} // namespace korvane::cli
