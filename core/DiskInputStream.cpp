#include "DiskInputStream.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace korvane::disk {

namespace {

// Reads a file piece by piece through an open handle, straight into the reader's buffer.
class DiskInputStream final : public InputStream {
public:
    static constexpr std::size_t kFirstPiece = 960;

    explicit DiskInputStream(NativeFile file)
        : file_(std::move(file)), sizeAtOpen_(file_.SizeAtOpen()) {}

    std::ptrdiff_t Read(char* buf, std::size_t n) override {
        if (ended_) {
            return 0;
        }
        // Most aircraft files name their title within the first kilobyte, and a reader judges
        // every byte it is handed: the first read hands out no more than that.
        if (taken_ == 0) {
            n = std::min(n, kFirstPiece);
        }
        std::error_code ec;
        const std::ptrdiff_t got = file_.Read(buf, n, ec);
        if (got > 0) {
            taken_ += static_cast<std::uint64_t>(got);
            // Every byte the file held when it was opened is read, and the read stopped short
            // of what was asked: one more read would only find the end. Most aircraft files are
            // read whole in one go, so this spares a system call for nearly every file that is
            // read to its end.
            ended_ = static_cast<std::size_t>(got) < n && sizeAtOpen_ != NativeFile::kUnknownSize &&
                     taken_ >= sizeAtOpen_;
        }
        return got;
    }

private:
    NativeFile file_;
    std::uint64_t sizeAtOpen_;
    std::uint64_t taken_ = 0;
    bool ended_ = false;
};

} // namespace

std::unique_ptr<InputStream> StartReading(NativeFile file) {
    // Some systems let a folder be opened for reading, and some of those hand out its raw
    // entries when it is read.
    if (file.IsFolder()) {
        return nullptr;
    }
    return std::make_unique<DiskInputStream>(std::move(file));
}

} // namespace korvane::disk
