#pragma once
// Categories as a user names them on the command line, and as the output shows them.

#include <string>

namespace korvane {
struct AppState;
}

namespace korvane::cli {

class JsonWriter;

struct CategoryLookup {
    int Number = 0;      // 0: not found
    std::string Problem; // why not, in one sentence
};

// The category a user names: by its name as the lists show it (its first 30 characters without
// trailing blanks), without regard to case; else by its folder (AIRCRAFT for the FS active one,
// QOR03, ...), which tells apart categories of the same name.
CategoryLookup FindCategory(const AppState& state, const std::string& given);

// The name as the lists show it, the folder's own name, and its full path.
std::string CategoryName(const AppState& state, int n);
std::string CategoryFolderOwnName(const AppState& state, int n);

// Makes category n the selected line of CatLst(pane); the list's Click lists its aircraft.
// False when the list does not show it.
bool SelectCategory(AppState& state, int pane, int n);

// The members "number", "name", "folder", "path" and "fs_active" of category n, inside an open
// object.
void WriteCategoryMembers(JsonWriter& json, const AppState& state, int n);
// The same as an object of its own.
void WriteCategoryJson(JsonWriter& json, const AppState& state, int n);

} // namespace korvane::cli
