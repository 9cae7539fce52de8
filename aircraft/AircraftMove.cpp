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
                      "the category \"" + TrimRight(state.Categories(c).Name) + "\""};
}

std::string FolderName(const std::string& path) {
    const auto last = path.find_last_of(kSep);
    return last == std::string::npos ? path : path.substr(last + 1);
}

std::string MovePath(const AircraftEntry& entry) {
    return entry.FullPath;
}

AircraftMover::AircraftMover(AppState& state, MoveTarget target)
    : state_(state), target_(std::move(target)) {}

AircraftMover::~AircraftMover() = default;

std::optional<std::string> AircraftMover::Move(const std::string& source) {
    FileSystem& fso = state_.Fso;
    // The reasons below only tell the user more clearly why an aircraft stayed: the service
    // itself never replaces or merges, so a folder that appears between a check and the move is
    // still safe. An aircraft whose own folder is gone is told so first, as nothing else about
    // it matters then; that is asked only of an aircraft that did not move, so that a thousand
    // moves cost a thousand renames and not as many searches more.
    auto whyNot = [&](std::string why) -> std::optional<std::string> {
        if (!fso.FolderExists(source))
            return std::string("its folder is no longer there (it was moved or deleted outside "
                               "Korvane)");
        return why;
    };
    if (closed_)
        return whyNot(*closed_);
    if (!intake_) {
        // Listed at the first aircraft that can go, so that a command that moves nothing lists
        // nothing.
        auto opened = fso.OpenIntake(target_.Folder);
        if (!opened) {
            closed_ = fso.FolderExists(target_.Folder)
                          ? "the folder of " + target_.Label + " could not be looked through (" +
                                opened.error().Reason + ")"
                          : "the folder of " + target_.Label + " is missing";
            return whyNot(*closed_);
        }
        intake_ = std::move(*opened);
    }
    // Names are found without regard to case, as Windows does, so "C172" blocks "c172".
    if (const auto taken = intake_->Find(FolderName(source)))
        return whyNot(target_.Label + " already holds a " + (taken->IsFolder ? "folder" : "file") +
                      " named \"" + taken->Name + "\"");
    if (const FsStatus moved = MoveInto(state_, *intake_, source); !moved)
        return whyNot("the move failed: " + moved.error().Reason);
    return std::nullopt;
}

} // namespace korvane
