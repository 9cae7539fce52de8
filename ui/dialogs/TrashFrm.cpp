#include "TrashFrm.h"

#include "DialogKeys.h"
#include "DialogParts.h"

#include "Artwork.h"
#include "DialogWindow.h"
#include "ListBoxView.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace korvane::ui {

namespace {

constexpr std::int32_t kTitleRed = 0x000000FF;
constexpr std::int32_t kBlack = 0x00000000;

QString FromUtf8(const std::string& text) {
    QString out = QString::fromStdString(text);
    // Captions are built with CR LF line breaks; a label wants one character per break.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

TrashFrm::TrashFrm(QWidget* owner, TrashDialogModel& model, std::int32_t foreColor)
    : QDialog(owner, BorderlessDialogFlags(owner)), model_(model) {
    setObjectName(QStringLiteral("TrashFrm"));
    setFixedSize(art::Px(6840), art::Px(3855));
    setModal(true);
    // Never shown on the borderless window, but read by screen readers and window lists.
    setWindowTitle(FromUtf8(model_.TrashTitle));
    setAccessibleName(FromUtf8(model_.TrashTitle));

    TrashTitle_ =
        MakeDialogLabel(this, "TrashTitle", art::TwipsRect(420, 360, 5955, 270), kTitleRed);
    TrashTitle_->setAlignment(Qt::AlignCenter);
    TrashTitle_->setAutoFillBackground(true);
    {
        QPalette palette = TrashTitle_->palette();
        palette.setColor(QPalette::Window, art::FromBgr(kBlack));
        TrashTitle_->setPalette(palette);
    }
    TrashTitle_->setText(FromUtf8(model_.TrashTitle));

    TrashPrompt_ =
        MakeDialogLabel(this, "TrashPrompt", art::TwipsRect(450, 960, 2010, 1395), foreColor);
    TrashPrompt_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    TrashPrompt_->setWordWrap(true);
    TrashPrompt_->setText(FromUtf8(model_.TrashPrompt));

    // A line 3 pixels wide, from (2685, 720) to (2685, 2475).
    VBar_ = new QWidget(this);
    VBar_->setObjectName(QStringLiteral("VBar"));
    VBar_->setGeometry(art::Px(2685) - 1, art::Px(720), 3, art::Px(2475) - art::Px(720));
    VBar_->setAutoFillBackground(true);
    {
        QPalette palette = VBar_->palette();
        palette.setColor(QPalette::Window, art::FromBgr(foreColor));
        VBar_->setPalette(palette);
    }

    // Created in the keyboard's tab order: the list, Select All, OK, Cancel. The list is a view
    // of the model's lines: a tick by mouse or space bar goes straight into the model, and the
    // model's changes (Select All) show at once.
    // One display colour for the whole dialog, whatever the model was given.
    model_.TrashLst.SetForeColor(foreColor);
    TrashLst_ = new ListBoxView(model_.TrashLst, this);
    TrashLst_->setObjectName(QStringLiteral("TrashLst"));
    TrashLst_->setAccessibleName(QStringLiteral("Aircraft"));
    TrashLst_->setGeometry(art::TwipsRect(2730, 675, 3660, 1830));

    SelectAllButton_ =
        MakeButton(this, "Command1", kSelectAllCaption, art::TwipsRect(2790, 2685, 3660, 330));
    SelectAllButton_->setText(FromUtf8(model_.Command1));
    connect(SelectAllButton_, &QPushButton::clicked, this, &TrashFrm::OnSelectAllClick);

    OKButton_ = MakeButton(this, "OKButton", "OK", art::TwipsRect(3750, 3300, 1320, 375));
    connect(OKButton_, &QPushButton::clicked, this, &QDialog::accept);

    // Escape rejects the dialog as this button does.
    CancelButton_ =
        MakeButton(this, "CancelButton", "Cancel", art::TwipsRect(5115, 3300, 1320, 375));
    connect(CancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // OK moves folders: it is pressed by a click, or by Enter once it has the focus, never by an
    // Enter meant for the list.
    new NoDefaultButton(this);
    TrashLst_->setFocus();
}

void TrashFrm::OnSelectAllClick() {
    model_.Command1Click();
    SelectAllButton_->setText(FromUtf8(model_.Command1));
}

void TrashFrm::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    art::PaintDialogPlate(painter, rect());
}

bool ShowTrashFrm(QWidget* owner, TrashDialogModel& model, std::int32_t foreColor) {
    // On the heap and watched: should the owner go away while the dialog waits, it takes the
    // dialog with it.
    QPointer<TrashFrm> dialog = new TrashFrm(owner, model, foreColor);
    CentreOnScreen(*dialog, owner);
    const int result = dialog->exec();
    if (!dialog)
        return false;
    delete dialog;
    return result == QDialog::Accepted;
}

} // namespace korvane::ui
