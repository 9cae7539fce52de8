// NativeFolder on Windows: the folder is kept as its path and listed with std::filesystem.

#include "NativeFolder.h"

#include <utility>

namespace korvane {

namespace fs = std::filesystem;

// The source is left closed, so its IsOpen reports false and a later ForEach on it has no folder
// to list.
NativeFolder::NativeFolder(NativeFolder&& other) noexcept
    : path_(std::move(other.path_)), open_(std::exchange(other.open_, false)) {}

// Close is not called first, since on Windows closing releases nothing and only clears the flag
// that is overwritten here.
NativeFolder& NativeFolder::operator=(NativeFolder&& other) noexcept {
    if (this != &other) {
        path_ = std::move(other.path_);
        open_ = std::exchange(other.open_, false);
    }
    return *this;
}

bool NativeFolder::Open(const fs::path& path, std::error_code& ec) {
    Close();
    // A path that exists but is no folder gives false without an error, so not_a_directory is set
    // to make every false return carry a code.
    if (!fs::is_directory(path, ec)) {
        if (!ec)
            ec = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    path_ = path;
    open_ = true;
    return true;
}

bool NativeFolder::OpenUtf8(const std::string& path, std::error_code& ec) {
    return Open(fs::path(std::u8string(path.begin(), path.end())), ec);
}

bool NativeFolder::OpenIn(const NativeFolder& parent, const std::string& relative,
                          std::error_code& ec) {
    return Open(parent.path_ / fs::path(std::u8string(relative.begin(), relative.end())), ec);
}

bool NativeFolder::IsOpen() const {
    return open_;
}

// The path is kept; only IsOpen changes.
void NativeFolder::Close() {
    open_ = false;
}

// needKinds is ignored, since the entry's is_directory already follows symbolic links as the
// header asks for needKinds.
bool NativeFolder::ForEach(bool, const std::function<void(std::string_view, bool)>& take,
                           std::error_code& ec) {
    CountListing();
    ec.clear();
    for (auto it = fs::directory_iterator(path_, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        // An entry whose kind cannot be read is handed on as no folder, and the listing goes on.
        std::error_code typeError;
        const bool isFolder = it->is_directory(typeError);
        // The view passed to take points into this local string, so it is valid only during the
        // call.
        const std::u8string name = it->path().filename().u8string();
        take(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()), isFolder);
    }
    return !ec;
}

} // namespace korvane
