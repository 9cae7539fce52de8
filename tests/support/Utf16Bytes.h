#pragma once
// UTF-16 text as the bytes of a file, with its byte-order mark: what newer editors save an
// aircraft.cfg as.

#include <string>

namespace korvane::test {

inline std::string Utf16(const std::u16string& text, bool littleEndian) {
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t unit : text) {
        const char hi = static_cast<char>(unit >> 8);
        const char lo = static_cast<char>(unit & 0xFF);
        bytes += littleEndian ? lo : hi;
        bytes += littleEndian ? hi : lo;
    }
    return bytes;
}

} // namespace korvane::test
