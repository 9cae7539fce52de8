#include "DiskInputStream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

namespace korvane::disk {

namespace {

// Reads an open file piece by piece, and stops at its end without the read that would only find
// it, where the size of the file is known from its open.
class FileReader {
public:
    explicit FileReader(NativeFile file) : file_(std::move(file)) {}

    NativeFile& File() { return file_; }
    // Notes a read of the file made by the caller through File(): got bytes (at least one) for
    // asked.
    void Took(std::ptrdiff_t got, std::size_t asked) {
        taken_ += static_cast<std::uint64_t>(got);
        // Every byte the file held when it was opened is read, and the read stopped short of
        // what was asked: one more read would only find the end.
        const std::uint64_t size = file_.SizeAtOpen();
        ended_ = static_cast<std::size_t>(got) < asked && size != NativeFile::kUnknownSize &&
                 taken_ >= size;
    }

    std::ptrdiff_t Read(char* buf, std::size_t n) {
        if (ended_) {
            return 0;
        }
        std::error_code ec;
        const std::ptrdiff_t got = file_.Read(buf, n, ec);
        if (got > 0) {
            Took(got, n);
        }
        return got;
    }
    // Nothing more is read: every Read gives the end.
    void End() { ended_ = true; }

private:
    NativeFile file_;
    std::uint64_t taken_ = 0;
    bool ended_ = false;
};

// A file read straight into the reader's buffer.
class DiskInputStream final : public InputStream {
public:
    // Most aircraft files name their title within the first kilobyte, and a reader judges every
    // byte it is handed: the first read hands out no more than that.
    static constexpr std::size_t kFirstPiece = 960;

    explicit DiskInputStream(NativeFile file) : reader_(std::move(file)) {}

    std::ptrdiff_t Read(char* buf, std::size_t n) override {
        if (first_) {
            first_ = false;
            n = std::min(n, kFirstPiece);
        }
        return reader_.Read(buf, n);
    }

private:
    FileReader reader_;
    bool first_ = true;
};

#ifndef _WIN32
// A file opened without a look at what kind of item it is. Its first piece is read ahead, and
// the kind is asked only where that leaves it in doubt: a file that ends within the piece, most
// aircraft files, is read whole in one call, with no other.
class ProbedInputStream final : public InputStream {
public:
    // As much as a reader asks for at a time; most aircraft files are shorter.
    static constexpr std::size_t kAhead = 8 * 1024;

    explicit ProbedInputStream(NativeFile file) : reader_(std::move(file)) {
        // A listing opens its files one at a time: the buffer of the last one is taken over,
        // rather than a new one allocated for each of ten thousand files.
        ahead_ = spare_ ? std::move(spare_) : std::unique_ptr<char[]>(new char[kAhead]);
    }
    ~ProbedInputStream() override {
        if (!spare_) {
            spare_ = std::move(ahead_);
        }
    }
    ProbedInputStream(const ProbedInputStream&) = delete;
    ProbedInputStream& operator=(const ProbedInputStream&) = delete;

    // Reads the first piece; false when the item is not a regular file.
    bool ReadAhead() {
        NativeFile& file = reader_.File();
        std::error_code ec;
        const std::ptrdiff_t got = file.Read(ahead_.get(), kAhead, ec);
        if (got > 0 && static_cast<std::size_t>(got) < kAhead) {
            // Cut short: a file at its end, or a pipe or device that handed out that much. A
            // reader that wants more asks first what it is reading (see Read).
            end_ = static_cast<std::size_t>(got);
            kindAsked_ = false;
            return true;
        }
        // An empty item (an empty file, or a pipe without a writer), a full piece (a larger
        // file, or a device without end) or a failed read (a folder, a pipe with nothing in it).
        if (!file.CheckKind(ec) || file.IsFolder()) {
            return false;
        }
        if (got < 0) {
            failed_ = true; // reported by the first Read, where a reader looks for it
            return true;
        }
        end_ = static_cast<std::size_t>(got);
        if (got == 0) {
            reader_.End();
        } else {
            reader_.Took(got, kAhead);
        }
        return true;
    }

    std::ptrdiff_t Read(char* buf, std::size_t n) override {
        if (pos_ < end_) {
            const std::size_t count = std::min(n, end_ - pos_);
            std::memcpy(buf, ahead_.get() + pos_, count);
            pos_ += count;
            return static_cast<std::ptrdiff_t>(count);
        }
        if (failed_) {
            failed_ = false; // reported once, as a read of the handle would be
            return -1;
        }
        if (!kindAsked_) {
            kindAsked_ = true;
            std::error_code ec;
            NativeFile& file = reader_.File();
            // A pipe or a device ends with the piece it handed out: nothing waits for it, and
            // nothing reads it without end.
            if (!file.CheckKind(ec) || file.IsFolder()) {
                reader_.End();
                return 0;
            }
            reader_.Took(static_cast<std::ptrdiff_t>(end_), kAhead);
        }
        return reader_.Read(buf, n);
    }

private:
    // One buffer kept for the next stream of this thread (not value-initialised: reads fill it).
    static thread_local std::unique_ptr<char[]> spare_;

    FileReader reader_;
    std::unique_ptr<char[]> ahead_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool kindAsked_ = true;
    bool failed_ = false;
};

thread_local std::unique_ptr<char[]> ProbedInputStream::spare_;
#endif

} // namespace

std::unique_ptr<InputStream> StartReading(NativeFile file) {
    // Some systems let a folder be opened for reading, and some of those hand out its raw
    // entries when it is read.
    if (file.IsFolder()) {
        return nullptr;
    }
    return std::make_unique<DiskInputStream>(std::move(file));
}

#ifndef _WIN32
std::unique_ptr<InputStream> StartReadingUnchecked(NativeFile file) {
    auto stream = std::make_unique<ProbedInputStream>(std::move(file));
    if (!stream->ReadAhead()) {
        return nullptr;
    }
    return stream;
}
#endif

} // namespace korvane::disk
