// Windows finds a name in any letter case by itself, so a file is always opened by the path as
// given; and an open folder is only its path there, so keeping one saves nothing.

#include "DiskCaseLookup.h"

namespace korvane::disk {

std::unique_ptr<InputStream> OpenInOtherCase(const std::string&) {
    return nullptr;
}

std::shared_ptr<const ListedFolder> KeepListedFolder(NativeFolder) {
    return nullptr;
}

std::unique_ptr<InputStream> OpenInListedFolder(const FolderEntry&, const std::string&) {
    return nullptr;
}

} // namespace korvane::disk
