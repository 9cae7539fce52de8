/*
 * Builds the program's fixed-size main window from tables of twip positions and shows the state
 * held in MainControls. The constructor creates the labels, then the list views and buttons, and
 * only then binds the controls' Changed callbacks, because those callbacks update the widgets just
 * built. Buttons pass their index to the handlers in MainFormActions. The Exit button and closing
 * the window both go through EndProgram, which runs Unload once, closes the other open top-level
 * windows and quits. The background is painted by PaintPlate through background_.
 */
#include "MainForm.h"

#include "CaptionText.h"
#include "PictureButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#ifndef KORVANE_VERSION_MAJOR
#error "KORVANE_VERSION_MAJOR comes from the project version"
#endif

namespace korvane::ui {

using art::Px;
using art::TwipsRect;

namespace {

// Where everything sits, in twips, as the window was designed.
constexpr int kClientWidth = 9060;
// The client area's height in twips; together with kClientWidth it fixes the window's size through
// Px.
constexpr int kClientHeight = 7725;
constexpr int kWindowLeft = 1000;
constexpr int kWindowTop = 1000;

// A rectangle in twips; Rect converts it through TwipsRect for setGeometry.
struct Place {
    int Left, Top, Width, Height;
    QRect Rect() const { return TwipsRect(Left, Top, Width, Height); }
};

// Indexed by pane: entry 0 is the left prompt and entry 1 the right one.
constexpr std::array<Place, 2> kPrmLbl{{{495, 270, 3570, 465}, {4920, 270, 3630, 495}}};
// Entries 0 and 1 are the category captions and entries 2 and 3 the aircraft captions; i % 2 gives
// the pane, so entry 3 is the aircraft caption of the right pane.
constexpr std::array<Place, 4> kLblCat{{{330, 975, 3045, 195},
                                        {5670, 975, 3045, 195},
                                        {330, 3135, 3045, 195},
                                        {5685, 3135, 3045, 195}}};
constexpr std::array<Place, 2> kCatLst{{{360, 1425, 2955, 1395}, {5760, 1425, 2940, 1395}}};
constexpr std::array<Place, 2> kPlanesLst{{{345, 3555, 2985, 3540}, {5715, 3555, 2985, 3540}}};
constexpr std::array<Place, 4> kCatCmd{{{3825, 1410, 1425, 375},
                                        {3825, 1770, 1425, 345},
                                        {3825, 2100, 1425, 360},
                                        {3825, 2445, 1425, 360}}};
constexpr std::array<Place, 2> kTrfBtn{{{3840, 3555, 1425, 615}, {3840, 4155, 1425, 600}}};
constexpr std::array<Place, 2> kTrashBtn{{{3840, 4740, 720, 825}, {4545, 4740, 720, 825}}};
// Same order as kPrgCmdText and kPrgPicture: Exit at the lower right, Help at the upper left,
// About at the lower left and Options at the upper right of a two-by-two block.
constexpr std::array<Place, 4> kPrgCmd{{{4545, 6360, 720, 825},
                                        {3840, 5550, 720, 825},
                                        {3840, 6360, 720, 825},
                                        {4545, 5550, 720, 825}}};

// In Caption, an ampersand marks the letter that Qt underlines and uses as the button's keyboard
// shortcut.
struct ButtonText {
    const char* Caption;
    const char* ToolTip; // empty: none
    const char* Accessible;
};

constexpr std::array<ButtonText, 4> kCatCmdText{{
    {"&Create Category", "Create a new category", "Create Category"},
    {"&Rename Category", "Rename the selected category", "Rename Category"},
    {"&Delete Category", "Delete the selected category", "Delete Category"},
    {"Set as &FS Active", "Set the selected category as active in FS", "Set as FS Active"},
}};
// The transfer buttons have empty captions because they show only their arrow pictures.
constexpr std::array<ButtonText, 2> kTrfBtnText{{
    {"", "Transfers the selected airplanes from left to right category",
     "Transfers the selected airplanes from left to right category"},
    {"", "Transfer the selected airplanes from right to left category",
     "Transfer the selected airplanes from right to left category"},
}};
constexpr std::array<ButtonText, 2> kTrashBtnText{{
    {"Rest&ore", "Restore aircraft from the trash", "Restore"},
    {"D&elete", "Send the selected aircraft in the trash", "Delete"},
}};
constexpr std::array<ButtonText, 4> kPrgCmdText{{
    {"&Exit", "Close Korvane", "Exit"},
    {"&Help", "", "Help"},
    {"&About", "", "About"},
    {"O&ptions", "", "Options"},
}};
constexpr std::array<art::Picture, 2> kTrfPicture{art::Picture::ArrowRight,
                                                  art::Picture::ArrowLeft};
constexpr std::array<art::Picture, 2> kTrashPicture{art::Picture::TrashRestore,
                                                    art::Picture::TrashDelete};
constexpr std::array<art::Picture, 4> kPrgPicture{art::Picture::Exit, art::Picture::Help,
                                                  art::Picture::About, art::Picture::Options};

// Any pane other than 0 is named as the right pane.
const char* PaneName(int pane) {
    return pane == 0 ? "left pane" : "right pane";
}

// Joins a name and an index with an underscore, so ("CatCmd", 2) gives "CatCmd_2".
QString Indexed(const char* name, int index) {
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

// The recessed boxes of the plate, around the controls they hold (logical pixels).
constexpr std::array<QRect, 2> PromptBoxes() {
    // Each QRect built from two points includes both corners, so the left box is 279 - 25 + 1 =
    // 255 pixels wide.
    return {QRect(QPoint(25, 11), QPoint(279, 56)), QRect(QPoint(320, 11), QPoint(578, 56))};
}
// Columns and rows of the recessed panels behind the lists and buttons, used only by PaintPlate.
constexpr int kColumnLeft = 14, kColumnRight = 231;  // left lists
constexpr int kMiddleLeft = 246, kMiddleRight = 360; // buttons
constexpr int kRightLeft = 372, kRightRight = 590;   // right lists
constexpr int kRow1Top = 86, kRow1Bottom = 197;      // category lists
constexpr int kRow2Top = 228, kRow2Bottom = 489;     // aircraft lists

// Works on a copy of the widget's palette and sets it back, changing only WindowText, the colour a
// QLabel draws its text in.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// Takes a button the caller has just created, a plain QPushButton or a PictureButton, and makes it
// a child of parent, which then owns it. The tooltip is set only when its string has a first
// character. The same pointer is returned so the caller can store it.
QPushButton* MakeButton(QWidget* parent, const QString& name, const Place& place,
                        const ButtonText& text, QPushButton* button) {
    button->setParent(parent);
    button->setObjectName(name);
    button->setGeometry(place.Rect());
    if (*text.ToolTip)
        button->setToolTip(QString::fromUtf8(text.ToolTip));
    button->setAccessibleName(QString::fromUtf8(text.Accessible));
    return button;
}

} // namespace

QString LegalNotice() {
    return QStringLiteral("Copyright \u00A9 2025 the Korvane developers");
}

// The minor version is padded to two digits: major 3 and minor 5 give "Title - ver. 3.05 - "
// followed by the notice.
QString MainCaption(const QString& appTitle, int major, int minor, const QString& legalNotice) {
    return appTitle + QStringLiteral(" - ver. ") + QString::number(major) + QLatin1Char('.') +
           QStringLiteral("%1").arg(minor, 2, 10, QLatin1Char('0')) + QStringLiteral(" - ") +
           legalNotice;
}

// CustomizeWindowHint replaces the default decorations with only the hints listed, so there is no
// maximise button; background_ is set to paint with PaintPlate.
MainForm::MainForm(MainControls& controls, MainFormActions actions, const QString& appTitle,
                   QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      controls_(controls), actions_(std::move(actions)), background_(&MainForm::PaintPlate) {
    setObjectName(QStringLiteral("MainForm"));
    setFont(art::ControlFont());
    setFixedSize(Px(kClientWidth), Px(kClientHeight));
    setWindowIcon(art::PictureIcon(art::Picture::Airliner));
    setAccessibleName(QStringLiteral("Korvane"));

    // The order matters: BindControls calls ShowCaption and ShowEnabled, which use the labels and
    // buttons the first two calls create.
    BuildLabels();
    BuildControls();
    BindControls();

    // The load: the window's place and its caption.
    move(Px(kWindowLeft), Px(kWindowTop));
    setWindowTitle(
        MainCaption(appTitle, KORVANE_VERSION_MAJOR, KORVANE_VERSION_MINOR, LegalNotice()));
}

// The Changed callbacks set in BindControls capture this. Clearing them keeps a later change in
// controls_, which is held by reference, from calling into a destroyed form.
MainForm::~MainForm() {
    for (auto& label : controls_.PrmLbl)
        label.Changed = nullptr;
    for (auto& button : controls_.TrfBtn)
        button.Changed = nullptr;
    for (auto& button : controls_.CatCmd)
        button.Changed = nullptr;
}

void MainForm::BuildLabels() {
    for (int pane = 0; pane < 2; ++pane) {
        auto* label = new QLabel(this);
        label->setObjectName(Indexed("PrmLbl", pane));
        label->setGeometry(kPrmLbl[static_cast<std::size_t>(pane)].Rect());
        label->setFont(art::LabelFont());
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setAccessibleName(QStringLiteral("Selected category, ") + PaneName(pane));
        SetTextColour(label, art::FromBgr(kCyan));
        // Only the right prompt gets a frame. Its Light and Dark palette roles colour the two
        // edges of the sunken panel.
        if (pane == 1) {
            // The right prompt is drawn with a thin sunken border.
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setLineWidth(1);
            QPalette palette = label->palette();
            palette.setColor(QPalette::Light, QColor(96, 100, 108));
            palette.setColor(QPalette::Dark, QColor(0, 0, 0));
            label->setPalette(palette);
        }
        prmLbl_[static_cast<std::size_t>(pane)] = label;
    }
    // Four captions: i below 2 gives CATEGORY, otherwise AIRCRAFT, and i % 2 gives the pane.
    for (int i = 0; i < 4; ++i) {
        auto* label =
            new QLabel(i < 2 ? QStringLiteral("CATEGORY") : QStringLiteral("AIRCRAFT"), this);
        label->setObjectName(Indexed("LBLCat", i));
        label->setGeometry(kLblCat[static_cast<std::size_t>(i)].Rect());
        label->setFont(art::LabelFont());
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setAccessibleName((i < 2 ? QStringLiteral("Category list caption, ")
                                        : QStringLiteral("Aircraft list caption, ")) +
                                 PaneName(i % 2));
        SetTextColour(label, art::FromBgr(0x00000080));
        // Engraved into the metal: a faint highlight under the letters.
        auto* engraving = new QGraphicsDropShadowEffect(label);
        // Zero blur and a one-pixel downward offset in translucent white give a sharp highlight
        // line just below each letter.
        engraving->setBlurRadius(0);
        engraving->setOffset(0, 1);
        engraving->setColor(QColor(255, 255, 255, 150));
        label->setGraphicsEffect(engraving);
        lblCat_[static_cast<std::size_t>(i)] = label;
    }
}

void MainForm::BuildControls() {
    // Each list view shows one ListModel from controls_; the pane's name is added to its
    // accessible name.
    auto makeList = [this](ListModel& model, const char* name, int pane, const Place& place,
                           const QString& accessible) {
        auto* list = new ListBoxView(model, this);
        list->setObjectName(Indexed(name, pane));
        list->setGeometry(place.Rect());
        list->setAccessibleName(accessible + PaneName(pane));
        return list;
    };
    for (int pane = 0; pane < 2; ++pane) {
        const auto p = static_cast<std::size_t>(pane);
        catLst_[p] = makeList(controls_.CatLst[p], "CatLst", pane, kCatLst[p],
                              QStringLiteral("Categories, "));
        catLst_[p]->SetAcceptsDrops(true);
        planesLst_[p] = makeList(controls_.PlanesLst[p], "PlanesLst", pane, kPlanesLst[p],
                                 QStringLiteral("Aircraft, "));
        // A double click on an aircraft list passes the pane to PlanesDblClick, and does nothing
        // while that handler is empty.
        connect(planesLst_[p], &ListBoxView::DblClick, this, [this, pane] {
            if (actions_.PlanesDblClick)
                actions_.PlanesDblClick(pane);
        });
    }

    // Each button hands its index to its handler.
    auto forward = [this](QPushButton* button, std::function<void(int)> MainFormActions::*handler,
                          int index) {
        connect(button, &QPushButton::clicked, this, [this, handler, index] {
            if (const auto& run = actions_.*handler)
                run(index);
        });
    };
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        catCmd_[k] = MakeButton(this, Indexed("CatCmd", i), kCatCmd[k], kCatCmdText[k],
                                new QPushButton(QString::fromUtf8(kCatCmdText[k].Caption)));
        forward(catCmd_[k], &MainFormActions::CatCmd, i);
    }
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The transfer buttons get an empty caption because their text entries are empty.
        trfBtn_[k] = MakeButton(this, Indexed("TrfBtn", i), kTrfBtn[k], kTrfBtnText[k],
                                new PictureButton(kTrfPicture[k], QString()));
        forward(trfBtn_[k], &MainFormActions::TrfBtn, i);
    }
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        trashBtn_[k] = MakeButton(
            this, Indexed("TrashBtn", i), kTrashBtn[k], kTrashBtnText[k],
            new PictureButton(kTrashPicture[k], QString::fromUtf8(kTrashBtnText[k].Caption)));
        forward(trashBtn_[k], &MainFormActions::TrashBtn, i);
    }
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        prgCmd_[k] = MakeButton(
            this, Indexed("PrgCmd", i), kPrgCmd[k], kPrgCmdText[k],
            new PictureButton(kPrgPicture[k], QString::fromUtf8(kPrgCmdText[k].Caption)));
        // Exit alone calls EndProgram directly, so the PrgCmd handler only ever receives indices 1
        // to 3.
        if (i == 0)
            connect(prgCmd_[k], &QPushButton::clicked, this, &MainForm::EndProgram);
        else
            forward(prgCmd_[k], &MainFormActions::PrgCmd, i);
    }

    // Tab order: the left category list, the category buttons, the right category list, then
    // the lower row from left to right.
    const std::array<QWidget*, 16> order{catLst_[0], catCmd_[0],   catCmd_[1],    catCmd_[2],
                                         catCmd_[3], catLst_[1],   planesLst_[0], trfBtn_[0],
                                         trfBtn_[1], trashBtn_[0], trashBtn_[1],  prgCmd_[1],
                                         prgCmd_[3], prgCmd_[2],   prgCmd_[0],    planesLst_[1]};
    // Links each adjacent pair: 16 widgets give 15 calls. The lower buttons follow their rows:
    // Help, Options, About, Exit.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

