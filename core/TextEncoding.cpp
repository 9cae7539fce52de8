/*
 * Converts text between UTF-8 and Windows-1252 and checks UTF-8. Utf8SequenceLength is the one
 * test of well-formedness: NextCodePoint decodes through it and IsValidUtf8 scans with it.
 * Windows-1252 bytes 80h–9Fh go through the 32-entry table, and A0h–FFh equal their code points,
 * in both directions. Neither conversion fails: a malformed UTF-8 byte decodes to U+FFFD, and a
 * character without a Windows-1252 byte becomes '?'.
 */
#include "TextEncoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace korvane {

namespace {

// Windows-1252 bytes 80h to 9Fh. The five bytes that Windows-1252 leaves undefined (81h, 8Dh,
// 8Fh, 90h, 9Dh) map to the C1 control of the same number, as Windows itself converts them, so
// that every byte survives a round trip.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

} // namespace

// The byte count follows the range: one byte under 80h, two under 800h, three under 10000h and
// four otherwise, with each trailing byte holding six bits under 80h. U+20AC gives E2h 82h ACh.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80)
        return 1;
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    // C0h and C1h are left out because they could only start overlong forms of ASCII.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        // After E0h the second byte must be A0h or more, which rules out overlong forms below
        // U+0800; after EDh it must be at most 9Fh, which rules out the surrogates.
        if (b0 == 0xE0)
            lo = 0xA0;
        else if (b0 == 0xED)
            hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        // F0h needs 90h or more to rule out overlong forms below U+10000, and F4h allows at most
        // 8Fh to keep values at or under U+10FFFF.
        if (b0 == 0xF0)
            lo = 0x90;
        else if (b0 == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of s counts as malformed.
    if (s.size() - i < len)
        return 0;
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if (b1 < lo || b1 > hi)
        return 0;
    for (std::size_t k = 2; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (b < 0x80 || b > 0xBF)
            return 0;
    }
    return len;
}

char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const std::size_t len = Utf8SequenceLength(s, i);
    const auto b0 = static_cast<unsigned char>(s[i]);
    switch (len) {
    case 1:
        ++i;
        return b0;
    case 2: {
        // The masks undo AppendUtf8's layout: C3h A9h gives ((C3h & 1Fh) << 6) | (A9h & 3Fh) =
        // E9h, which is é.
        char32_t cp = ((b0 & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
        i += 2;
        return cp;
    }
    case 3: {
        char32_t cp = ((b0 & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                      (static_cast<unsigned char>(s[i + 2]) & 0x3F);
        i += 3;
        return cp;
    }
    case 4: {
        char32_t cp = ((b0 & 0x07) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 12) |
                      ((static_cast<unsigned char>(s[i + 2]) & 0x3F) << 6) |
                      (static_cast<unsigned char>(s[i + 3]) & 0x3F);
        i += 4;
        return cp;
    }
    default:
        // A malformed byte is consumed alone, so a caller looping on i always advances.
        ++i;
        return kReplacementCharacter;
    }
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    AppendCp1252ToUtf8(out, bytes);
    return out;
}

void AppendCp1252ToUtf8(std::string& out, std::string_view bytes) {
    out.reserve(out.size() + bytes.size() + bytes.size() / 4);
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Runs of plain ASCII, the bulk of any line, are copied whole.
        std::size_t run = i;
        while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80)
            ++run;
        out.append(bytes.data() + i, run - i);
        if (run == bytes.size())
            break;
        const auto b = static_cast<unsigned char>(bytes[run]);
        // Bytes 80h–9Fh go through the table at index b − 80h; E9h instead stays U+00E9 and is
        // written as C3h A9h.
        AppendUtf8(out, b < 0xA0 ? kCp1252High[b - 0x80] : b);
        i = run + 1;
    }
}

// U+20AC is found at index 0 of the table and gives 80h; U+0080 lies in neither range and is not
// in the table, so it gives −1.
int Cp1252ByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (std::size_t k = 0; k < kCp1252High.size(); ++k)
        if (kCp1252High[k] == cp)
            return static_cast<int>(0x80 + k);
    return -1;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        // NextCodePoint moves i, so the loop has no increment of its own; the U+FFFD of a
        // malformed byte has no Windows-1252 byte and becomes '?'.
        const int byte = Cp1252ByteOf(NextCodePoint(utf8, i));
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        // Plain ASCII is by far the most common content: check eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            // memcpy reads the eight bytes whatever their alignment; the mask tests the top bit of
            // each byte, and any set bit falls back to the byte-by-byte checks.
            std::memcpy(&word, bytes.data() + i, 8);
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t len = Utf8SequenceLength(bytes, i);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

} // namespace korvane
