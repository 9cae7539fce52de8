// NativeFile's parts that are the same on every system; the system calls themselves are in
// NativeFilePosix.cpp and NativeFileWindows.cpp.

#include "NativeFile.h"
#include "NativeFileCommon.h"

namespace korvane {

namespace {

FolderSyncWatcher folderSyncWatcher = nullptr;
void* folderSyncContext = nullptr;

} // namespace

void FolderSynced(const std::filesystem::path& folder) {
    if (folderSyncWatcher != nullptr)
        folderSyncWatcher(folder, folderSyncContext);
}

void WatchFolderSyncs(FolderSyncWatcher watcher, void* context) {
    folderSyncWatcher = watcher;
    folderSyncContext = context;
}

NativeFile::~NativeFile() {
    std::error_code ignored;
    Close(ignored);
}

} // namespace korvane
