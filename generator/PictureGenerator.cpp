#include "PictureGenerator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace korvane::generator {
namespace {

struct Rgb {
    std::uint8_t R, G, B;
};

// Palette layout shared by both formats: 64 sky shades, 16 ground shades, 16 greys, then 32
// paint colours for the aircraft.
constexpr int kSkyFirst = 0;
constexpr int kGroundFirst = 64;
constexpr int kGreyFirst = 80;
constexpr int kPaintFirst = 96;
constexpr int kPaletteSize = 128;

std::array<Rgb, kPaletteSize> MakePalette() {
    std::array<Rgb, kPaletteSize> p{};
    auto mix = [](int a, int b, int i, int n) {
        return static_cast<std::uint8_t>(a + (b - a) * i / n);
    };
    for (int i = 0; i < 64; ++i) {
        p[kSkyFirst + i] = {mix(48, 216, i, 63), mix(96, 232, i, 63), mix(192, 255, i, 63)};
    }
    for (int i = 0; i < 16; ++i) {
        p[kGroundFirst + i] = {mix(60, 120, i, 15), mix(110, 160, i, 15), mix(40, 70, i, 15)};
        p[kGreyFirst + i] = {mix(32, 248, i, 15), mix(32, 248, i, 15), mix(32, 248, i, 15)};
    }
    constexpr std::array<Rgb, 32> paints = {{
        {240, 240, 240}, {200, 30, 30},   {30, 60, 160},   {250, 200, 0},   {20, 130, 60},
        {250, 120, 20},  {120, 40, 140},  {90, 90, 90},    {180, 180, 190}, {0, 150, 170},
        {150, 20, 40},   {230, 230, 200}, {20, 20, 20},    {200, 100, 150}, {100, 160, 230},
        {140, 100, 50},  {255, 255, 255}, {220, 0, 0},     {0, 0, 140},     {255, 220, 60},
        {0, 100, 40},    {255, 140, 0},   {90, 0, 110},    {60, 60, 60},    {210, 210, 220},
        {0, 180, 200},   {120, 0, 20},    {250, 250, 220}, {0, 0, 0},       {240, 130, 180},
        {130, 190, 255}, {110, 70, 30},
    }};
    for (int i = 0; i < 32; ++i) {
        p[kPaintFirst + i] = paints[i];
    }
    return p;
}

struct Point {
    double X, Y; // fractions of the width and height
};

class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint8_t At(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)];
    }
    void Set(int x, int y, std::uint8_t index) {
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)] = index;
    }

    // Fills a polygon given in fractions of the picture size (even-odd rule, pixel centres).
    template <std::size_t N>
    void FillPolygon(const std::array<Point, N>& shape, std::uint8_t index) {
        for (int y = 0; y < height_; ++y) {
            const double py = (y + 0.5) / height_;
            for (int x = 0; x < width_; ++x) {
                const double px = (x + 0.5) / width_;
                bool inside = false;
                for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
                    const Point& a = shape[i];
                    const Point& b = shape[j];
                    if ((a.Y > py) != (b.Y > py) &&
                        px < (b.X - a.X) * (py - a.Y) / (b.Y - a.Y) + a.X) {
                        inside = !inside;
                    }
                }
                if (inside) {
                    Set(x, y, index);
                }
            }
        }
    }

    void FillRect(int x0, int y0, int x1, int y1, std::uint8_t index) {
        for (int y = y0; y < y1 && y < height_; ++y) {
            for (int x = x0; x < x1 && x < width_; ++x) {
                Set(x, y, index);
            }
        }
    }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

// Sky, ground, an aircraft in the variant's paint, and variant % 5 + 1 marks in the corner.
Canvas DrawScene(int width, int height, int variant) {
    if (width < 8 || height < 8) {
        throw std::invalid_argument("generated pictures are at least 8 x 8 pixels");
    }
    Canvas c(width, height);
    const int horizon = height * 82 / 100;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t shade =
            y < horizon ? static_cast<std::uint8_t>(kSkyFirst + y * 63 / horizon)
                        : static_cast<std::uint8_t>(kGroundFirst + (y * 7 + variant) % 16);
        c.FillRect(0, y, width, y + 1, shade);
    }
    const auto body = static_cast<std::uint8_t>(kPaintFirst + variant % 16);
    const auto stripe = static_cast<std::uint8_t>(kPaintFirst + 16 + (variant * 7 + 1) % 16);
    const auto outline = static_cast<std::uint8_t>(kGreyFirst + 3);
    const double lift = (variant % 3 - 1) * 0.06;
    auto at = [lift](double x, double y) { return Point{x, y + lift}; };
    c.FillPolygon(std::array{at(0.16, 0.50), at(0.84, 0.46), at(0.91, 0.505), at(0.84, 0.55),
                             at(0.16, 0.535)},
                  outline);
    c.FillPolygon(std::array{at(0.17, 0.505), at(0.84, 0.47), at(0.89, 0.505), at(0.84, 0.54),
                             at(0.17, 0.53)},
                  body);
    c.FillPolygon(std::array{at(0.43, 0.50), at(0.55, 0.50), at(0.47, 0.20), at(0.42, 0.20)}, body);
    c.FillPolygon(std::array{at(0.43, 0.53), at(0.55, 0.53), at(0.47, 0.84), at(0.42, 0.84)}, body);
    c.FillPolygon(std::array{at(0.17, 0.51), at(0.25, 0.51), at(0.20, 0.36), at(0.16, 0.36)},
                  stripe);
    c.FillPolygon(std::array{at(0.50, 0.50), at(0.82, 0.485), at(0.82, 0.505), at(0.50, 0.515)},
                  stripe);
    const int mark = std::max(2, width / 40);
    for (int i = 0; i <= variant % 5; ++i) {
        const int x = mark + i * mark * 2;
        c.FillRect(x, mark, x + mark, mark * 2, static_cast<std::uint8_t>(kPaintFirst + 1));
    }
    return c;
}

