#include "QtUserInterface.h"

#include "AppState.h"
#include "CatDialog.h"
#include "Fs2kPathDlg.h"
#include "MsgDialog.h"
#include "TrashFrm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressBar>
#include <QProgressDialog>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>

namespace korvane::ui {

// The progress window of long work. It is modal, so nothing else can be started while the work
// runs, and it cannot be closed by the user: the work closes it when it is done.
class StickyProgressDialog : public QProgressDialog {
public:
    explicit StickyProgressDialog(QWidget* owner) : QProgressDialog(owner) {
        setWindowTitle(QString::fromUtf8(kAppTitle));
        setWindowModality(Qt::ApplicationModal);
        setCancelButton(nullptr);
        setAutoReset(false);
        setAutoClose(false);
        // Short work never flashes a window.
        setMinimumDuration(300);
        bar_ = new QProgressBar(this);
        setBar(bar_);
    }

    void reject() override {} // Escape

    void ShowCount(bool count) {
        bar_->setFormat(count ? QStringLiteral("%v of %m") : QStringLiteral("%p%"));
    }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }

private:
    QProgressBar* bar_ = nullptr;
};

QtUserInterface::QtUserInterface() = default;

QtUserInterface::~QtUserInterface() {
    delete progress_;
}

void QtUserInterface::SetOwner(std::function<QWidget*()> owner) {
    owner_ = std::move(owner);
}

void QtUserInterface::SetForeColorSource(std::function<std::int32_t()> source) {
    foreColor_ = std::move(source);
}

void QtUserInterface::SetApplyForeColor(std::function<void(std::int32_t)> apply) {
    applyForeColor_ = std::move(apply);
}

QWidget* QtUserInterface::Owner() const {
    return owner_ ? owner_() : nullptr;
}

QWidget* QtUserInterface::ModalOwner() const {
    // A window asked for by an open modal window (the category name or options dialog) belongs
    // above that window, not beside it.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return Owner();
}

std::int32_t QtUserInterface::ForeColor() const {
    return foreColor_ ? foreColor_() : kCyan;
}

int QtUserInterface::ShowMessage(const std::string& title, const std::string& prompt, int icon,
                                 int buttons) {
    return MsgDialog::ShowMessage(ModalOwner(), title, prompt, icon, buttons, ForeColor());
}

std::optional<std::string> QtUserInterface::AskFsPathText() {
    // The dialog is made once and kept, so that every try starts from the text of the last one.
    // It has no owner: it is asked for before the main window exists, and must outlive any
    // window it could be given.
    if (!pathDlg_)
        pathDlg_ = std::make_unique<Fs2kPathDlg>();
    std::optional<QString> text = pathDlg_->Ask();
    if (!text)
        return std::nullopt;
    return text->toStdString();
}

void QtUserInterface::ApplyForeColor(std::int32_t color) {
    if (applyForeColor_)
        applyForeColor_(color);
}

std::string QtUserInterface::AskCategoryName(int mode, const std::string& currentName) {
    return AskCategoryNameDialog(ModalOwner(), *this, ForeColor(), mode, currentName);
}

bool QtUserInterface::ShowTrashDialog(TrashDialogModel& dialog) {
    return ShowTrashFrm(ModalOwner(), dialog, ForeColor());
}

void QtUserInterface::Progress(const std::string& what, long done, long total) {
    if (total <= 0) {
        delete progress_;
        return;
    }
    // The bar counts in int; very large totals are shown in millionths.
    const bool scaled = total > INT_MAX;
    const int maximum = scaled ? 1'000'000 : static_cast<int>(total);
    const long clamped = std::clamp(done, 0L, total);
    const int value =
        scaled ? static_cast<int>(std::lround(static_cast<double>(clamped) / total * maximum))
               : static_cast<int>(clamped);
    if (!progress_) {
        progress_ = new StickyProgressDialog(ModalOwner());
        progress_->setMaximum(maximum);
        // The first value starts the clock that shows the window once the work has lasted.
        progress_->setValue(0);
    }
    progress_->setLabelText(QString::fromStdString(what));
    progress_->setMaximum(maximum);
    // The count itself ("1234 of 10000"), which says more than a percentage on a long run;
    // scaled totals can only show their share.
    progress_->ShowCount(!scaled);
    // Once the window is showing, setting a value also lets the program's windows repaint.
    progress_->setValue(value);
}

void QtUserInterface::Repaint() {
    if (QWidget* owner = Owner())
        owner->repaint();
}

} // namespace korvane::ui
