/*
 * Decides which files of an aircraft folder count as pictures and lists their full paths, and maps
 * the current line of an aircraft list to that aircraft's folder. ListPictureFiles filters the
 * service's file listing through IsPictureFileName, and CurrentAircraftFolder goes from the line's
 * item datum to the pane's PaneAircraft row.
 */
#include "PictureFiles.h"

#include "Text.h"

#include <array>

namespace korvane {

bool IsPictureFileName(std::string_view name) {
    static constexpr std::array<std::string_view, 3> kMarks{".GIF", ".BMP", ".JPG"};
    // Upper-cased once so that one search per mark matches any case: "view.Jpg.bak" becomes
    // "VIEW.JPG.BAK", which holds ".JPG".
    const std::string upper = UpperAscii(name);
    for (std::string_view mark : kMarks)
        if (upper.find(mark) != std::string::npos)
            return true;
    return false;
}

FsResult<std::vector<std::string>> ListPictureFiles(FileSystem& fso, const std::string& folder) {
    auto names = fso.Files(folder);
    if (!names)
        return names.error();
    std::string prefix = folder;
    if (prefix.empty() || prefix.back() != kSep)
        prefix += kSep;
    std::vector<std::string> paths;
    for (const std::string& name : *names)
        if (IsPictureFileName(name))
            paths.push_back(prefix + name);
    return paths;
}

std::optional<std::string> CurrentAircraftFolder(const AppState& state, int pane) {
    // Only panes 0 and 1 have lists; any other pane gives nothing before PlanesLst is indexed.
    if (pane < 0 || pane > 1)
        return std::nullopt;
    const auto p = static_cast<std::size_t>(pane);
    const ListModel& list = state.Controls.PlanesLst[p];
    const int line = list.ListIndex();
    if (line < 0 || line >= list.ListCount())
        return std::nullopt;
    const std::int32_t datum = list.ItemData(line);
    const std::vector<AircraftEntry>& row = state.PaneAircraft[p];
    if (datum < 0 || static_cast<std::size_t>(datum) >= row.size())
        return std::nullopt;
    const AircraftEntry& entry = row[static_cast<std::size_t>(datum)];
    // The whole path, not the display width's: it finds a deep folder too.
    return entry.FullPath;
}

} // namespace korvane
