/*
 * An options dialog with three pages that three toggle buttons switch between, one page shown at a
 * time: display colour, restoring the FS aircraft folder, and emptying the aircraft trash. The
 * constructor builds the buttons, pages, page controls, hidden colour mark, Close button and blink
 * timer. Load then colours the labels and marks the current colour before the timer starts. A
 * colour click writes state_.ForeColor, saves it and passes it to applyForeColor_. A restore
 * action that returns anything but Ready closes the dialog, and Show hands that result back.
 */
#include "OptFrm.h"

#include "Artwork.h"
#include "DialogKeys.h"
#include "DialogWindow.h"
#include "EmptyTrash.h"
#include "RestoreAircraftFolder.h"
#include "SettingsStore.h"
#include "UserInterface.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <string>

namespace korvane::ui {

namespace {

// Pure red in the &H00BBGGRR order FromBgr reads; OnBlinkTimer compares the display colour with
// it.
constexpr std::int32_t kRed = 0x000000FF;
// Each tick swaps the warning's colour, so one full blink takes two ticks, one second.
constexpr int kBlinkMs = 500;

// Indexed like OptOpt_ and pages_.
constexpr std::array<const char*, 3> kPageCaptions{
    "Displays' Fore Color", "Restore FS Aircraft Folder", "Empty the aircraft trash"};
// In the order of kColors, so ColCmd_(i) gets the name of the colour it shows, for screen readers.
constexpr std::array<const char*, 8> kColorNames{"White",  "Light grey", "Red",  "Orange",
                                                 "Yellow", "Green",      "Cyan", "Magenta"};
// Left and top of ColCmd(0) to ColCmd(7) in twips on the colour page; ColCmd(0) sits a little
// higher than the rest of its row.
constexpr std::array<std::array<int, 2>, 8> kColorPlaces{{{3255, 30},
                                                          {3930, 60},
                                                          {4605, 60},
                                                          {5280, 60},
                                                          {3255, 540},
                                                          {3930, 540},
                                                          {4605, 540},
                                                          {5280, 540}}};

// Labels draw their text in WindowText, so this colours a label's text without touching its
// ground.
void SetTextColor(QWidget* widget, std::int32_t bgr) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, art::FromBgr(bgr));
    widget->setPalette(palette);
}

// A child widget paints no ground of its own unless autoFillBackground is on; only then does the
// Window colour show. A bgr of 0 is black.
void SetFill(QWidget* widget, std::int32_t bgr) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, art::FromBgr(bgr));
    widget->setPalette(palette);
}

// Plain text, so captions are never read as rich text; centred and wrapped to the label's box.
// blackBackground fills the label black, as on the colour and trash pages.
QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const char* text, bool bold,
                  bool blackBackground) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QFont font = art::LabelFont();
    font.setBold(bold);
    label->setFont(font);
    if (blackBackground)
        SetFill(label, 0);
    return label;
}

QPushButton* MakePictureButton(QWidget* parent, const QString& name, QRect geometry,
                               const QPixmap& picture, const QString& accessibleName) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setIcon(QIcon(picture));
    // 32 x 32, the size the picture helpers below draw at.
    button->setIconSize(QSize(32, 32));
    // A picture button has no caption; screen readers still need its purpose.
    button->setAccessibleName(accessibleName);
    return button;
}

