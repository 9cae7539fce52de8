/*
 * Resolves a category named on the command line to its number in state.Categories, and writes a
 * category's fields as JSON members. FindCategory first compares trimmed shown names, without
 * regard to case, over every category that InUse accepts. One match wins. Several matches give a
 * Problem that lists their folders. No match falls back to comparing folder names. SelectCategory
 * and the JSON writers take a number that FindCategory returned, and WriteCategoryJson wraps
 * WriteCategoryMembers in an object of its own.
 */
#include "CategoryLookup.h"

#include "AircraftLists.h"
#include "AppState.h"
#include "JsonWriter.h"
#include "Text.h"

#include <vector>

namespace korvane::cli {

namespace {

// A category counts only when its number is in the table and its Deleted field is zero, so deleted
// entries never match by name or by folder.
bool InUse(const AppState& state, int n) {
    return state.Categories.Has(n) && state.Categories(n).Deleted == 0;
}

} // namespace

std::string CategoryName(const AppState& state, int n) {
    return TrimRight(state.Categories(n).Name);
}

std::string CategoryFolderOwnName(const AppState& state, int n) {
    // The FS active category lives in kAircraftFolder; every other one uses the folder that
    // CategoryFolderName derives from its number.
    return state.Categories(n).Active != 0 ? std::string(kAircraftFolder) : CategoryFolderName(n);
}

CategoryLookup FindCategory(const AppState& state, const std::string& given) {
    // The argument is cut to kNameWidth characters and trimmed on the right, the way a stored name
    // is shown, so a longer typed name can still match the shown one.
    const std::string wanted = TrimRight(LeftChars(given, kNameWidth));
    std::vector<int> byName;
    for (int n = 1; n <= state.Categories.Count(); ++n)
        if (InUse(state, n) && EqualsNoCase(CategoryName(state, n), wanted))
            byName.push_back(n);
    if (byName.size() == 1)
        return {byName.front(), {}};
    // Several categories share the name, e.g. two named Jets in QOR03 and QOR05: the Problem says
    // the name names 2 categories (folders QOR03, QOR05) and asks for the folder instead.
    if (byName.size() > 1) {
        std::string folders;
        for (int n : byName)
            folders += (folders.empty() ? "" : ", ") + CategoryFolderOwnName(state, n);
        return {0, "\"" + given + "\" names " + std::to_string(byName.size()) +
                       " categories (folders " + folders +
                       "); name the one you mean by its folder."};
    }
    // This is reached only when no name matched. The folder comparison uses the given text uncut
    // and untrimmed.
    for (int n = 1; n <= state.Categories.Count(); ++n)
        if (InUse(state, n) && EqualsNoCase(CategoryFolderOwnName(state, n), given))
            return {n, {}};
    return {0, "there is no category named \"" + given + "\"."};
}

bool SelectCategory(AppState& state, int pane, int n) {
    // at() throws std::out_of_range for a pane outside CatLst. Lines are matched by their
    // ItemData, not by their position.
    ListModel& list = state.Controls.CatLst.at(static_cast<std::size_t>(pane));
    for (int line = 0; line < list.ListCount(); ++line) {
        if (list.ItemData(line) == n) {
            list.SetListIndex(line);
            return true;
        }
    }
    return false;
}

// Writes members only, without braces, so a caller can add its own members to the same object.
void WriteCategoryMembers(JsonWriter& json, const AppState& state, int n) {
    json.Key("number")
        .Number(n)
        .Key("name")
        .String(CategoryName(state, n))
        .Key("folder")
        .String(CategoryFolderOwnName(state, n))
        .Key("path")
        .String(CategoryFolder(state, n))
        .Key("fs_active")
        .Bool(state.Categories(n).Active != 0);
}

void WriteCategoryJson(JsonWriter& json, const AppState& state, int n) {
    json.BeginObject();
    WriteCategoryMembers(json, state, n);
    json.EndObject();
}

} // namespace korvane::cli
