#include "ProgramIcon.h"

#include "Artwork.h"

#include <QBuffer>
#include <QPainter>
#include <QtEndian>

#include <cstdint>

namespace korvane::art {

namespace {

void PutU16(QByteArray& out, std::uint16_t v) {
    char bytes[2];
    qToLittleEndian(v, bytes);
    out.append(bytes, 2);
}

void PutU32(QByteArray& out, std::uint32_t v) {
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

// An icon bitmap: a BITMAPINFOHEADER whose height counts the colour rows and the mask rows,
// the colour rows bottom-up as BGRA, then the 1-bit transparency mask, bottom-up, each row
// padded to 4 bytes. The mask is still read by old programs that ignore the alpha channel.
QByteArray IconBitmap(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    const int maskStride = ((size + 31) / 32) * 4;
    QByteArray out;
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(size));
    PutU32(out, static_cast<std::uint32_t>(2 * size));
    PutU16(out, 1);  // planes
    PutU16(out, 32); // bits per pixel
    PutU32(out, 0);  // no compression
    PutU32(out, static_cast<std::uint32_t>(size * size * 4 + maskStride * size));
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            const QRgb c = line[x];
            const char bgra[4] = {static_cast<char>(qBlue(c)), static_cast<char>(qGreen(c)),
                                  static_cast<char>(qRed(c)), static_cast<char>(qAlpha(c))};
            out.append(bgra, 4);
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x)
            if (qAlpha(line[x]) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace

QList<int> ThemeIconSizes() {
    return {16, 22, 24, 32, 48, 64, 128, 256};
}

QList<int> WindowsIconSizes() {
    return {16, 20, 24, 32, 40, 48, 64, 256};
}

QImage ProgramIconImage(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintPicture(painter, Picture::Airliner, QRectF(0, 0, pixels, pixels));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray IcoFile(const QList<QImage>& images) {
    QList<QByteArray> payloads;
    for (const QImage& image : images) {
        if (image.isNull() || image.width() != image.height() || image.width() > 256)
            return {};
        payloads.append(image.width() == 256 ? PngBytes(image) : IconBitmap(image));
        if (payloads.last().isEmpty())
            return {};
    }
    QByteArray out;
    PutU16(out, 0); // reserved
    PutU16(out, 1); // an icon, not a cursor
    PutU16(out, static_cast<std::uint16_t>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        // A width or height of 256 is written as 0.
        const char side = static_cast<char>(images[i].width() & 0xFF);
        out.append(side);
        out.append(side);
        out.append('\0'); // no palette
        out.append('\0');
        PutU16(out, 1);  // planes
        PutU16(out, 32); // bits per pixel
        PutU32(out, static_cast<std::uint32_t>(payloads[i].size()));
        PutU32(out, offset);
        offset += static_cast<std::uint32_t>(payloads[i].size());
    }
    for (const QByteArray& payload : payloads)
        out.append(payload);
    return out;
}

} // namespace korvane::art
