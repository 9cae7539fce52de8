/*
 * Decodes an uncompressed BMP into a smaller picture while reading it only once, front to back.
 * ReadBmpLayout reads the headers and palette from the bytes already at hand. DecodeScaledBmp must
 * then be given that layout and the same head bytes. FileBytes serves the file's bytes from head
 * first, then from the stream. Each stored row is turned into colours by AddRow, through the
 * palette or the Channel masks. RowSums adds those colours up per output column and writes their
 * means into the picture whenever the stored rows move on to the next output row.
 */
#include "ScaledBmp.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace korvane::ui {

namespace {

// Kinds of BMP pixels (the header's compression field).
constexpr std::uint32_t kUncompressed = 0;
// The compression value of a BMP whose 16- or 32-bit pixels are split by three colour masks stored
// after the 40-byte header.
constexpr std::uint32_t kColourMasks = 3;
// Beyond this a BMP is something else; the sizes also keep every product below in 64 bits.
constexpr std::int64_t kLargestSide = 1 << 20;

// Little-endian, low byte first. The callers check head's size before reading at an offset.
std::uint32_t U16(const QByteArray& b, qsizetype at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

// Bytes 36 00 00 00 give 0x36 | 0 << 16 = 54.
std::uint32_t U32(const QByteArray& b, qsizetype at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}

// The file's bytes from its start: first those already read, then the rest of the stream.
class FileBytes {
public:
    // Keeps references, so head and the stream must outlive the reader. at_ counts bytes from the
    // start of the file, whichever of the two served them.
    FileBytes(const QByteArray& head, InputStream& rest) : head_(head), rest_(rest) {}

    // Fills out with n bytes; false at the end of the file or on a read error (ReadError()).
    bool Read(char* out, std::size_t n) {
        // Head bytes are used up before the stream is touched. A short read from the stream only
        // loops again for the rest.
        while (n > 0) {
            if (at_ < static_cast<std::uint64_t>(head_.size())) {
                const std::size_t take =
                    std::min<std::uint64_t>(n, static_cast<std::uint64_t>(head_.size()) - at_);
                std::memcpy(out, head_.constData() + at_, take);
                at_ += take;
                out += take;
                n -= take;
                continue;
            }
            // Zero means the file ended and a negative count means an error. The flag keeps that
            // difference for the message.
            const std::ptrdiff_t got = rest_.Read(out, n);
            if (got <= 0) {
                readError_ = got < 0;
                return false;
            }
            at_ += static_cast<std::uint64_t>(got);
            out += got;
            n -= static_cast<std::size_t>(got);
        }
        return true;
    }

    // Discards bytes in 16 KB pieces until the offset is reached. When at_ is already at or past
    // the offset, nothing is read. For a pixel offset of 54 inside a 64 KB head, one Read copies
    // 54 head bytes.
    bool SkipTo(std::uint64_t offset) {
        char scrap[16 * 1024];
        while (at_ < offset)
            if (!Read(scrap, std::min<std::uint64_t>(sizeof scrap, offset - at_)))
                return false;
        return true;
    }

    bool ReadError() const { return readError_; }

private:
    const QByteArray& head_;
    InputStream& rest_;
    std::uint64_t at_ = 0;
    bool readError_ = false;
};

// One colour channel of a masked pixel, widened to 0..255.
struct Channel {
    // For mask 0x03E0 the shift is 5 and Largest is 31. A field of 16 then gives 16 * 255 / 31 =
    // 131, and 31 gives 255. A zero mask makes the channel always 0.
    explicit Channel(std::uint32_t mask)
        : Mask(mask), Shift(mask ? std::countr_zero(mask) : 0), Largest(mask >> Shift) {}
    std::uint32_t operator()(std::uint32_t pixel) const {
        return Largest == 0 ? 0 : ((pixel & Mask) >> Shift) * 255 / Largest;
    }
    std::uint32_t Mask;
    int Shift;
    std::uint32_t Largest;
};

// The sums of the pixels that fall into one row of the output, per output column.
class RowSums {
public:
    // Source column x goes to output column x * width / layout.Width. With 10 source columns and 4
    // output columns, x 0–2 go to column 0, 3–4 to 1, 5–7 to 2 and 8–9 to 3. covered_ is then 3,
    // 2, 3, 2.
    RowSums(const BmpLayout& layout, int width) : sums_(static_cast<std::size_t>(width) * 3) {
        columnOf_.resize(static_cast<std::size_t>(layout.Width));
        covered_.assign(static_cast<std::size_t>(width), 0);
        for (int x = 0; x < layout.Width; ++x) {
            const int column = static_cast<int>(std::int64_t{x} * width / layout.Width);
            columnOf_[static_cast<std::size_t>(x)] = column;
            ++covered_[static_cast<std::size_t>(column)];
        }
    }

    void Add(int x, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        std::uint64_t* sum =
            &sums_[static_cast<std::size_t>(columnOf_[static_cast<std::size_t>(x)]) * 3];
        sum[0] += r;
        sum[1] += g;
        sum[2] += b;
    }
    // Counts the stored rows added since the last Flush; the mean divides by it.
    void RowDone() { ++rows_; }

    // Writes the means into line and starts again.
    void Flush(QRgb* line) {
        // Each mean is rounded to nearest. Three columns by two rows is n = 6, and a red sum of
        // 1000 gives (1000 + 3) / 6 = 167. A column with no pixels becomes black.
        const std::size_t columns = covered_.size();
        for (std::size_t column = 0; column < columns; ++column) {
            const std::uint64_t n = std::uint64_t{covered_[column]} * rows_;
            const std::uint64_t* sum = &sums_[column * 3];
            line[column] = n == 0 ? qRgb(0, 0, 0)
                                  : qRgb(static_cast<int>((sum[0] + n / 2) / n),
                                         static_cast<int>((sum[1] + n / 2) / n),
                                         static_cast<int>((sum[2] + n / 2) / n));
        }
        // Cleared so the next output row's sums start from zero.
        std::fill(sums_.begin(), sums_.end(), 0);
        rows_ = 0;
    }

private:
    std::vector<int> columnOf_;
    std::vector<std::uint32_t> covered_;
    std::vector<std::uint64_t> sums_;
    std::uint32_t rows_ = 0;
};

// Adds the pixels of one stored row to the sums.
void AddRow(const BmpLayout& layout, const unsigned char* row, RowSums& sums,
            const Channel (&channels)[3]) {
    const int width = layout.Width;
    switch (layout.BitsPerPixel) {
    case 1:
    case 4:
    case 8: {
        const int bits = layout.BitsPerPixel;
        const int perByte = 8 / bits;
        const unsigned mask = (1u << bits) - 1;
        const qsizetype colours = layout.Palette.size();
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel sits in the byte's high bits. At 4 bits, x = 3 is in byte 1 with
            // shift (2 - 1 - 1) * 4 = 0, the low nibble.
            const unsigned index =
                (row[x / perByte] >> ((perByte - 1 - x % perByte) * bits)) & mask;
            // A palette may hold fewer colours than the bits can index; larger indexes draw black.
            const QRgb colour = static_cast<qsizetype>(index) < colours
                                    ? layout.Palette[static_cast<qsizetype>(index)]
                                    : qRgb(0, 0, 0);
            sums.Add(x, static_cast<std::uint32_t>(qRed(colour)),
                     static_cast<std::uint32_t>(qGreen(colour)),
                     static_cast<std::uint32_t>(qBlue(colour)));
        }
        break;
    }
    case 16:
        for (int x = 0; x < width; ++x) {
            // Two bytes, low first, before the masks pick the channels apart.
            const std::uint32_t pixel = row[2 * x] | std::uint32_t{row[2 * x + 1]} << 8;
            sums.Add(x, channels[0](pixel), channels[1](pixel), channels[2](pixel));
        }
        break;
    case 24:
        // Stored blue, green, red, so the sums get them reversed.
        for (int x = 0; x < width; ++x, row += 3)
            sums.Add(x, row[2], row[1], row[0]);
        break;
    case 32:
        for (int x = 0; x < width; ++x, row += 4) {
            const std::uint32_t pixel = row[0] | std::uint32_t{row[1]} << 8 |
                                        std::uint32_t{row[2]} << 16 | std::uint32_t{row[3]} << 24;
            sums.Add(x, channels[0](pixel), channels[1](pixel), channels[2](pixel));
        }
        break;
    default:
        break;
    }
}

} // namespace