// The pixmap holds size × ratio device pixels but keeps size as its logical size, so painting uses
// 0..size coordinates: 32 x 32 at ratio 1.5 is 48 x 48 pixels. It is cleared to transparent first,
// since a new pixmap's pixels are not defined.
QPixmap BlankPixmap(QSize size, qreal ratio) {
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The mark of the current colour: a black cross on a transparent ground, 32 x 32.
QPixmap CrossPixmap(qreal ratio) {
    QPixmap pixmap = BlankPixmap(QSize(32, 32), ratio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    // Two 4-unit strokes from corner to corner, 7 units in from each edge.
    painter.drawLine(QPointF(7, 7), QPointF(25, 25));
    painter.drawLine(QPointF(25, 7), QPointF(7, 25));
    return pixmap;
}

// The empty-trash button's picture: a grey bin with a green recycling sign, 32 x 32.
QPixmap RecycleBinPixmap(qreal ratio) {
    QPixmap pixmap = BlankPixmap(QSize(32, 32), ratio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor dark(70, 70, 70);
    painter.setPen(QPen(dark, 1));
    painter.setBrush(QColor(190, 190, 190));
    QPainterPath body;
    body.moveTo(7, 9);
    body.lineTo(25, 9);
    body.lineTo(23, 30);
    body.lineTo(9, 30);
    body.closeSubpath();
    painter.drawPath(body);
    painter.drawRect(QRectF(5, 5, 22, 4));     // the lid
    painter.drawRect(QRectF(13, 2.5, 6, 2.5)); // its handle
    // Three arrows chasing each other round a circle.
    const QPointF centre(16, 19.5);
    const qreal radius = 6;
    painter.setPen(QPen(QColor(0, 150, 40), 2.2, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    for (int i = 0; i < 3; ++i)
        painter.drawArc(circle, (90 + 120 * i) * 16, 85 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 150, 40));
    for (int i = 0; i < 3; ++i) {
        painter.save();
        painter.translate(centre);
        // The painter's rotation turns the other way, hence the minus sign. After it the x axis
        // points at the end of arc i (start + 85°), so the triangle straddles the ring there, 2.5
        // units either side of the radius.
        painter.rotate(-(90.0 + 120 * i + 85));
        QPolygonF head;
        head << QPointF(radius - 2.5, 0) << QPointF(radius + 2.5, 0) << QPointF(radius, 3);
        painter.drawPolygon(head);
        painter.restore();
    }
    return pixmap;
}

// The colour goes to the models of the main window's lists, which its views draw, and to its
// prompt labels.
void ApplyToMainWindow(AppState& state, std::int32_t color) {
    // Both panes, each with a category list and an aircraft list.
    for (std::size_t pane = 0; pane < 2; ++pane) {
        state.Controls.CatLst[pane].SetForeColor(color);
        state.Controls.PlanesLst[pane].SetForeColor(color);
    }
    state.Ui.ApplyForeColor(color);
}

} // namespace

// applyForeColor_ may come in empty and then defaults to recolouring the main window; like state_,
// that lambda keeps a reference to state, so state must outlive the dialog.
OptFrm::OptFrm(QWidget* owner, AppState& state, ApplyForeColorFn applyForeColor)
    : QDialog(owner, BorderlessDialogFlags(owner)), state_(state),
      applyForeColor_(std::move(applyForeColor)) {
    setObjectName(QStringLiteral("OptFrm"));
    setWindowTitle(QString::fromUtf8(kAppTitle));
    setFixedSize(art::Px(7140), art::Px(2580));
    if (!applyForeColor_)
        applyForeColor_ = [&state](std::int32_t color) { ApplyToMainWindow(state, color); };
    // Pictures are drawn for this device pixel ratio so that they stay sharp on scaled screens.
    const qreal ratio = devicePixelRatioF();

    // The order matters: pages must exist before the controls placed on them, and Load below needs
    // every label, the divider and the colour mark's pixmap.
    BuildPageButtons();
    BuildPages();
    BuildColorPage();
    BuildRestorePage(ratio);
    BuildTrashPage(ratio);
    BuildColorMark(ratio);
    BuildCloseButton();
    BuildBlinkTimer();

    // Load also sets warningColor_ to the display colour, so the first tick switches the warning
    // to the blink colour.
    Load();
    blinkTimer_.start();
}

void OptFrm::BuildPageButtons() {
    // The three page buttons behave as one group of option buttons.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(kPageCaptions[i]), this);
        button->setObjectName(QStringLiteral("OptOpt_%1").arg(i));
        // Left edges at 405, 2550 and 4695 twips; each button is 2070 wide, leaving 75 between
        // neighbours.
        button->setGeometry(art::TwipsRect(405 + 2145 * i, 345, 2070, 330));
        button->setCheckable(true);
        // An option button: the space bar chooses it, Enter does not.
        button->setAutoDefault(false);
        // Option buttons drawn as toggle buttons: the chosen page's button stays pressed in. The
        // captions are long for their buttons, so they take the controls' small font.
        button->setFont(art::ControlFont());
        button->setStyleSheet(QStringLiteral(
            "QPushButton { color: black; background: #d6d6d6; border: 2px outset #eeeeee;"
            " padding: 0 1px; }"
            "QPushButton:checked { background: #a9a9a9; border: 2px inset #7a7a7a; }"));
        group->addButton(button, i);
        connect(button, &QPushButton::clicked, this, [this, i] { OnOptOptClick(i); });
        OptOpt_[i] = button;
    }
    // The colour page is the one on top at first, so its button starts pressed.
    OptOpt_[0]->setChecked(true);
}

void OptFrm::BuildPages() {
    constexpr std::array<std::array<int, 4>, 3> kPagePlaces{
        {{375, 705, 6390, 1050}, {345, 705, 6450, 1095}, {375, 705, 6390, 1050}}};
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        const auto& place = kPagePlaces[static_cast<std::size_t>(i)];
        page->setGeometry(art::TwipsRect(place[0], place[1], place[2], place[3]));
        SetFill(page, 0);
        pages_[i] = page;
    }
    // The restore page starts shown but covered by the colour page; the trash page hidden.
    pages_[1]->stackUnder(pages_[0]);
    pages_[2]->hide();
}

void OptFrm::BuildColorPage() {
    QWidget* page = pages_[0];
    FColorlbl_ = MakeLabel(page, "FColorlbl", art::TwipsRect(285, 315, 2490, 480),
                           "Click on a button to change the displays' fore color:", true, true);
    for (int i = 0; i < 8; ++i) {
        auto* button = new QPushButton(page);
        button->setObjectName(QStringLiteral("ColCmd_%1").arg(i));
        const auto& place = kColorPlaces[static_cast<std::size_t>(i)];
        button->setGeometry(art::TwipsRect(place[0], place[1], 450, 450));
        // kColors holds &H00BBGGRR values; face.name() gives the #rrggbb form the style sheet
        // needs.
        const QColor face = art::FromBgr(kColors[static_cast<std::size_t>(i)]);
        button->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; border: 2px outset #9a9a9a; }"
                           "QPushButton:pressed { border-style: inset; }")
                .arg(face.name()));
        // Room for the cross that MarkColor sets as the icon of the current colour's button.
        button->setIconSize(QSize(24, 24));
        button->setAccessibleName(QString::fromLatin1(kColorNames[static_cast<std::size_t>(i)]));
        connect(button, &QPushButton::clicked, this, [this, i] { OnColCmdClick(i); });
        ColCmd_[i] = button;
    }
}

