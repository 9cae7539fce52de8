// Windows renames by full paths only, so every move into the intake takes the full
// resolution of its source.

#include "DiskFolderIntake.h"

namespace korvane::disk {

std::optional<FsStatus> DiskFolderIntake::MoveInFromListedFolder(const std::string&) {
    return std::nullopt;
}

} // namespace korvane::disk