std::optional<BmpLayout> ReadBmpLayout(const QByteArray& head) {
    // 26 bytes is the 14-byte file header plus the smallest, 12-byte, picture header.
    if (head.size() < 26 || head[0] != 'B' || head[1] != 'M')
        return std::nullopt;
    const std::uint32_t headerSize = U32(head, 14);
    BmpLayout layout;
    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, compression = kUncompressed, colours = 0;
    qsizetype paletteEntry = 4;
    if (headerSize == 12) { // the oldest header: 16-bit sizes, three-byte palette entries
        width = U16(head, 18);
        // Read as signed, because a negative height marks rows stored from the top.
        height = static_cast<std::int16_t>(U16(head, 20));
        planes = U16(head, 22);
        layout.BitsPerPixel = static_cast<int>(U16(head, 24));
        paletteEntry = 3;
    } else if (headerSize >= 40 && headerSize <= 124 && head.size() >= 14 + 40) {
        width = static_cast<std::int32_t>(U32(head, 18));
        height = static_cast<std::int32_t>(U32(head, 22));
        planes = U16(head, 26);
        layout.BitsPerPixel = static_cast<int>(U16(head, 28));
        compression = U32(head, 30);
        // The number of palette colours used; zero means all that the bits allow.
        colours = U32(head, 46);
    } else {
        return std::nullopt;
    }
    const int bits = layout.BitsPerPixel;
    if (planes != 1 ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return std::nullopt;
    if (width <= 0 || width > kLargestSide || height == 0 || height > kLargestSide ||
        height < -kLargestSide)
        return std::nullopt;
    layout.Width = static_cast<int>(width);
    layout.Height = static_cast<int>(height < 0 ? -height : height);
    layout.TopDown = height < 0;

    qsizetype paletteAt = 14 + static_cast<qsizetype>(headerSize);
    if (compression == kUncompressed) {
        // Uncompressed 16-bit pixels are 5-5-5 and 32-bit ones are 8-8-8; the masks state that so
        // AddRow treats both kinds alike.
        if (bits == 16) {
            layout.Masks[0] = 0x7C00; // five bits each
            layout.Masks[1] = 0x03E0;
            layout.Masks[2] = 0x001F;
        } else if (bits == 32) {
            layout.Masks[0] = 0xFF0000;
            layout.Masks[1] = 0x00FF00;
            layout.Masks[2] = 0x0000FF;
        }
    } else if (compression == kColourMasks && (bits == 16 || bits == 32) &&
               head.size() >= 14 + 40 + 12) {
        // After a 40-byte header the masks follow it; the larger headers hold them in the same
        // place.
        for (int c = 0; c < 3; ++c)
            layout.Masks[c] = U32(head, 14 + 40 + 4 * c);
        if (headerSize == 40)
            paletteAt += 12;
    } else {
        return std::nullopt;
    }

    if (bits <= 8) {
        // An 8-bit file naming 16 colours reads 16 entries, so head must reach paletteAt + 16 * 4.
        // A count above 1 << bits is cut to it.
        const qsizetype count =
            colours == 0 ? (qsizetype{1} << bits) : std::min<qsizetype>(colours, 1 << bits);
        if (head.size() < paletteAt + count * paletteEntry)
            return std::nullopt;
        for (qsizetype i = 0; i < count; ++i) {
            const qsizetype at = paletteAt + i * paletteEntry;
            // Entries are stored blue, green, red.
            layout.Palette.push_back(qRgb(static_cast<unsigned char>(head[at + 2]),
                                          static_cast<unsigned char>(head[at + 1]),
                                          static_cast<unsigned char>(head[at])));
        }
    }
    layout.PixelsAt = U32(head, 10);
    // The pixels may not start inside the headers.
    if (layout.PixelsAt < 14 + std::uint64_t{headerSize})
        return std::nullopt;
    return layout;
}

ScaledBmp DecodeScaledBmp(const BmpLayout& layout, const QByteArray& head, InputStream& rest,
                          QSize size) {
    // Clamping only ever shrinks: a request larger than the picture gives its own size, and zero
    // gives 1.
    const int width = std::clamp(size.width(), 1, layout.Width);
    const int height = std::clamp(size.height(), 1, layout.Height);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {{}, "there is not enough memory to show it"};

    FileBytes bytes(head, rest);
    // Tells a read error from a file that ends early, through the flag FileBytes kept.
    const auto ended = [&bytes]() -> ScaledBmp {
        return {{},
                bytes.ReadError() ? "the system reported a read error"
                                  : "the file ends before the picture does"};
    };
    if (!bytes.SkipTo(layout.PixelsAt))
        return ended();

    // Rows are stored padded to four bytes; the last row's padding may be missing.
    const std::size_t used =
        static_cast<std::size_t>((std::int64_t{layout.Width} * layout.BitsPerPixel + 7) / 8);
    const std::size_t stride =
        static_cast<std::size_t>((std::int64_t{layout.Width} * layout.BitsPerPixel + 31) / 32 * 4);
    std::vector<unsigned char> row(stride);
    const Channel channels[3] = {Channel(layout.Masks[0]), Channel(layout.Masks[1]),
                                 Channel(layout.Masks[2])};
    RowSums sums(layout, width);
    int outputRow = -1;
    // Rows come in file order. Bottom-up files map stored row 0 to the bottom. Either way the rows
    // of one output row come in one unbroken run, so a row's sums are complete once the target
    // changes. With 8 rows into 3, fromTop 0–2 go to output row 0, 3–5 to row 1 and 6–7 to row 2.
    for (int stored = 0; stored < layout.Height; ++stored) {
        const bool last = stored + 1 == layout.Height;
        if (!bytes.Read(reinterpret_cast<char*>(row.data()), last ? used : stride))
            return ended();
        const int fromTop = layout.TopDown ? stored : layout.Height - 1 - stored;
        const int target = static_cast<int>(std::int64_t{fromTop} * height / layout.Height);
        if (target != outputRow) {
            // The first row has no earlier output row to write.
            if (outputRow >= 0)
                sums.Flush(reinterpret_cast<QRgb*>(image.scanLine(outputRow)));
            outputRow = target;
        }
        AddRow(layout, row.data(), sums, channels);
        sums.RowDone();
    }
    // Writes the last output row. outputRow is set here because Height is at least 1.
    sums.Flush(reinterpret_cast<QRgb*>(image.scanLine(outputRow)));
    return {std::move(image), {}};
}

} // namespace korvane::ui
