#include "DiskRemoval.h"

#include <cerrno>
#include <unistd.h>

namespace korvane::disk {

// One rmdir call, rather than the unlink that std::filesystem::remove tries first.
bool RemoveEmptyFolder(const std::filesystem::path& folder, std::error_code& ec) {
    if (::rmdir(folder.c_str()) != 0) {
        ec = std::error_code(errno, std::generic_category());
        return false;
    }
    ec.clear();
    return true;
}

// Deleting a name needs no permission on the file: its mode is never touched, since a hard link
// shares it with a file outside the folder.
void LetReadOnlyFileGo(const std::filesystem::path&, std::error_code&) {}

bool ReadOnlyFilesGoAsTheyAre() {
    return true;
}

} // namespace korvane::disk
