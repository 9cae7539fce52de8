#pragma once
// The text encodings the program meets: UTF-8, its own, and Windows-1252, the code page of
// FS2000's files and of the category catalog. The one place that knows how either is built.

#include <cstddef>
#include <string>
#include <string_view>

namespace korvane {

// U+FFFD, which stands for bytes that are not text.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the UTF-8 bytes of cp to out.
void AppendUtf8(std::string& out, char32_t cp);
// The length of the well-formed UTF-8 sequence at utf8[i], or 0 when the bytes there are not
// one (overlong forms, surrogates and values above U+10FFFF are not well-formed).
std::size_t Utf8SequenceLength(std::string_view utf8, std::size_t i);
// Decodes the code point of UTF-8 text at i and moves i past it. A byte that does not start a
// well-formed sequence is taken alone as U+FFFD, so that decoding always moves on.
char32_t NextCodePoint(std::string_view utf8, std::size_t& i);
bool IsValidUtf8(std::string_view bytes);

std::string Cp1252ToUtf8(std::string_view bytes);
// The same, appended to out (whose capacity is reused).
void AppendCp1252ToUtf8(std::string& out, std::string_view bytes);
// The Windows-1252 byte of cp, or -1 when Windows-1252 cannot hold it.
int Cp1252ByteOf(char32_t cp);
// Characters that Windows-1252 cannot hold become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

} // namespace korvane
