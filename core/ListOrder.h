#pragma once
// The alphabetical order of the program's lists, the order of a Windows list box: letter case
// does not count, accented letters sort with their base letter (Éclair among the e's, Škoda among
// the s's), blanks and signs come before digits and digits before letters; letters of other
// scripts come after z. Texts that differ only in accents put the plain letter first.
//
// One implementation: the lists sort by SortKey, and CompareNoCase compares those keys.

#include <string>
#include <string_view>

namespace korvane {

// The key of text, appended to out. Keys compare as bytes in the list order and never hold a
// 0 byte; texts that differ only in letter case have the same key.
void AppendSortKey(std::string& out, std::string_view text);
std::string SortKey(std::string_view text);

// The list order of two texts: negative, zero (the same but for letter case) or positive.
int CompareNoCase(std::string_view a, std::string_view b);

} // namespace korvane