void PutU16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

} // namespace

std::string MakeBmp(int width, int height, int bitsPerPixel, int variant) {
    if (bitsPerPixel != 8 && bitsPerPixel != 24) {
        throw std::invalid_argument("generated bitmaps have 8 or 24 bits per pixel");
    }
    const Canvas c = DrawScene(width, height, variant);
    const auto palette = MakePalette();
    const std::uint32_t rowBytes =
        (static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitsPerPixel) / 8 + 3) &
        ~3U;
    const std::uint32_t paletteBytes = bitsPerPixel == 8 ? kPaletteSize * 4 : 0;
    const std::uint32_t dataOffset = 14 + 40 + paletteBytes;
    const std::uint32_t dataBytes = rowBytes * static_cast<std::uint32_t>(height);

    std::string out;
    out.reserve(dataOffset + dataBytes);
    // BITMAPFILEHEADER
    out += "BM";
    PutU32(out, dataOffset + dataBytes);
    PutU32(out, 0);
    PutU32(out, dataOffset);
    // BITMAPINFOHEADER
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(width));
    PutU32(out, static_cast<std::uint32_t>(height)); // positive: rows stored bottom-up
    PutU16(out, 1);
    PutU16(out, static_cast<unsigned>(bitsPerPixel));
    PutU32(out, 0); // BI_RGB
    PutU32(out, dataBytes);
    PutU32(out, 2835); // 72 dpi
    PutU32(out, 2835);
    PutU32(out, bitsPerPixel == 8 ? kPaletteSize : 0);
    PutU32(out, 0);
    if (bitsPerPixel == 8) {
        for (const Rgb& rgb : palette) {
            out += static_cast<char>(rgb.B);
            out += static_cast<char>(rgb.G);
            out += static_cast<char>(rgb.R);
            out += '\0';
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < width; ++x) {
            const std::uint8_t index = c.At(x, y);
            if (bitsPerPixel == 8) {
                out += static_cast<char>(index);
            } else {
                out += static_cast<char>(palette[index].B);
                out += static_cast<char>(palette[index].G);
                out += static_cast<char>(palette[index].R);
            }
        }
        out.append(rowStart + rowBytes - out.size(), '\0');
    }
    return out;
}

std::string MakeGif(int width, int height, int variant) {
    const Canvas c = DrawScene(width, height, variant);
    const auto palette = MakePalette();

    std::string out = "GIF89a";
    PutU16(out, static_cast<unsigned>(width));
    PutU16(out, static_cast<unsigned>(height));
    out += static_cast<char>(0xF6); // global colour table, 8-bit colour resolution, 2^(6+1) entries
    out += '\0';                    // background colour index
    out += '\0';                    // square pixels
    for (const Rgb& rgb : palette) {
        out += static_cast<char>(rgb.R);
        out += static_cast<char>(rgb.G);
        out += static_cast<char>(rgb.B);
    }
    out += ',';
    PutU16(out, 0);
    PutU16(out, 0);
    PutU16(out, static_cast<unsigned>(width));
    PutU16(out, static_cast<unsigned>(height));
    out += '\0'; // no local colour table, not interlaced

    // Minimum code size 7: pixel codes 0..127, clear 128, end 129, codes 8 bits wide. After a
    // clear, the decoder adds one table entry per code from the second code on and widens the
    // codes when entry 255 is made; a clear every 120 pixels keeps every code 8 bits wide and
    // byte-aligned.
    constexpr int kMinCodeSize = 7;
    constexpr char kClear = static_cast<char>(128);
    constexpr char kEnd = static_cast<char>(129);
    constexpr int kPixelsPerClear = 120;
    std::string codes;
    int sinceClear = kPixelsPerClear;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (sinceClear == kPixelsPerClear) {
                codes += kClear;
                sinceClear = 0;
            }
            codes += static_cast<char>(c.At(x, y));
            ++sinceClear;
        }
    }
    codes += kEnd;

    out += static_cast<char>(kMinCodeSize);
    for (std::size_t pos = 0; pos < codes.size(); pos += 255) {
        const std::size_t n = std::min<std::size_t>(255, codes.size() - pos);
        out += static_cast<char>(n);
        out.append(codes, pos, n);
    }
    out += '\0'; // block terminator
    out += ';';  // trailer
    return out;
}

} // namespace korvane::generator
