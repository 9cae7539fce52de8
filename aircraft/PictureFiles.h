#pragma once
// Which files of an aircraft folder the picture viewer shows, and which folder a double-click
// on an aircraft line stands for. Standard C++ over the file-system service, so that the rule
// is tested without windows.

#include "AppState.h"
#include "FileSystem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// True when the name, in capitals, holds ".GIF", ".BMP" or ".JPG" anywhere. FS2000 add-ons name
// their pictures loosely (paint.bmp.old, view.JPG.bak), so the texts may stand anywhere; .JPEG
// and .PNG do not count.
bool IsPictureFileName(std::string_view name);

// The full paths of the picture files directly in folder (with or without a trailing
// separator), in the order the listing gives them. Subfolders (textures) are not searched.
FsResult<std::vector<std::string>> ListPictureFiles(FileSystem& fso, const std::string& folder);

// The folder of the aircraft on the current line of PlanesLst(pane), through the line's item
// datum; nothing when the list has no current line or the datum points at no aircraft.
std::optional<std::string> CurrentAircraftFolder(const AppState& state, int pane);

} // namespace korvane
