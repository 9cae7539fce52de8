#pragma once
// A BMP decoded straight from its file into a picture no larger than asked, a row at a time:
// a 10,000 x 8,000 photo scanned to BMP never sits in memory whole, neither as file bytes nor as
// pixels (Qt's own reader decodes every pixel first and refuses pictures over 256 MB).
//
// Uncompressed BMPs only (1, 4, 8, 16, 24 and 32 bits a pixel, with or without colour masks):
// the compressed kinds are rare and small, and Qt reads them.

#include "FileSystem.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <optional>
#include <string>

namespace korvane::ui {

// What the headers of a BMP say about its pixels.
struct BmpLayout {
    int Width = 0;
    int Height = 0;       // rows, always positive
    bool TopDown = false; // rows stored from the top (a negative height in the file)
    int BitsPerPixel = 0;
    std::uint32_t Masks[3] = {}; // red, green, blue of 16 and 32 bits a pixel
    QList<QRgb> Palette;         // 1, 4 and 8 bits a pixel
    std::uint64_t PixelsAt = 0;  // offset of the first row in the file
};

// The layout of the BMP whose file starts with head, when it is one this decoder reads; nothing
// for any other file (which then goes to Qt's reader). head must hold the headers and palette;
// the first 64 KB of the file always do.
std::optional<BmpLayout> ReadBmpLayout(const QByteArray& head);

struct ScaledBmp {
    QImage Image;        // null when the file could not be decoded
    std::string Problem; // why not, in words
};

// Decodes the picture at size (at most its own size each way), every output pixel the mean of
// the pixels it covers. head is what was read of the file so far, from its start; rest gives
// the bytes after it.
ScaledBmp DecodeScaledBmp(const BmpLayout& layout, const QByteArray& head, InputStream& rest,
                          QSize size);

} // namespace korvane::ui
