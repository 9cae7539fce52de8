#include "ListBoxView.h"

#include "Artwork.h"

#include <QAbstractListModel>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <functional>

namespace korvane::ui {

// The lines of a ListModel as Qt sees them: a copy taken at each change notice of the model.
// Qt asks for rows at paint time, which may come while the logic is between a change and its
// notice; the copy keeps every answer consistent with the row count Qt was last told.
class ListLinesModel final : public QAbstractListModel {
public:
    ListLinesModel(ListModel& model, QObject* parent) : QAbstractListModel(parent), model_(model) {}

    // The user ticked or cleared a line (tick lists only).
    std::function<void(int)> Ticked;

    void Reload() {
        beginResetModel();
        const int count = model_.ListCount();
        texts_.clear();
        texts_.reserve(count);
        selected_.assign(static_cast<std::size_t>(count), 0);
        for (int i = 0; i < count; ++i) {
            texts_.push_back(QString::fromStdString(model_.Text(i)));
            selected_[static_cast<std::size_t>(i)] = model_.Selected(i) ? 1 : 0;
        }
        color_ = art::FromBgr(model_.ForeColor());
        endResetModel();
    }

    void ReloadSelection() {
        const int count = std::min(rowCount(), model_.ListCount());
        int first = -1;
        int last = -1;
        for (int i = 0; i < count; ++i) {
            const char now = model_.Selected(i) ? 1 : 0;
            auto& seen = selected_[static_cast<std::size_t>(i)];
            if (seen != now) {
                seen = now;
                first = first < 0 ? i : first;
                last = i;
            }
        }
        if (first >= 0 && model_.Mode() == ListModel::Selection::Ticks)
            emit dataChanged(index(first), index(last), {Qt::CheckStateRole});
    }

    void ReloadColor() {
        color_ = art::FromBgr(model_.ForeColor());
        if (rowCount() > 0)
            emit dataChanged(index(0), index(rowCount() - 1), {Qt::ForegroundRole});
    }

    bool Selected(int row) const {
        return row >= 0 && row < rowCount() && selected_[static_cast<std::size_t>(row)] != 0;
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(texts_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return texts_[index.row()];
        case Qt::ForegroundRole:
            return color_;
        case Qt::CheckStateRole:
            if (model_.Mode() == ListModel::Selection::Ticks)
                return Selected(index.row()) ? Qt::Checked : Qt::Unchecked;
            return {};
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::CheckStateRole || model_.Mode() != ListModel::Selection::Ticks ||
            !index.isValid() || index.row() >= rowCount() || model_.ListCount() != rowCount())
            return false;
        const bool ticked = value.toInt() == Qt::Checked;
        model_.SetSelected(index.row(), ticked);
        if (Ticked)
            Ticked(index.row());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::ItemIsDropEnabled;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
                          Qt::ItemNeverHasChildren;
        if (model_.Mode() == ListModel::Selection::Ticks)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    QStringList mimeTypes() const override { return {QStringLiteral("text/plain")}; }

    // The selected lines' text, top to bottom, a line each.
    QMimeData* mimeData(const QModelIndexList& indexes) const override {
        std::vector<int> rows;
        for (const QModelIndex& i : indexes)
            if (i.isValid() && i.row() < rowCount())
                rows.push_back(i.row());
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        QStringList texts;
        for (int r : rows)
            texts << texts_[r];
        auto* mime = new QMimeData;
        mime->setText(texts.join(QLatin1Char('\n')));
        return mime;
    }

    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }

private:
    ListModel& model_;
    QStringList texts_;
    std::vector<char> selected_;
    QColor color_;
};

namespace {

QAbstractItemView::SelectionMode SelectionModeOf(ListModel::Selection mode) {
    return mode == ListModel::Selection::Extended ? QAbstractItemView::ExtendedSelection
                                                  : QAbstractItemView::SingleSelection;
}

} // namespace

ListBoxView::ListBoxView(ListModel& model, QWidget* parent)
    : QListView(parent), model_(model), lines_(new ListLinesModel(model, this)) {
    {
        // Qt tells the new view of the (empty) selection; that is no user's choice.
        QScopedValueRollback<bool> guard(showingModel_, true);
        setModel(lines_);
    }
    // Every line has the same height, so Qt lays out ten thousand lines without measuring each.
    setUniformItemSizes(true);
    setSelectionMode(SelectionModeOf(model_.Mode()));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);

    lines_->Ticked = [this](int row) { TakeUserTick(row); };
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit DblClick(); });
    model_.Changed = [this](ListModel::Change change) { OnModelChanged(change); };

    lines_->Reload();
    ShowModelSelection();
    ApplyColor();
}

ListBoxView::~ListBoxView() {
    model_.Changed = nullptr;
}

void ListBoxView::SetAcceptsDrops(bool accepts) {
    acceptsDrops_ = accepts;
    setDragDropMode(accepts ? QAbstractItemView::DragDrop : QAbstractItemView::DragOnly);
    setDropIndicatorShown(false);
    setAcceptDrops(accepts);
    viewport()->setAcceptDrops(accepts);
}

void ListBoxView::OnModelChanged(ListModel::Change change) {
    switch (change) {
    case ListModel::Change::Lines:
        lines_->Reload();
        ShowModelSelection();
        break;
    case ListModel::Change::Selection:
        lines_->ReloadSelection();
        ShowModelSelection();
        break;
    case ListModel::Change::Color:
        ApplyColor();
        break;
    }
}

bool ListBoxView::InStep() const {
    return lines_->rowCount() == model_.ListCount();
}

