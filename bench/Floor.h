#pragma once
// The floor the benchmarks compare Korvane with: the least any program must do for the same
// result, written with plain POSIX calls and nothing of Korvane's code, so that a change to
// Korvane can never make its own yardstick faster.

#include <string>
#include <vector>

namespace floorprog {

// Lists a category folder as every lister must: reads the folder, and for each subfolder (but
// FSFSCONV) opens its aircraft.cfg (the name looked up without regard to case when the exact
// spelling is not there) and reads it up to the title after [fltsim.0]. Returns the number of
// aircraft files read, -1 when the folder cannot be read; adds the titles' lengths to titleBytes.
int ListCategory(const std::string& folder, std::size_t& titleBytes);

// The names of the subfolders of folder, as the system lists them.
std::vector<std::string> SubfolderNames(const std::string& folder);

// Renames folder/name to into/name; false on failure.
bool MoveInto(const std::string& folder, const std::string& name, const std::string& into);

// Deletes a folder tree (unlink and rmdir, depth first); false on failure.
bool RemoveTree(const std::string& folder);

} // namespace floorprog