// Each callback refreshes only what its control shows. Every refresh also runs once straight away,
// so the window opens with the model's current captions and enabled states.
void MainForm::BindControls() {
    for (int pane = 0; pane < 2; ++pane) {
        controls_.PrmLbl[static_cast<std::size_t>(pane)].Changed = [this, pane] {
            ShowCaption(pane);
        };
        ShowCaption(pane);
    }
    for (auto& button : controls_.TrfBtn)
        button.Changed = [this] { ShowEnabled(); };
    for (auto& button : controls_.CatCmd)
        button.Changed = [this] { ShowEnabled(); };
    ShowEnabled();
}

void MainForm::ShowCaption(int pane) {
    const auto p = static_cast<std::size_t>(pane);
    // The model's caption goes through CaptionText. The same text is also the label's accessible
    // description, so screen readers announce the selected category.
    const QString text = CaptionText(controls_.PrmLbl[p].Caption);
    prmLbl_[p]->setText(text);
    prmLbl_[p]->setAccessibleDescription(text);
}

// Any change to one transfer or category button refreshes all six, with the indices of trfBtn_ and
// catCmd_ matching those in controls_.
void MainForm::ShowEnabled() {
    for (std::size_t i = 0; i < trfBtn_.size(); ++i)
        trfBtn_[i]->setEnabled(controls_.TrfBtn[i].Enabled);
    for (std::size_t i = 0; i < catCmd_.size(); ++i)
        catCmd_[i]->setEnabled(controls_.CatCmd[i].Enabled);
}