void ListBoxView::ShowModelSelection() {
    QScopedValueRollback<bool> guard(showingModel_, true);
    QItemSelectionModel* selection = selectionModel();
    const int count = lines_->rowCount();
    QItemSelection wanted;
    const int current = InStep() ? model_.ListIndex() : -1;
    if (model_.Mode() == ListModel::Selection::Ticks) {
        // The ticks are the tick list's selection; its highlight is only the current line.
        if (current >= 0 && current < count)
            wanted.select(lines_->index(current), lines_->index(current));
    } else {
        for (int row = 0; row < count;) {
            if (!lines_->Selected(row)) {
                ++row;
                continue;
            }
            int end = row;
            while (end + 1 < count && lines_->Selected(end + 1))
                ++end;
            wanted.select(lines_->index(row), lines_->index(end));
            row = end + 1;
        }
    }
    selection->select(wanted, QItemSelectionModel::ClearAndSelect);
    if (current >= 0 && current < count) {
        const QModelIndex index = lines_->index(current);
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        scrollTo(index);
    } else {
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

void ListBoxView::ApplyColor() {
    const QColor text = art::FromBgr(model_.ForeColor());
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::AlternateBase, Qt::black);
    p.setColor(QPalette::Text, text);
    // The selected lines are drawn inverted, black on the display colour, so the selection
    // stands out in whatever colour the user picked.
    p.setColor(QPalette::Highlight, text);
    p.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(p);
    lines_->ReloadColor();
}

QItemSelectionModel::SelectionFlags ListBoxView::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
    QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    if (model_.Mode() == ListModel::Selection::Extended)
        return command;
    // A single-selection list always has its line once one is chosen: control-click does not
    // clear it and a click below the last line changes nothing.
    if (!index.isValid() || (command & QItemSelectionModel::Deselect))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void ListBoxView::selectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected) {
    QListView::selectionChanged(selected, deselected);
    if (showingModel_ || model_.Mode() == ListModel::Selection::Ticks)
        return;
    TakeUserSelection();
}

void ListBoxView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    if (showingModel_ || !InStep() || model_.Mode() == ListModel::Selection::Single)
        return;
    const int row = current.isValid() ? current.row() : -1;
    if (row == model_.ListIndex())
        return;
    // Moving the caret of a multiple-selection list selects nothing; it only moves the current
    // line, which the picture viewer and the trash dialog read. On the tick list it is the
    // highlighted line, and moving it is a click.
    model_.SetListIndex(row);
    if (model_.Mode() == ListModel::Selection::Ticks && !mouseClickPending_)
        RaiseClick();
}

void ListBoxView::TakeUserSelection() {
    if (!InStep())
        return;
    const int count = lines_->rowCount();
    if (model_.Mode() == ListModel::Selection::Single) {
        const QModelIndexList rows = selectionModel()->selectedRows();
        if (rows.isEmpty()) {
            // Nothing can clear the line of a single-selection list; put it back.
            ShowModelSelection();
            return;
        }
        const int row = rows.first().row();
        if (row == model_.ListIndex() && model_.Selected(row))
            return;
        if (mouseClickPending_) {
            // The mouse's release raises the Click.
            model_.SetSelected(row, true);
            return;
        }
        // Selects the line in the model and raises Click, as the logic's own selection does.
        model_.SetListIndex(row);
        return;
    }

    std::vector<char> wanted(static_cast<std::size_t>(count), 0);
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom() && row < count; ++row)
            wanted[static_cast<std::size_t>(row)] = 1;
    {
        ListModel::UpdateGuard batch(model_);
        for (int row = 0; row < count; ++row) {
            const bool selected = wanted[static_cast<std::size_t>(row)] != 0;
            if (model_.Selected(row) != selected)
                model_.SetSelected(row, selected);
        }
        const QModelIndex current = currentIndex();
        const int row = current.isValid() && current.row() < count ? current.row() : -1;
        if (row != model_.ListIndex())
            model_.SetListIndex(row);
    }
    if (!mouseClickPending_)
        RaiseClick();
}

void ListBoxView::TakeUserTick(int /*row*/) {
    // A tick is a click on the list, as on Windows; the line itself became current with the
    // press that ticked it.
    if (!mouseClickPending_)
        RaiseClick();
}

void ListBoxView::mousePressEvent(QMouseEvent* event) {
    // A list box takes its choices from the left button only; the others change nothing.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    mouseClickPending_ = indexAt(event->position().toPoint()).isValid();
    QListView::mousePressEvent(event);
}

void ListBoxView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // Qt settles some selections only now (a plain click on one of several selected lines).
    QListView::mouseReleaseEvent(event);
    FinishMouseClick();
}

void ListBoxView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // The second press of a double click raises DblClick, not a second Click; a second press on
    // another line is a press of its own, which Qt hands to mousePressEvent.
    QListView::mouseDoubleClickEvent(event);
}

void ListBoxView::startDrag(Qt::DropActions supportedActions) {
    // A press that becomes a drag still chose its lines: its Click comes before the drag, whose
    // loop takes the release.
    FinishMouseClick();
    QListView::startDrag(supportedActions);
}

void ListBoxView::FinishMouseClick() {
    if (!mouseClickPending_)
        return;
    mouseClickPending_ = false;
    // A press on lines the logic has since replaced chose nothing the logic still has.
    if (InStep())
        RaiseClick();
}

void ListBoxView::RaiseClick() {
    // A copy: the handler may set the list's Click anew.
    const auto click = model_.Click;
    if (click)
        click();
}

void ListBoxView::dragEnterEvent(QDragEnterEvent* event) {
    if (!acceptsDrops_) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ListBoxView::dragMoveEvent(QDragMoveEvent* event) {
    if (!acceptsDrops_) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ListBoxView::dropEvent(QDropEvent* event) {
    if (!acceptsDrops_) {
        event->ignore();
        return;
    }
    // Taken, and nothing is done with it: the category lists only show the catalog.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace korvane::ui
