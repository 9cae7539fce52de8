/*
 * Builds the About box and the keeper that holds its one window. The constructor places a picture,
 * a red title, description and disclaimer labels, a brown version line and two buttons at twip
 * positions, then runs Load, which sets the caption and colours and writes both texts through
 * state.MsgText. frmAbout is a modeless dialog deleted on close, so AboutBox watches it with a
 * QPointer: after OK that pointer reads null and the next Show builds and loads a fresh box.
 */
#include "frmAbout.h"

#include "CaptionText.h"
#include "DialogWindow.h"
#include "MainForm.h"
#include "SysInfo.h"
#include "Text.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVersionNumber>

#ifndef KORVANE_VERSION
#error "KORVANE_VERSION comes from the project version"
#endif

namespace korvane::ui {

using art::Px;
using art::TwipsRect;

namespace {

// Twips of the box's place and size, turned into pixels by Px when the geometry is set at the end
// of the constructor.
constexpr int kClientLeft = 2340;
constexpr int kClientTop = 1935;
constexpr int kClientWidth = 6825;
constexpr int kClientHeight = 3855;
constexpr std::int32_t kTitleColour = 0x000000FF;   // red
constexpr std::int32_t kVersionColour = 0x00004080; // brown
// "MS Sans Serif" 18 point, in pixels at the usual 96 dots per inch.
constexpr int kTitlePixels = 24;

// Where the user writes to, and on what terms the program may be passed on.
constexpr const char* kContactEMail = "korvane@example.org";
constexpr const char* kDistributionTerms =
    "Free software under the MIT License: see the LICENSE file.";

// Plain text keeps the labels from reading their text as rich text; the translucent background
// lets the painted plate show through.
QLabel* NewLabel(QWidget* parent, const char* name, const QRect& place) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// The colour is a &H00BBGGRR value, so 0x000000FF is red; FromBgr turns it into a QColor.
void SetTextColour(QLabel* label, std::int32_t bgr) {
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, art::FromBgr(bgr));
    label->setPalette(colours);
}

} // namespace

// Text QVersionNumber cannot parse gives an empty number whose parts all read 0, so the label
// becomes Version 0.0.0.
QString VersionLabel(const QString& version) {
    const QVersionNumber number = QVersionNumber::fromString(version);
    return QStringLiteral("Version %1.%2.%3")
        .arg(number.majorVersion())
        .arg(number.minorVersion())
        .arg(number.microVersion());
}

frmAbout::frmAbout(AppState& state, QWidget* owner)
    : QDialog(owner, BorderlessDialogFlags(owner)), state_(state) {
    setObjectName(QStringLiteral("frmAbout"));
    // QDialog's accept closes the box, and with this attribute the close also deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Modeless, so the main window stays usable while the box is open.
    setModal(false);
    // Load replaces this caption with one built from the program's title.
    setWindowTitle(QStringLiteral("About MyApp"));

    programPicture_ = new QLabel(this);
    programPicture_->setObjectName(QStringLiteral("Image1"));
    programPicture_->setGeometry(TwipsRect(675, 450, 480, 480));
    programPicture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Drawn at the dialog's device pixel ratio so the picture stays sharp on scaled screens.
    programPicture_->setPixmap(art::PicturePixmap(art::Picture::Airliner, devicePixelRatioF()));

    QLabel* title = NewLabel(this, "lblTitle_0", TwipsRect(1725, 345, 4005, 480));
    title->setText(QStringLiteral("KORVANE"));
    QFont titleFont = art::LabelFont();
    titleFont.setPixelSize(kTitlePixels);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColour(title, kTitleColour);
    lblTitle_[0] = title;

    lblDescription_ = NewLabel(this, "lblDescription", TwipsRect(330, 945, 6165, 1005));
    lblDisclaimer_ = NewLabel(this, "lblDisclaimer", TwipsRect(330, 1950, 6180, 885));
    for (QLabel* label : {lblDescription_, lblDisclaimer_}) {
        label->setFont(art::ControlFont());
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
    }

    lblVersion_ = NewLabel(this, "lblVersion", TwipsRect(375, 3510, 3885, 225));
    lblVersion_->setFont(art::LabelFont());
    SetTextColour(lblVersion_, kVersionColour);

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(TwipsRect(4995, 3015, 1335, 345));
    cmdOK_->setFont(art::ControlFont());
    // As the default button, OK is pressed by Enter.
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

    cmdSysInfo_ = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo_->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo_->setGeometry(TwipsRect(5010, 3405, 1335, 330));
    cmdSysInfo_->setFont(art::ControlFont());
    connect(cmdSysInfo_, &QPushButton::clicked, this, [this] {
        // Falls back to kAppTitle when the state holds no title, as Load does.
        StartSysInfo(state_.Fso,
                     QString::fromStdString(state_.AppTitle.empty() ? kAppTitle : state_.AppTitle),
                     this);
    });

    setGeometry(Px(kClientLeft), Px(kClientTop), Px(kClientWidth), Px(kClientHeight));
    // Fixed to the size just set, so the box cannot be resized.
    setFixedSize(size());
    cmdOK_->setFocus();
    // Runs last because it writes into the labels created above.
    Load();
}