// Takes a colour in BGR order, as FromBgr does, and applies it to both prompts and to the four
// list models; the CATEGORY and AIRCRAFT captions keep their own colour.
void MainForm::ApplyForeColor(std::int32_t bgr) {
    for (int pane = 0; pane < 2; ++pane) {
        const auto p = static_cast<std::size_t>(pane);
        SetTextColour(prmLbl_[p], art::FromBgr(bgr));
        controls_.CatLst[p].SetForeColor(bgr);
        controls_.PlanesLst[p].SetForeColor(bgr);
    }
}

void MainForm::EndProgram() {
    // ending_ makes this part run once. close() below raises closeEvent, which sees ending_ set
    // and does not call back in. The quit request is made on every call.
    if (!ending_) {
        ending_ = true;
        if (actions_.Unload)
            actions_.Unload();
        // Every other window goes with the main window: help, About, the picture viewer.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != this && window->isVisible())
                window->close();
        close();
    }
    QCoreApplication::quit();
}

void MainForm::closeEvent(QCloseEvent* event) {
    // Closing is never refused, and it ends the program.
    event->accept();
    if (!ending_)
        EndProgram();
}

void MainForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    background_.Draw(painter, *this);
}

// Paints from the bottom up: the red fill, the metal plate over the whole area, the two black
// prompt boxes, six blue panels, and finally two screws.
void MainForm::PaintPlate(QPainter& painter, const QRect& area) {
    // Red under everything, as designed; the plate covers it all.
    painter.fillRect(area, QColor(255, 0, 0));
    art::PaintMetalPlate(painter, area);
    for (const QRect& box : PromptBoxes())
        art::PaintRecessedPanel(painter, box, art::PanelBlack());
    const QColor blue = art::PanelBlue();
    // Each of the two rows gets three panels: the left lists, the middle buttons and the right
    // lists.
    for (auto [top, bottom] :
         {std::pair{kRow1Top, kRow1Bottom}, std::pair{kRow2Top, kRow2Bottom}}) {
        art::PaintRecessedPanel(
            painter, QRect(QPoint(kColumnLeft, top), QPoint(kColumnRight, bottom)), blue);
        art::PaintRecessedPanel(
            painter, QRect(QPoint(kMiddleLeft, top), QPoint(kMiddleRight, bottom)), blue);
        art::PaintRecessedPanel(painter,
                                QRect(QPoint(kRightLeft, top), QPoint(kRightRight, bottom)), blue);
    }
    // Two more screws hold the plate at the middle of its top and bottom edges.
    art::PaintScrew(painter, QPointF(area.center().x() + 0.5, 33.5), 4.6);
    art::PaintScrew(painter, QPointF(area.center().x() + 0.5, area.bottom() - 8.5), 4.6);
}

} // namespace korvane::ui
