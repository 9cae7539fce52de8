#pragma once
// A list box on the screen: a QListView that shows a korvane::ListModel and hands the user's
// choices back to it.
//
// The lines, their order and their selection belong to the core's model; the view only mirrors
// them. It shows the lines as they were at the model's last change notice, so a view repainted
// while the logic is half way through refilling a list (a message box runs the event loop) still
// shows a whole, consistent list.
//
// Click: raised through the model whenever the user changes the selection (mouse, arrow keys,
// Home, End, Page Up and Down), as a Windows list box does; never for a change that came from the
// logic, which raises Click itself where it has to.

#include "ListModel.h"

#include <QListView>

#include <vector>

namespace korvane::ui {

class ListLinesModel;

class ListBoxView : public QListView {
    Q_OBJECT

public:
    explicit ListBoxView(ListModel& model, QWidget* parent = nullptr);
    ~ListBoxView() override;
    ListBoxView(const ListBoxView&) = delete;
    ListBoxView& operator=(const ListBoxView&) = delete;

    ListModel& Model() { return model_; }

    // The category lists take drops (of anything) and do nothing with them.
    void SetAcceptsDrops(bool accepts);
    bool AcceptsDrops() const { return acceptsDrops_; }

signals:
    // A double click on a line.
    void DblClick();

protected:
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnModelChanged(ListModel::Change change);
    // Makes the view's selection and current line those of the model.
    void ShowModelSelection();
    void ApplyColor();
    // Hands the user's selection to the model and raises Click.
    void TakeUserSelection();
    void TakeUserTick(int row);
    void RaiseClick();
    // True while the view still shows what the model held at its last notice.
    bool InStep() const;

    ListModel& model_;
    ListLinesModel* lines_;
    bool showingModel_ = false;
    bool acceptsDrops_ = false;
};

} // namespace korvane::ui
