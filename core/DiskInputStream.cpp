#include "DiskInputStream.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace korvane::disk {

namespace {

// Reads a file piece by piece through an open handle.
//
// The first piece is read as soon as the file is open: most aircraft files hold their title in
// it, and a folder opened by mistake shows itself there (the system refuses to read it) without
// a status call of its own for every file opened.
class DiskInputStream final : public InputStream {
public:
    // Most aircraft files name their title within the first kilobyte; and a stream this small
    // comes from the allocator's quick path, where one with a larger buffer would not.
    static constexpr std::size_t kFirstPiece = 960;

    explicit DiskInputStream(NativeFile file) : file_(std::move(file)) {}

    // Reads the first piece; false when the open item is a folder, not a file.
    bool ReadFirstPiece() {
#ifndef __linux__
        // Linux refuses to read a folder; elsewhere some systems hand out its raw entries.
        if (file_.IsFolder()) {
            return false;
        }
#endif
        std::error_code ec;
        got_ = file_.Read(first_, sizeof first_, ec);
        if (got_ < 0) {
            if (ec == std::errc::is_a_directory) {
                return false;
            }
            error_ = true; // reported by the first Read, where a caller looks for it
            got_ = 0;
        }
        return true;
    }

    std::ptrdiff_t Read(char* buf, std::size_t n) override {
        if (taken_ < got_) {
            const std::size_t count =
                std::min(n, static_cast<std::size_t>(got_) - static_cast<std::size_t>(taken_));
            std::copy_n(first_ + taken_, count, buf);
            taken_ += static_cast<std::ptrdiff_t>(count);
            return static_cast<std::ptrdiff_t>(count);
        }
        if (error_) {
            error_ = false; // reported once, as a read of the handle would
            return -1;
        }
        std::error_code ec;
        return file_.Read(buf, n, ec);
    }

private:
    NativeFile file_;
    char first_[kFirstPiece];
    std::ptrdiff_t got_ = 0;
    std::ptrdiff_t taken_ = 0;
    bool error_ = false;
};

} // namespace

std::unique_ptr<InputStream> StartReading(NativeFile file) {
    auto stream = std::make_unique<DiskInputStream>(std::move(file));
    if (!stream->ReadFirstPiece()) {
        return nullptr;
    }
    return stream;
}

} // namespace korvane::disk
