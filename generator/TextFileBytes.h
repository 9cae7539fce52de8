#pragma once
// Byte encodings of the text files the FS2000 folder generator writes. FS2000-era files are
// Windows-1252; newer tools save UTF-8 (with or without a byte-order mark) or UTF-16LE with a
// byte-order mark. The generator composes every file as UTF-8 with "\n" line ends and turns it
// into the bytes of the chosen encoding and line ends here.

#include <filesystem>
#include <string>
#include <string_view>

namespace korvane::generator {

enum class TextEncoding { Cp1252, Utf8, Utf8Bom, Utf16LeBom };
enum class LineEnd { CrLf, Lf, Cr };

// UTF-8 text as Windows-1252 bytes. Throws std::invalid_argument for a character that
// Windows-1252 cannot hold: the generator only writes characters it can, so that would be a
// bug in the generator's own tables.
std::string Utf8ToCp1252(std::string_view utf8);

// Text composed with "\n" line ends, given the chosen line ends and encoding.
std::string EncodeText(std::string_view utf8, TextEncoding encoding, LineEnd lineEnd);

// Letter case folded for ASCII and the Latin-1 letters, so that the generator never makes two
// names that a case-blind file system (or the program's case-blind lookup) takes as one.
std::string FoldForUniqueness(std::string_view utf8);

// A path from UTF-8 text, and back, on every platform.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

} // namespace korvane::generator
