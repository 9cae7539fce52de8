#include "TextFileBytes.h"

#include "TextEncoding.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace korvane::generator {
namespace {

// The code points of UTF-8 text. The generator's own texts are valid UTF-8; anything else
// is a bug in its tables and stops the run.
std::vector<char32_t> CodePoints(std::string_view utf8) {
    if (!IsValidUtf8(utf8)) {
        throw std::invalid_argument("generated text is not UTF-8");
    }
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        out.push_back(NextCodePoint(utf8, i));
    }
    return out;
}

std::string WithLineEnds(std::string_view text, LineEnd lineEnd) {
    if (lineEnd == LineEnd::Lf) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') {
            out += lineEnd == LineEnd::CrLf ? "\r\n" : "\r";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Utf16Le(std::string_view utf8) {
    std::string out = "\xFF\xFE";
    auto put = [&out](char32_t unit) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>((unit >> 8) & 0xFF);
    };
    for (char32_t cp : CodePoints(utf8)) {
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
        const int byte = Cp1252ByteOf(cp);
        if (byte < 0) {
            throw std::invalid_argument("character U+" + std::to_string(cp) +
                                        " has no Windows-1252 byte");
        }
        out += static_cast<char>(byte);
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
        return "\xEF\xBB\xBF" + text;
    case TextEncoding::Utf16LeBom:
        return Utf16Le(text);
    }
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
            if (next >= 0x80 && next <= 0x9E && next != 0x97) {
                out[i + 1] = static_cast<char>(next + 0x20);
            }
            ++i;
        }
    }
    return out;
}

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

} // namespace korvane::generator
