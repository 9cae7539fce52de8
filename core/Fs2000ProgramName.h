#pragma once
// How both systems' searches for a running FS2000 recognise its program file.

#include <string_view>

namespace korvane {

// Whether a word, or the part of it after its last slash or backslash, is fs2000.exe in any
// letter case.
bool NamesFs2000Program(std::string_view word);

} // namespace korvane