frmAbout::~frmAbout() = default;

void frmAbout::Load() {
    const std::string appTitle = state_.AppTitle.empty() ? kAppTitle : state_.AppTitle;
    setWindowTitle(QStringLiteral("About ") + QString::fromStdString(appTitle));
    SetTextColour(lblDescription_, state_.ForeColor);
    SetTextColour(lblDisclaimer_, state_.ForeColor);
    lblVersion_->setText(VersionLabel(QStringLiteral(KORVANE_VERSION)));

    // Each text is built with CR LF breaks and passed through CaptionText before it reaches its
    // label; the second build overwrites the first.
    state_.MsgText = std::string("Flight Simulator 2000 Utility") + kCrLf + kCrLf +
                     "The easy way to sort all your aircraft." + kCrLf +
                     "Helps FS 2000 loading airplanes quickly...";
    lblDescription_->setText(CaptionText(state_.MsgText));
    state_.MsgText = LegalNotice().toStdString() + kCrLf + "EMail: " + kContactEMail + kCrLf +
                     kCrLf + kDistributionTerms;
    lblDisclaimer_->setText(CaptionText(state_.MsgText));
}

void frmAbout::reject() {
    // Going through OK means Escape runs accept, the same close and delete as a click.
    cmdOK_->click();
}

void frmAbout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    background_.Draw(painter, *this);
}

// The metal plate with a screw in each corner and one large black panel behind the texts.
void frmAbout::PaintPlate(QPainter& painter, const QRect& area) {
    art::PaintMetalPlate(painter, area);
    // The margin for the corner screws is at least 14 pixels, or a 32nd of the width when wider: a
    // width of 640 gives 20.
    const int side = std::max(14, area.width() / 32);
    // Starts 12 pixels below the top and is 12 shorter than Px(2880), so its bottom edge lies
    // Px(2880) below the plate's top.
    const QRect panel(area.left() + side, area.top() + 12, area.width() - 2 * side, Px(2880) - 12);
    art::PaintRecessedPanel(painter, panel, art::PanelBlack());
}

// --- The About button ------------------------------------------------------------------------

AboutBox::AboutBox(AppState& state, QWidget* owner) : state_(state), owner_(owner) {}

AboutBox::~AboutBox() {
    // A box already closed has deleted itself and left the pointer null, and deleting null does
    // nothing.
    delete window_.data();
}

void AboutBox::Show() {
    // A new box is built only when none is open; an open one keeps the texts of its own load.
    if (!window_)
        window_ = new frmAbout(state_, owner_.data());
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace korvane::ui
