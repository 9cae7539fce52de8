#include "TrashDialogModel.h"

namespace korvane {

void TrashDialogModel::Command1Click() {
    AllSelected = !AllSelected;
    {
        // One redraw for the whole list, however long it is.
        ListModel::UpdateGuard batch(TrashLst);
        const int count = TrashLst.ListCount();
        for (int i = 0; i < count; ++i)
            TrashLst.SetSelected(i, AllSelected);
    }
    Command1 = AllSelected ? kUnselectAllCaption : kSelectAllCaption;
}

} // namespace korvane
