#include "PictureLoader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <cstdint>

namespace korvane::ui {

namespace {

// No picture file of an aircraft comes near this; a bigger file is something else.
constexpr std::uint64_t kLargestFile = std::uint64_t{512} * 1024 * 1024;

FsResult<QByteArray> ReadBytes(FileSystem& fso, const std::string& path) {
    auto stream = fso.OpenRead(path);
    if (!stream)
        return stream.error();
    QByteArray bytes;
    if (auto size = fso.FileSize(path); size && *size <= kLargestFile)
        bytes.reserve(static_cast<qsizetype>(*size));
    char chunk[64 * 1024];
    for (;;) {
        const std::ptrdiff_t n = (*stream)->Read(chunk, sizeof chunk);
        if (n < 0)
            return FsError{"read the file", path, "the system reported a read error"};
        if (n == 0)
            break;
        if (static_cast<std::uint64_t>(bytes.size()) + static_cast<std::uint64_t>(n) > kLargestFile)
            return FsError{"read the file", path, "the file is too large to be a picture"};
        bytes.append(chunk, static_cast<qsizetype>(n));
    }
    return bytes;
}

} // namespace

LoadedPicture LoadPicture(FileSystem& fso, const std::string& path, QSize largest) {
    auto bytes = ReadBytes(fso, path);
    if (!bytes)
        return {{}, bytes.error().Describe()};

    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    // The name says nothing reliable (paint.bmp.old), so the content decides the format.
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize stored = reader.size();
    if (stored.isValid() && largest.isValid() &&
        (stored.width() > largest.width() || stored.height() > largest.height()))
        // At least one pixel each way, for a long thin strip.
        reader.setScaledSize(stored.scaled(largest, Qt::KeepAspectRatio).expandedTo({1, 1}));

    QImage image = reader.read();
    if (image.isNull())
        return {{},
                reader.error() == QImageReader::UnsupportedFormatError
                    ? std::string("it is not a picture Korvane can read")
                    : "it could not be decoded (" + reader.errorString().toStdString() + ")"};
    return {std::move(image), {}};
}

} // namespace korvane::ui
