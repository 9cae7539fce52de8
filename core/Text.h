#pragma once
// Text helpers: encodings of FS2000 files and of the catalog, fixed-width fields, and the
// case-blind comparisons that Windows users expect.
//
// Inside the program all text is UTF-8. The encodings themselves (UTF-8, Windows-1252) are
// TextEncoding.h's, included here for the many callers that need both.

#include "TextEncoding.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

inline constexpr const char* kCrLf = "\r\n";
// U+00B7 MIDDLE DOT, which marks the default aircraft in the lists.
inline constexpr const char* kMiddleDot = "\xC2\xB7";

// Number of characters (code points) of UTF-8 text.
std::size_t CharCount(std::string_view utf8);
// The first n characters of UTF-8 text.
std::string LeftChars(std::string_view utf8, std::size_t n);
// Cut or padded with spaces to exactly n characters, as a fixed-width field.
std::string FixedWidth(std::string_view utf8, std::size_t n);
// The same into out, reusing its capacity; the number of bytes taken from utf8 (those before
// the padding).
std::size_t AssignFixedWidth(std::string& out, std::string_view utf8, std::size_t n);
// Without trailing spaces.
std::string TrimRight(std::string_view text);
// The same as a view of text.
std::string_view TrimRightView(std::string_view text);

// n written with at least two digits: 1 -> "01", 42 -> "42", 100 -> "100".
std::string TwoDigits(long n);

// The small letter of a capital of ASCII, Latin-1 or Latin Extended-A; other characters as
// they are.
char32_t FoldCodePoint(char32_t cp);

// Simple case folding for ASCII and Latin-1 letters (enough for category and aircraft names).
std::string FoldCase(std::string_view utf8);
bool EqualsNoCase(std::string_view a, std::string_view b);
// (The alphabetical order of texts is the lists' order: ListOrder.h.)
// ASCII capitals of the first n bytes.
std::string UpperAscii(std::string_view text);

// '*' and '?' wildcard match, ignoring case.
bool WildcardMatchNoCase(std::string_view pattern, std::string_view name);

} // namespace korvane
