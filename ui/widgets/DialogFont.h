#pragma once
// Makes the windows' typeface available where the system does not offer it.

namespace korvane {
class FileSystem;
}

namespace korvane::ui {

// The windows were laid out for the narrow Windows dialog face. Where the system has neither it
// nor Tahoma (its metric twin, and Wine's stand-in for it), Wine's own copy of Tahoma is loaded
// for this program: Debian's fonts-wine keeps it in Wine's fonts folder, which fontconfig does not
// search. Without any of them the windows fall back to another face, made smaller where needed
// (Artwork.h). Call once, before the first window is made.
void InstallDialogFont(FileSystem& fso);

} // namespace korvane::ui