void OptFrm::BuildRestorePage(qreal ratio) {
    QWidget* page = pages_[1];
    AFBtn_[0] =
        MakePictureButton(page, QStringLiteral("AFBtn_0"), art::TwipsRect(195, 180, 615, 600),
                          art::PicturePixmap(art::Picture::Airliner, ratio),
                          QStringLiteral("Restore the FS AIRCRAFT folder"));
    AFBtn_[1] = MakePictureButton(
        page, QStringLiteral("AFBtn_1"), art::TwipsRect(3420, 180, 615, 600),
        art::PicturePixmap(art::Picture::Warning, ratio),
        QStringLiteral("Restore the FS AIRCRAFT folder and delete all the categories"));
    // Each button hands its index to OnAFBtnClick, which passes it on to AFBtnClick.
    for (int i = 0; i < 2; ++i)
        connect(AFBtn_[i], &QPushButton::clicked, this, [this, i] { OnAFBtnClick(i); });
    AFlbl_[0] = MakeLabel(page, "AFlbl_0", art::TwipsRect(915, 270, 2070, 465),
                          "Restores the original FS AIRCRAFT folder", true, false);
    AFlbl_[1] = MakeLabel(page, "AFlbl_1", art::TwipsRect(4140, 195, 2340, 645),
                          "Restores the original FS AIRCRAFT folder AND deletes all the categories",
                          true, false);
    AFlbl_[2] =
        MakeLabel(page, "AFlbl_2", art::TwipsRect(120, 855, 6285, 270),
                  "(This will send all the aircraft in the main FS Aircraft folder)", false, false);
    for (int i = 0; i < 2; ++i)
        AFlbl_[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The line between the two halves, 3 pixels wide.
    restoreDivider_ = new QWidget(page);
    restoreDivider_->setObjectName(QStringLiteral("Line1"));
    // A strip 3 pixels wide, centred on the pixel column for 3270 twips and running from 120 to
    // 765 twips down the page; SetOptColor fills it with the display colour.
    restoreDivider_->setGeometry(art::Px(3270) - 1, art::Px(120), 3, art::Px(765) - art::Px(120));
}

void OptFrm::BuildTrashPage(qreal ratio) {
    QWidget* page = pages_[2];
    Trashlbl_ = MakeLabel(page, "Trashlbl", art::TwipsRect(45, 210, 1665, 615),
                          "Click on this button to empty the aircraft trash:", true, true);
    EmptyCmd_ =
        MakePictureButton(page, QStringLiteral("EmptyCmd"), art::TwipsRect(1890, 150, 1635, 765),
                          RecycleBinPixmap(ratio), QStringLiteral("Empty the aircraft trash"));
    // A red face with the same raised border as the colour buttons.
    EmptyCmd_->setStyleSheet(
        QStringLiteral("QPushButton { background-color: #ff0000; border: 2px outset #9a9a9a; }"
                       "QPushButton:pressed { border-style: inset; }"));
    connect(EmptyCmd_, &QPushButton::clicked, this, [this] { OnEmptyCmdClick(); });
    lblWarning_ = MakeLabel(page, "lblWarning", art::TwipsRect(3645, 195, 2550, 660),
                            "Be carefull: this will definitively delete the aircraft currently "
                            "laying in the trash !",
                            true, true);
}

void OptFrm::BuildColorMark(qreal ratio) {
    // The mark of the current colour, never shown itself: the colour buttons take its picture.
    colorMark_ = new QLabel(this);
    colorMark_->setObjectName(QStringLiteral("Pic"));
    colorMark_->setGeometry(art::TwipsRect(375, 1980, 510, 510));
    colorMark_->setPixmap(CrossPixmap(ratio));
    colorMark_->hide();
}

void OptFrm::BuildCloseButton() {
    CancelButton_ = new QPushButton(QStringLiteral("Close"), this);
    CancelButton_->setObjectName(QStringLiteral("CancelButton"));
    CancelButton_->setGeometry(art::TwipsRect(5610, 2085, 1215, 375));
    connect(CancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // Close is the cancel button (Escape), not a default one.
    new NoDefaultButton(this);
}

void OptFrm::BuildBlinkTimer() {
    // A child, so that it can be found by name like the other controls.
    blinkTimer_.setParent(this);
    blinkTimer_.setObjectName(QStringLiteral("Timer1"));
    blinkTimer_.setInterval(kBlinkMs);
    connect(&blinkTimer_, &QTimer::timeout, this, &OptFrm::OnBlinkTimer);
}

// Returns Ready when the dialog went with its owner; otherwise the restart result the dialog holds
// when exec() ends.
StartUpResult OptFrm::Show(QWidget* owner, AppState& state, ApplyForeColorFn applyForeColor) {
    // On the heap and watched: should the owner go away while the dialog waits, it takes the
    // dialog with it.
    QPointer<OptFrm> dialog = new OptFrm(owner, state, std::move(applyForeColor));
    // The dialog opens at a fixed place on the screen, kept whole on a small one.
    if (QScreen* screen = DialogScreen(owner)) {
        const QRect area = screen->availableGeometry();
        QPoint place = screen->geometry().topLeft() + QPoint(art::Px(2850), art::Px(3975));
        // The upper bound is the last left edge that keeps the dialog inside the free area.
        // std::max keeps it from falling below area.left() when the dialog is wider than the area,
        // which std::clamp would not accept. Example: area 0 to 1279, dialog 477 wide, place at
        // 900 gives 1280 − 477 = 803.
        place.setX(std::clamp(place.x(), area.left(),
                              std::max(area.left(), area.right() + 1 - dialog->width())));
        place.setY(std::clamp(place.y(), area.top(),
                              std::max(area.top(), area.bottom() + 1 - dialog->height())));
        dialog->move(place);
    }
    dialog->exec();
    if (!dialog)
        return StartUpResult::Ready;
    const StartUpResult result = dialog->RestartResult();
    delete dialog;
    return result;
}

// Marks the first of the eight colours equal to the saved one; a saved colour that is none of them
// leaves every colour button unmarked.
void OptFrm::Load() {
    SetOptColor();
    for (int i = 0; i < 8; ++i) {
        if (kColors[static_cast<std::size_t>(i)] == state_.ForeColor) {
            MarkColor(i);
            break;
        }
    }
}

void OptFrm::SetOptColor() {
    const std::int32_t color = state_.ForeColor;
    for (QLabel* label : {FColorlbl_, Trashlbl_, lblWarning_, AFlbl_[0], AFlbl_[1], AFlbl_[2]})
        SetTextColor(label, color);
    SetFill(restoreDivider_, color);
    // Resets the blink to its plain phase, so a new colour shows on the warning at once.
    warningColor_ = color;
}

void OptFrm::MarkColor(int index) {
    // Any index outside 0..7, such as -1, clears every mark.
    for (int i = 0; i < 8; ++i)
        ColCmd_[i]->setIcon(i == index ? QIcon(colorMark_->pixmap()) : QIcon());
}

void OptFrm::OnOptOptClick(int index) {
    // Exactly one page stays visible; the exclusive group keeps the matching button pressed.
    for (int page = 0; page < 3; ++page)
        pages_[page]->setVisible(page == index);
}

void OptFrm::OnColCmdClick(int index) {
    const std::int32_t color = kColors[static_cast<std::size_t>(index)];
    SetTextColor(FColorlbl_, color);
    MarkColor(index);
    state_.ForeColor = color;
    // Saved as decimal text: red, 255, is stored as "255".
    state_.Settings.SaveSetting(kSettingsApp, kSettingsSection, "FColor", std::to_string(color));
    // Recolours all the page labels, FColorlbl_ again among them, and restarts the warning's blink
    // from the new colour.
    SetOptColor();
    applyForeColor_(color);
}

void OptFrm::OnAFBtnClick(int index) {
    const StartUpResult result = AFBtnClick(state_, index);
    // Ready keeps the dialog open; any other result is kept for Show and closes the dialog through
    // reject().
    if (result != StartUpResult::Ready) {
        restartResult_ = result;
        reject();
    }
}

void OptFrm::OnEmptyCmdClick() {
    EmptyCmdClick(state_);
}

void OptFrm::OnBlinkTimer() {
    // Red text blinks with cyan, every other colour with red.
    const std::int32_t blink = state_.ForeColor == kRed ? kCyan : kRed;
    // Alternates between the display colour and the blink colour: with white it goes white, red,
    // white; with red it goes red, cyan, red.
    warningColor_ = warningColor_ == state_.ForeColor ? blink : state_.ForeColor;
    SetTextColor(lblWarning_, warningColor_);
}

void OptFrm::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The plate covers the whole dialog; the pages and buttons draw on top of it.
    art::PaintDialogPlate(painter, rect());
}

} // namespace korvane::ui
