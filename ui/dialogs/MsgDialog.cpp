#include "MsgDialog.h"

#include "DialogParts.h"
#include "DialogWindow.h"
#include "UserInterface.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace korvane::ui {

namespace {

constexpr std::int32_t kTitleRed = 0x000000FF;
constexpr int kBlinkMs = 400;

struct IconInfo {
    art::Picture Picture;
    const char* Name; // for screen readers, which cannot see the picture
};

constexpr std::array<IconInfo, 4> kIcons{{
    {art::Picture::Question, "Question"},
    {art::Picture::Information, "Information"},
    {art::Picture::Warning, "Warning"},
    {art::Picture::Error, "Error"},
}};

} // namespace

MsgDialog::MsgDialog(QWidget* owner, std::int32_t foreColor)
    : QDialog(owner, BorderlessDialogFlags(owner)) {
    setObjectName(QStringLiteral("MsgDialog"));
    setFixedSize(art::Px(7140), art::Px(2580));

    // Created in the order of the keyboard tab chain: the right-hand button first, so that it
    // has the focus when the dialog opens.
    constexpr std::array<int, 3> kButtonLeft{5820, 4815, 3795};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QStringLiteral(" "), this);
        button->setObjectName(QStringLiteral("DlgBtn_%1").arg(i));
        button->setGeometry(art::TwipsRect(kButtonLeft[i], 2010, 960, 315));
        button->setFont(art::ControlFont());
        button->setFocusPolicy(Qt::StrongFocus);
        button->setHidden(i != 0);
        connect(button, &QPushButton::clicked, this, [this, i] { OnDlgBtnClick(i); });
        DlgBtn_[i] = button;
    }
    setTabOrder(DlgBtn_[0], DlgBtn_[1]);
    setTabOrder(DlgBtn_[1], DlgBtn_[2]);

    lblTitle_ = MakeDialogLabel(this, "lblTitle", art::TwipsRect(990, 360, 5775, 270), kTitleRed);
    lblTitle_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // The prompt wraps at word ends; a prompt taller than the label makes the dialog grow.
    lblPrompt_ =
        MakeDialogLabel(this, "lblPrompt", art::TwipsRect(1020, 615, 5760, 1140), foreColor);
    lblPrompt_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblPrompt_->setWordWrap(true);

    constexpr std::array<int, 2> kIconTop{1170, 450};
    for (int i = 0; i < 2; ++i) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("IconPct_%1").arg(i));
        icon->setGeometry(art::TwipsRect(480, kIconTop[i], 480, 480));
        icon->setAlignment(Qt::AlignCenter);
        icon->setAutoFillBackground(true);
        QPalette palette = icon->palette();
        palette.setColor(QPalette::Window, Qt::black);
        icon->setPalette(palette);
        // The upper place shows first.
        icon->setHidden(i == 0);
        IconPct_[i] = icon;
    }

    blinkTimer_.setObjectName(QStringLiteral("Timer1"));
    blinkTimer_.setInterval(kBlinkMs);
    connect(&blinkTimer_, &QTimer::timeout, this, &MsgDialog::OnBlinkTimer);
    blinkTimer_.start();

    DlgBtn_[0]->setFocus();
}

void MsgDialog::Setup(const QString& title, const QString& prompt, int icon, int buttons) {
    lblTitle_->setText(title);
    lblPrompt_->setText(prompt);
    FitPrompt();
    setWindowTitle(title);
    setAccessibleName(title);
    setAccessibleDescription(prompt);

    if (icon >= 0 && icon < static_cast<int>(kIcons.size())) {
        const IconInfo& info = kIcons[static_cast<std::size_t>(icon)];
        const QPixmap picture = art::PicturePixmap(info.Picture, devicePixelRatioF());
        for (QLabel* place : IconPct_) {
            place->setPixmap(picture);
            place->setAccessibleName(QString::fromLatin1(info.Name));
        }
    }

    switch (buttons) {
    case kButtonsOkCancel:
        DlgBtn_[1]->show();
        DlgBtn_[1]->setDefault(true);
        cancelIndex_ = 0;
        SetButton(0, QStringLiteral("Cancel"), kAnswerCancel);
        SetButton(1, QStringLiteral("Ok"), kAnswerOk);
        break;
    case kButtonsYesNoCancel:
        DlgBtn_[1]->show();
        DlgBtn_[2]->show();
        SetButton(0, QStringLiteral("Cancel"), kAnswerCancel);
        SetButton(1, QStringLiteral("No"), kAnswerNo);
        SetButton(2, QStringLiteral("Yes"), kAnswerYes);
        break;
    case kButtonsYesNo:
        DlgBtn_[1]->show();
        SetButton(0, QStringLiteral("&No"), kAnswerNo);
        SetButton(1, QStringLiteral("&Yes"), kAnswerYes);
        break;
    default:
        // Ok only, and for a layout no caller uses: a labelled way out beats a blank button.
        DlgBtn_[0]->setDefault(true);
        SetButton(0, QStringLiteral("Ok"), kAnswerOk);
        break;
    }
}

void MsgDialog::FitPrompt() {
    // A report of failed moves can name many folders, and none of them may be hidden: the
    // dialog grows downwards, within the screen, until the whole prompt shows.
    const int needed = lblPrompt_->heightForWidth(lblPrompt_->width());
    const int extra = needed - lblPrompt_->height();
    if (extra <= 0)
        return;
    const QScreen* screen = this->screen();
    const int room = screen ? screen->availableGeometry().height() - height() : extra;
    const int grow = std::min(extra, std::max(0, room));
    lblPrompt_->resize(lblPrompt_->width(), lblPrompt_->height() + grow);
    for (QPushButton* button : DlgBtn_)
        button->move(button->x(), button->y() + grow);
    setFixedSize(width(), height() + grow);
}

void MsgDialog::SetButton(int index, const QString& caption, int answer) {
    DlgBtn_[static_cast<std::size_t>(index)]->setText(caption);
    btnAnswer_[static_cast<std::size_t>(index)] = answer;
}

int MsgDialog::ShowMessage(QWidget* owner, const std::string& title, const std::string& prompt,
                           int icon, int buttons, std::int32_t foreColor) {
    // On the heap and watched: should the owner go away while the dialog waits, it takes the
    // dialog with it.
    QPointer<MsgDialog> dialog = new MsgDialog(owner, foreColor);
    dialog->Setup(QString::fromStdString(title), PromptText(prompt), icon, buttons);
    CentreOnScreen(*dialog, owner);
    dialog->exec();
    if (!dialog)
        return kAnswerCancel;
    const int answer = dialog->Answer();
    delete dialog;
    return answer;
}

QString MsgDialog::PromptText(const std::string& prompt) {
    QString text = QString::fromStdString(prompt);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void MsgDialog::OnDlgBtnClick(int index) {
    answer_ = btnAnswer_[static_cast<std::size_t>(index)];
    done(QDialog::Accepted);
}

void MsgDialog::OnBlinkTimer() {
    for (QLabel* place : IconPct_)
        place->setHidden(!place->isHidden());
}

void MsgDialog::reject() {
    // Reached only when the window is closed without a button (Escape is handled below).
    answer_ = kAnswerCancel;
    QDialog::reject();
}

void MsgDialog::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    background_.Draw(painter, *this);
}

void MsgDialog::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        // Escape presses the cancel button of the layout; where there is none it does nothing.
        if (cancelIndex_ >= 0)
            DlgBtn_[static_cast<std::size_t>(cancelIndex_)]->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace korvane::ui
