#include "CategoryCommands.h"

#include "AppState.h"
#include "Catalog.h"
#include "CommandMessages.h"
#include "CreateRenameCategory.h"
#include "DeleteCategory.h"
#include "FileSystem.h"
#include "SetFsActive.h"
#include "Text.h"
#include "UserInterface.h"

#include <optional>

namespace korvane {

namespace {

// Keeps what one pane's listing read for the other pane, which shows the same category right
// after it with nothing changed in between: a category of ten thousand aircraft is then listed
// and read once, not twice. Left alone when remembering is already on (start-up owns it then).
class RememberBetweenPanes {
public:
    explicit RememberBetweenPanes(AppState& state) : state_(state), owned_(!state.Titles.Active()) {
        if (owned_)
            state_.Titles.BeginPanes();
    }
    ~RememberBetweenPanes() {
        if (owned_)
            state_.Titles.End();
    }
    RememberBetweenPanes(const RememberBetweenPanes&) = delete;
    RememberBetweenPanes& operator=(const RememberBetweenPanes&) = delete;

private:
    AppState& state_;
    bool owned_;
};

} // namespace

void RefreshCategoryLists(AppState& state, int position) {
    RememberBetweenPanes once(state);
    for (int pane = 0; pane < 2; ++pane) {
        if (auto loaded = LoadCategoryList(state, pane); !loaded) {
            ReportFailure(state, FailurePrompt("The list of categories could not be read again.",
                                               loaded.error(), ""));
            return;
        }
        ListModel& list = state.Controls.CatLst[static_cast<std::size_t>(pane)];
        if (position < list.ListCount())
            list.SetListIndex(position);
    }
}

void CatCmdClick(AppState& state, int index) {
    if (index < kCreateCategory || index > kSetFsActiveCategory)
        return;
    // A disabled button cannot be clicked; a call from elsewhere must not get past it either.
    if (!state.Controls.CatCmd[static_cast<std::size_t>(index)].Enabled)
        return;
    const ListModel& list = state.Controls.CatLst.at(static_cast<std::size_t>(state.CatPane));
    const int p = list.ListIndex();
    const int n = p < 0 ? 0 : list.ItemData(p);
    if (index != kCreateCategory && !state.Categories.Has(n)) {
        state.Ui.ShowMessage(std::string(kAppTitle),
                             std::string(kCrLf) + "Please select a category in the list first.",
                             kIconInformation, kButtonsOk);
        return;
    }

    std::optional<int> selectAfter;
    switch (index) {
    case kCreateCategory:
        selectAfter = CreateCategory(state);
        break;
    case kRenameCategory:
        selectAfter = RenameCategory(state, n, p);
        break;
    case kDeleteCategory:
        selectAfter = DeleteCategory(state, n);
        break;
    case kSetFsActiveCategory:
        selectAfter = SetFsActive(state, n, p);
        break;
    }
    if (selectAfter)
        RefreshCategoryLists(state, *selectAfter);
}

} // namespace korvane
