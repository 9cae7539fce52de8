/*
 * Asks for a category name in a borderless dialog. AskCategoryNameDialog builds it, has SetMode
 * pick the create or rename wording, centres it, runs it modally and reads Answer before deleting
 * it. Ok checks the text with CategoryNameProblem and keeps the dialog open while a problem is
 * reported through ui_. Cancel, and any close of the window, stores kCanceledAnswer in
 * resultMark_, which Answer then returns in place of the text. Escape is swallowed, so only the
 * two buttons end it.
 */
#include "CatDialog.h"

#include "DialogParts.h"

#include "AppState.h"
#include "Artwork.h"
#include "CategoryName.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace korvane::ui {

namespace {

// Colours here are in &H00BBGGRR order, as FromBgr reads them: the low byte is red, so this is
// pure red.
constexpr std::int32_t kTitleRed = 0x000000FF;
constexpr std::int32_t kTextDarkGrey = 0x00404040;

// Puts the dialog's centre on the centre of the owner's top-level window, else of the primary
// screen's free area; with neither, the dialog goes to the origin.
void CentreOn(QWidget& dialog, const QWidget* owner) {
    QRect frame(QPoint(0, 0), dialog.size());
    if (owner) {
        frame.moveCenter(owner->window()->frameGeometry().center());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        frame.moveCenter(screen->availableGeometry().center());
    }
    dialog.move(frame.topLeft());
}

QString Caption(const char* suffix) {
    return QString::fromUtf8(kAppTitle) + QLatin1String(suffix);
}

} // namespace

// Frameless in both cases; without an owner the window is a tool window rather than a dialog.
CatDialog::CatDialog(QWidget* owner, UserInterface& ui, std::int32_t foreColor)
    : QDialog(owner, (owner ? Qt::Dialog : Qt::Tool) | Qt::FramelessWindowHint), ui_(ui) {
    setObjectName(QStringLiteral("CatDialog"));
    setWindowTitle(QString::fromUtf8(kAppTitle));
    setFixedSize(art::Px(7155), art::Px(2595));
    const QColor fore = art::FromBgr(foreColor);

    lblTitle_ = MakeDialogLabel(this, "lblTitle", art::TwipsRect(375, 345, 6375, 270), kTitleRed);
    DlgPrompt_ = MakeDialogLabel(this, "DlgPrompt", art::TwipsRect(360, 720, 6405, 465), foreColor);

    nameFrame_ = new RoundedShape(this, fore, RoundedShape::Outline::Black);
    nameFrame_->setObjectName(QStringLiteral("Shape1"));
    nameFrame_->setGeometry(art::TwipsRect(780, 1245, 5505, 465));

    CatTxt_ = new QLineEdit(this);
    CatTxt_->setObjectName(QStringLiteral("CatTxt"));
    CatTxt_->setGeometry(art::TwipsRect(975, 1365, 5145, 285));
    CatTxt_->setFrame(false);
    CatTxt_->setFont(art::LabelFont());
    CatTxt_->setAccessibleName(QStringLiteral("Category name"));
    QPalette palette = CatTxt_->palette();
    // The box takes the same colour as the rounded frame behind it, so it reads as the frame's
    // inside; its text stays dark grey whatever the display colour.
    palette.setColor(QPalette::Base, fore);
    palette.setColor(QPalette::Text, art::FromBgr(kTextDarkGrey));
    CatTxt_->setPalette(palette);

    OKButton_ = new QPushButton(QStringLiteral("Ok"), this);
    OKButton_->setObjectName(QStringLiteral("OKButton"));
    OKButton_->setGeometry(art::TwipsRect(4140, 2055, 1320, 375));
    // Enter, which keyPressEvent passes on to QDialog, presses Ok and so goes through the same
    // name check.
    OKButton_->setDefault(true);
    connect(OKButton_, &QPushButton::clicked, this, &CatDialog::OnOKButtonClick);

    CancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton_->setObjectName(QStringLiteral("CancelButton"));
    CancelButton_->setGeometry(art::TwipsRect(5520, 2055, 1320, 375));
    connect(CancelButton_, &QPushButton::clicked, this, &CatDialog::OnCancelButtonClick);

    setTabOrder(CatTxt_, OKButton_);
    setTabOrder(OKButton_, CancelButton_);
    CatTxt_->setFocus();
}

void CatDialog::SetMode(int mode, const std::string& currentName) {
    if (mode != 0) {
        lblTitle_->setText(Caption(" - Creating category..."));
        DlgPrompt_->setText(QStringLiteral("\nEnter the name of the new category:"));
    } else {
        lblTitle_->setText(Caption(" - Renaming category..."));
        DlgPrompt_->setText(QStringLiteral("\nEnter the new name of the category:"));
        // Only rename fills the box; in create mode a fresh dialog's box stays empty.
        CatTxt_->setText(QString::fromStdString(currentName));
    }
    setAccessibleName(lblTitle_->text());
}

std::string CatDialog::Answer() const {
    // resultMark_ is set only by Cancel, so every other end, Ok included, yields the typed text.
    if (resultMark_ == kCanceledAnswer)
        return kCanceledAnswer;
    return CatTxt_->text().toStdString();
}

void CatDialog::OnOKButtonClick() {
    // The empty name has its own message; a name that cannot be a file name is refused the same
    // way, before anything is written with it.
    if (auto problem = CategoryNameProblem(CatTxt_->text().toStdString())) {
        ShowNameProblem(ui_, *problem);
        CatTxt_->setFocus();
        return;
    }
    done(QDialog::Accepted);
}

void CatDialog::OnCancelButtonClick() {
    // Set before done(), so the mark is already in place when exec() returns and the caller asks
    // for Answer.
    resultMark_ = kCanceledAnswer;
    done(QDialog::Rejected);
}

void CatDialog::reject() {
    // A window close takes the Cancel path, so it too leaves the mark.
    OnCancelButtonClick();
}

void CatDialog::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    art::PaintDialogPlate(painter, rect());
}

void CatDialog::keyPressEvent(QKeyEvent* event) {
    // Escape is bound to no button: the dialog closes only through Ok or Cancel.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    // Every other key, Enter included, keeps QDialog's handling.
    QDialog::keyPressEvent(event);
}

std::string AskCategoryNameDialog(QWidget* owner, UserInterface& ui, std::int32_t foreColor,
                                  int mode, const std::string& currentName) {
    // On the heap and watched: should the owner go away while the dialog waits, it takes the
    // dialog with it, and the answer is Cancel.
    QPointer<CatDialog> dialog = new CatDialog(owner, ui, foreColor);
    dialog->SetMode(mode, currentName);
    CentreOn(*dialog, owner);
    dialog->exec();
    if (!dialog)
        return kCanceledAnswer;
    std::string answer = dialog->Answer();
    // Deleted here rather than left to the owner, so dialogs from repeated calls do not pile up
    // under it; Answer is read first because it reads the text box.
    delete dialog;
    return answer;
}

} // namespace korvane::ui
