#include "PictureLoader.h"

#include "ScaledBmp.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <cstdint>

namespace korvane::ui {

namespace {

// No picture file of an aircraft comes near this; a bigger file is something else.
constexpr std::uint64_t kLargestFile = std::uint64_t{512} * 1024 * 1024;
// The first read of a file: enough for the headers (and palette) of any BMP.
constexpr std::size_t kHeadBytes = 64 * 1024;

const char* const kEndsEarly = "the file ends before the picture does";

// Reads from stream into bytes until it holds at least until bytes (or the file ends).
FsStatus ReadInto(QByteArray& bytes, InputStream& stream, std::uint64_t until,
                  const std::string& path) {
    char chunk[64 * 1024];
    while (static_cast<std::uint64_t>(bytes.size()) < until) {
        const std::ptrdiff_t n = stream.Read(chunk, sizeof chunk);
        if (n < 0)
            return FsError{"read the file", path, "the system reported a read error"};
        if (n == 0)
            break;
        if (static_cast<std::uint64_t>(bytes.size()) + static_cast<std::uint64_t>(n) > kLargestFile)
            return FsError{"read the file", path, "the file is too large to be a picture"};
        bytes.append(chunk, static_cast<qsizetype>(n));
    }
    return {};
}

// Whether a JPEG's data run to its end marker. A JPEG cut short decodes without an error into
// a picture grey below the cut, so the cut is found here: the segments before the first scan
// are walked by their lengths (a thumbnail inside them holds end markers of its own), and after
// it the end marker must come; inside the scans 0xFF is always followed by 0x00 or a restart
// marker. Data that are not laid out as a JPEG are left to the decoder to judge.
bool JpegReachesItsEnd(const QByteArray& bytes) {
    const auto at = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const qsizetype size = bytes.size();
    qsizetype i = 2;
    while (i + 1 < size) {
        if (at(i) != 0xFF)
            return true; // not a marker where one belongs: not for this check to say
        const unsigned char marker = at(i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        if (i + 3 >= size)
            return false;
        const qsizetype length = at(i + 2) << 8 | at(i + 3);
        if (marker == 0xDA) {
            for (qsizetype k = i + 2 + length; k + 1 < size; ++k)
                if (at(k) == 0xFF && at(k + 1) == 0xD9)
                    return true;
            return false;
        }
        i += 2 + length;
    }
    return false;
}

// Whether a GIF holds the whole of its first picture. A GIF cut short decodes into the rows
// that arrived; the blocks are walked by their sizes up to the end of the first picture's data.
// Later frames of an animation are not looked at, nor is the trailer (which some programs leave
// out of whole files).
bool GifReachesItsEnd(const QByteArray& bytes) {
    const auto at = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const qsizetype size = bytes.size();
    // Skips the data sub-blocks at i; the position after their terminator, or -1 at the end.
    const auto skipBlocks = [&](qsizetype i) -> qsizetype {
        while (i < size) {
            if (at(i) == 0)
                return i + 1;
            i += 1 + at(i);
        }
        return -1;
    };
    const auto colourTable = [&at](qsizetype flagsAt) -> qsizetype {
        return (at(flagsAt) & 0x80) ? 3 * (qsizetype{2} << (at(flagsAt) & 0x07)) : 0;
    };
    if (size < 13)
        return false;
    qsizetype i = 13 + colourTable(10);
    while (i < size) {
        switch (at(i)) {
        case 0x21: // an extension: its label, then sub-blocks
            i = i + 2 <= size ? skipBlocks(i + 2) : -1;
            break;
        case 0x2C: // the picture: its descriptor, colours, code size, then its data
            if (i + 10 > size)
                return false;
            i += 10 + colourTable(i + 9) + 1;
            return i <= size && skipBlocks(i) >= 0;
        case 0x3B: // the trailer before any picture
            return true;
        default:
            return true; // not laid out as a GIF: not for this check to say
        }
        if (i < 0)
            return false;
    }
    return false;
}

bool IsGif(const QByteArray& bytes) {
    return bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a");
}

bool IsJpeg(const QByteArray& bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 &&
           static_cast<unsigned char>(bytes[2]) == 0xFF;
}

// Whether a BMP this decoder knows is shorter than its rows (the last row's padding may be
// missing).
bool BmpEndsEarly(const QByteArray& bytes) {
    const std::optional<BmpLayout> bmp = ReadBmpLayout(bytes);
    if (!bmp)
        return false;
    const std::uint64_t bits = std::uint64_t(bmp->Width) * std::uint64_t(bmp->BitsPerPixel);
    const std::uint64_t needed =
        bmp->PixelsAt + (bits + 31) / 32 * 4 * std::uint64_t(bmp->Height - 1) + (bits + 7) / 8;
    return static_cast<std::uint64_t>(bytes.size()) < needed;
}

bool LargerThan(QSize stored, QSize largest) {
    return stored.isValid() && largest.isValid() &&
           (stored.width() > largest.width() || stored.height() > largest.height());
}

// At least one pixel each way, for a long thin strip.
QSize Fitted(QSize stored, QSize largest) {
    return stored.scaled(largest, Qt::KeepAspectRatio).expandedTo({1, 1});
}

} // namespace

LoadedPicture LoadPicture(FileSystem& fso, const std::string& path, QSize largest) {
    auto stream = fso.OpenRead(path);
    if (!stream)
        return {{}, stream.error().Describe()};
    QByteArray bytes;
    if (FsStatus read = ReadInto(bytes, **stream, kHeadBytes, path); !read)
        return {{}, read.error().Describe()};

    // A BMP larger than the screen is decoded from the file as it is read, row by row.
    if (const std::optional<BmpLayout> bmp = ReadBmpLayout(bytes);
        bmp && LargerThan({bmp->Width, bmp->Height}, largest)) {
        ScaledBmp scaled =
            DecodeScaledBmp(*bmp, bytes, **stream, Fitted({bmp->Width, bmp->Height}, largest));
        if (scaled.Image.isNull())
            return {{}, "it could not be decoded (" + scaled.Problem + ")"};
        return {std::move(scaled.Image), {}};
    }

    if (auto size = fso.FileSize(path); size && *size <= kLargestFile)
        bytes.reserve(static_cast<qsizetype>(*size));
    if (FsStatus read = ReadInto(bytes, **stream, kLargestFile + 1, path); !read)
        return {{}, read.error().Describe()};
    // Cut pictures decode without an error, grey or black below the cut: they are told instead.
    if ((IsJpeg(bytes) && !JpegReachesItsEnd(bytes)) ||
        (IsGif(bytes) && !GifReachesItsEnd(bytes)) || BmpEndsEarly(bytes))
        return {{}, std::string("it could not be decoded (") + kEndsEarly + ")"};

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The name says nothing reliable (paint.bmp.old), so the content decides the format.
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize stored = reader.size();
    if (LargerThan(stored, largest))
        reader.setScaledSize(Fitted(stored, largest));

    QImage image = reader.read();
    if (image.isNull())
        return {{},
                reader.error() == QImageReader::UnsupportedFormatError
                    ? std::string("it is not a picture Korvane can read")
                    : "it could not be decoded (" + reader.errorString().toStdString() + ")"};
    return {std::move(image), {}};
}

} // namespace korvane::ui
