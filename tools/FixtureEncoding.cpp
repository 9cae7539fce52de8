/*
 * Turns UTF-8 text into the byte form of a chosen encoding: line feeds are first rewritten to the
 * requested line end, then the text is emitted as Windows-1252, UTF-8 with or without a byte order
 * mark, or UTF-16LE with a byte order mark. Conversions that need code points decode through one
 * shared UTF-8 decoder, which throws on a bad lead byte or a cut-off sequence. The file also
 * lowercases ASCII and Latin-1 capitals in UTF-8 text for uniqueness comparisons, and moves paths
 * to and from UTF-8 strings.
 */
#include "FixtureEncoding.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace korvane::fixture {
namespace {

// The code points of Windows-1252 bytes 80h to 9Fh; 0 where the byte is unassigned.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code points of UTF-8 text. The generator's own texts are valid UTF-8; anything else
// is a bug in its tables and stops the run.
std::vector<char32_t> CodePoints(std::string_view utf8) {
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07;
            extra = 3;
        } else {
            throw std::invalid_argument("fixture text is not UTF-8");
        }
        // The last continuation byte must lie inside the string; a sequence cut off at the end
        // throws instead of reading past it.
        if (i + static_cast<std::size_t>(extra) >= utf8.size()) {
            throw std::invalid_argument("fixture text ends inside a UTF-8 sequence");
        }
        for (int k = 1; k <= extra; ++k) {
            // Each continuation byte adds its low six bits: C3 A9 gives 03 from the lead, then (03
            // << 6) | 29 = E9.
            cp = (cp << 6) |
                 (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        out.push_back(cp);
        i += 1 + static_cast<std::size_t>(extra);
    }
    return out;
}

std::string WithLineEnds(std::string_view text, LineEnd lineEnd) {
    if (lineEnd == LineEnd::Lf) {
        return std::string(text);
    }
    std::string out;
    // One extra byte per 16 is reserved as a guess for the CR bytes that get added.
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') {
            // Any line end other than CrLf writes a lone CR.
            out += lineEnd == LineEnd::CrLf ? "\r\n" : "\r";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Utf16Le(std::string_view utf8) {
    // The FF FE byte order mark comes first, then each 16-bit unit low byte first.
    std::string out = "\xFF\xFE";
    auto put = [&out](char32_t unit) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>((unit >> 8) & 0xFF);
    };
    for (char32_t cp : CodePoints(utf8)) {
        // Code points above the 16-bit range become surrogate pairs: U+1F600 minus 10000h is F600,
        // giving D800 + 3D = D83D and DC00 + 200 = DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            put(0xD800 + (cp >> 10));
            put(0xDC00 + (cp & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

} // namespace

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char32_t cp : CodePoints(utf8)) {
        // ASCII and A0h to FFh keep the same byte value in Windows-1252.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        bool found = false;
        for (std::size_t b = 0; b < kCp1252High.size(); ++b) {
            // The byte is 80h plus the table index, so U+20AC at index 0 gives 80h; the zero check
            // keeps unassigned slots from matching.
            if (kCp1252High[b] == cp && cp != 0) {
                out += static_cast<char>(0x80 + b);
                found = true;
                break;
            }
        }
        if (!found) {
            throw std::invalid_argument("character U+" + std::to_string(cp) +
                                        " has no Windows-1252 byte");
        }
    }
    return out;
}

std::string EncodeText(std::string_view utf8, TextEncoding encoding, LineEnd lineEnd) {
    const std::string text = WithLineEnds(utf8, lineEnd);
    switch (encoding) {
    case TextEncoding::Cp1252:
        return Utf8ToCp1252(text);
    case TextEncoding::Utf8:
        return text;
    case TextEncoding::Utf8Bom:
        // The UTF-8 byte order mark is put in front of the text whose line ends are already
        // rewritten.
        return "\xEF\xBB\xBF" + text;
    case TextEncoding::Utf16LeBom:
        return Utf16Le(text);
    }
    // Reached only when the encoding matches none of the cases; the text is then left as UTF-8.
    return text;
}

std::string FoldForUniqueness(std::string_view utf8) {
    std::string out(utf8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00C0..U+00DE (except U+00D7, the multiplication sign) are capitals of
            // U+00E0..U+00FE; in UTF-8 their second byte is 80h..9Eh.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            // Ä is C3 84 and becomes C3 A4, which is ä.
            if (next >= 0x80 && next <= 0x9E && next != 0x97) {
                out[i + 1] = static_cast<char>(next + 0x20);
            }
            // Skips the second byte so that it is not looked at again as a lead byte.
            ++i;
        }
    }
    return out;
}

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    // Building from u8string makes the bytes count as UTF-8 whatever the locale is.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    // The generic form uses forward slashes as separators.
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

} // namespace korvane::fixture
