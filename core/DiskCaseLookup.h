#pragma once
// Opening a file whose own name is written in another letter case than asked for (Aircraft.cfg
// for aircraft.cfg) without the full case-blind resolution of its path: through the one folder
// that holds it, or through the folder of a listing, kept open. Needed where the file system
// tells letter case apart (POSIX, and FS2000 under Wine); Windows finds a name in any letter case
// by itself, and there these give nothing, leaving every open to the path as given.

#include "FileSystem.h"
#include "NativeFolder.h"

#include <memory>
#include <string>

namespace korvane::disk {

// Opens a file whose folder is spelled as on disk but whose own name may be written in another
// letter case: only that one folder is listed. Nothing when the case is not that simple, the
// folder itself missing included.
std::unique_ptr<InputStream> OpenInOtherCase(const std::string& path);

// The folder of a listing of subfolders kept for opening files in them (FolderEntry::Listed), or
// nothing where that would save nothing.
std::shared_ptr<const ListedFolder> KeepListedFolder(NativeFolder folder);

// The file name in the subfolder folder, opened from the listed folder it was found in, in
// whatever letter case it is written there; nothing when that is not simple (or the entry keeps
// no listed folder), which the full path then settles.
std::unique_ptr<InputStream> OpenInListedFolder(const FolderEntry& folder, const std::string& name);

} // namespace korvane::disk
