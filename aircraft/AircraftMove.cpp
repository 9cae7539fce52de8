#include "AircraftMove.h"

#include "AircraftLists.h"
#include "FileSystem.h"
#include "Text.h"

namespace korvane {

std::optional<MoveTarget> SelectedCategoryTarget(const AppState& state, int pane) {
    const ListModel& list = state.Controls.CatLst.at(static_cast<std::size_t>(pane));
    const int line = list.ListIndex();
    if (line < 0)
        return std::nullopt;
    const int c = list.ItemData(line);
    if (!state.Categories.Has(c))
        return std::nullopt;
    return MoveTarget{CategoryFolder(state, c),
                      "the category \"" + TrimRight(state.Categories(c).Name) + "\"", false};
}

std::string FolderName(const std::string& path) {
    const auto last = path.find_last_of(kSep);
    return last == std::string::npos ? path : path.substr(last + 1);
}

std::string MovePath(const AircraftEntry& entry) {
    return entry.FullPath.empty() ? TrimRight(entry.Path) : entry.FullPath;
}

std::optional<std::string> MoveAircraftFolder(AppState& state, const std::string& source,
                                              const MoveTarget& target) {
    FileSystem& fso = state.Fso;
    // These checks only give the user a clearer reason: the service itself never replaces or
    // merges, so a folder that appears between the check and the move is still safe.
    if (!fso.FolderExists(source))
        return std::string("its folder is no longer there (it was moved or deleted outside "
                           "Korvane)");
    if (!fso.FolderExists(target.Folder))
        return "the folder of " + target.Label + " is missing";
    const std::string destination = target.Folder + kSep + FolderName(source);
    // The service finds names without regard to case, as Windows does, so "C172" blocks "c172".
    if (fso.FolderExists(destination) || fso.FileExists(destination))
        return target.Label + " already holds a " +
               (fso.FolderExists(destination) ? "folder" : "file") + " named \"" +
               FolderName(fso.Resolve(destination)) + "\"";
    const FsStatus moved =
        MoveFolderTo(state, source, target.IntoFolder ? target.Folder + kSep : destination);
    if (!moved)
        return "the move failed: " + moved.error().Reason;
    return std::nullopt;
}

} // namespace korvane
