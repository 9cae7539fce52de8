#include "DiskRemoval.h"

namespace korvane::disk {

namespace fs = std::filesystem;

bool RemoveEmptyFolder(const fs::path& folder, std::error_code& ec) {
    return fs::remove(folder, ec) || !ec;
}

// Windows refuses to delete a read-only file. The attribute belongs to the file, not to this
// name of it: another hard link to it elsewhere loses it too.
void LetReadOnlyFileGo(const fs::path& file, std::error_code& ec) {
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
}

bool ReadOnlyFilesGoAsTheyAre() {
    return false;
}

} // namespace korvane::disk
