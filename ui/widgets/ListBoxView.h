#pragma once
// A list box on the screen: a QListView that shows a korvane::ListModel and hands the user's
// choices back to it.
//
// The lines, their order and their selection belong to the core's model; the view only mirrors
// them. It shows the lines as they were at the model's last change notice, so a view repainted
// while the logic is half way through refilling a list (a message box runs the event loop) still
// shows a whole, consistent list.
//
// Click: raised once for every press and release of the left mouse button on a line, whether
// or not it changes the selection and whatever Ctrl or Shift add to it: a click on the line that
// is already selected still makes its list the one the user worked in last. The keyboard raises
// it whenever it changes the selection (arrow keys, Home, End, Page Up and Down). Never raised
// for a change that came from the logic, which raises Click itself where it has to.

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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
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
    // Raises the Click that a press on a line left pending, once.
    void FinishMouseClick();
    // True while the view still shows what the model held at its last notice.
    bool InStep() const;

    ListModel& model_;
    ListLinesModel* lines_;
    bool showingModel_ = false;
    bool acceptsDrops_ = false;
    // Between the left button's press on a line and its release: the selection the click makes
    // goes to the model at once, and its one Click waits for the release.
    bool mouseClickPending_ = false;
};

} // namespace korvane::ui
