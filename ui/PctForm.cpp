/*
 * Builds the picture window and the double-click path that fills it.
 * PictureViewer::PlanesLstDblClick lists the aircraft's picture files, closes any open viewer,
 * creates a new PctForm and decodes each file at most at screen size. Each decoded picture goes to
 * SetPicture in order, so Img(0) holds the first and each later one gets a new hidden label. The
 * window is shown only after loading; its first show reveals Img(0) and disables "<", and the
 * arrows then move currentPicture_ through img_. Files that fail are gathered and reported in one
 * message after the window appears.
 */
#include "PctForm.h"

#include "Artwork.h"
#include "PictureFiles.h"
#include "PictureLoader.h"
#include "PlatformCaption.h"
#include "Text.h"
#include "UserInterface.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <optional>

namespace korvane::ui {

using art::Px;
using art::TwipsRect;

namespace {

// These four are twips; Px turns them into pixels.
constexpr int kClientWidth = 2520;
constexpr int kClientHeight = 1680;
constexpr int kWindowLeft = 100;
constexpr int kWindowTop = 100;
// Img(0) sits 15 twips (one pixel) above the client area, as designed.
constexpr int kImageTop = -1;
// Logical pixels; PlaceholderPicture multiplies by the device pixel ratio for the backing pixmap,
// so a ratio of 2 gives 334 x 226.
constexpr QSize kPlaceholderSize(167, 113);
// A long list of unreadable files is cut here in the message.
constexpr std::size_t kSkippedShown = 8;

// Indexed("Img", 3) gives "Img_3".
QString Indexed(const char* name, int index) {
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption, const char* tip,
                       const QRect& place) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(art::LabelFont());
    button->setToolTip(QString::fromLatin1(tip));
    button->setGeometry(place);
    return button;
}

// The hourglass while the pictures load, given back on every way out.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { Restore(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    // An early Restore makes the destructor do nothing, so the override cursor is popped once only
    // and Qt's cursor stack stays balanced.
    void Restore() {
        if (active_)
            QApplication::restoreOverrideCursor();
        active_ = false;
    }

private:
    bool active_ = true;
};

// The window can be made as large as its screen and no larger, so no picture needs more pixels.
QSize LargestPicture(const QWidget& window) {
    // A window not yet on a screen falls back to the primary one. Device pixels are returned, so
    // 1440 x 900 at a ratio of 2 gives 2880 x 1800.
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {1920, 1200};
    return screen->size() * screen->devicePixelRatio();
}

// The text after the last character found in kSep; a path holding none of them is returned whole.
std::string FileName(const std::string& path) {
    const auto cut = path.find_last_of(kSep);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

} // namespace

// --- The window -------------------------------------------------------------------------------

// A framed, sizable tool window without buttons in its frame: without the title hint the
// desktop would draw no frame at all, and the user could not drag its edges.
PctForm::PctForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("PctForm"));
    // Closing, by "x" or by PictureViewer::Close, deletes the window, and the viewer's QPointer
    // then reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    setPalette(colours);

    // Never shown: it only stores the placeholder pixmap, which is copied into Img(0) here and by
    // ShowPlaceholder.
    placeholder_ = new QLabel(this);
    placeholder_->setObjectName(QStringLiteral("Image2"));
    placeholder_->setGeometry(TwipsRect(765, 1755, 2505, 1695));
    placeholder_->setPixmap(PlaceholderPicture(devicePixelRatioF()));
    placeholder_->hide();

    // Img(0) starts with the placeholder, so a window that gets no picture still shows one;
    // SetPicture(0, ...) replaces it.
    QLabel* first = NewImage(Indexed("Img", 0));
    first->setPixmap(placeholder_->pixmap());
    img_.push_back(first);

    // Index 1 is "<" and 0 is ">", matching ImgCmdClick, where 0 moves forward.
    imgCmd_[1] = NewButton(this, "ImgCmd_1", "<", "Previous Picture", TwipsRect(0, 0, 250, 250));
    imgCmd_[0] = NewButton(this, "ImgCmd_0", ">", "Next Picture", TwipsRect(270, 0, 250, 250));
    exitBtn_ = NewButton(this, "ExitBtn", "x", "Close the picture", TwipsRect(675, 0, 250, 250));
    // index is captured by value, so each lambda passes its own button's index.
    for (int index = 0; index < 2; ++index)
        connect(imgCmd_[static_cast<std::size_t>(index)], &QPushButton::clicked, this,
                [this, index] { ImgCmdClick(index); });
    connect(exitBtn_, &QPushButton::clicked, this, &QWidget::close);

    // Load: the window's place replaces any start position.
    resize(Px(kClientWidth), Px(kClientHeight));
    move(Px(kWindowLeft), Px(kWindowTop));
    // Lays out Img(0) and "x" now, before any picture arrives, because SetPicture copies Img(0)'s
    // geometry to every later label.
    ApplySizes();
}

PctForm::~PctForm() = default;

QLabel* PctForm::NewImage(const QString& name) {
    auto* image = new QLabel(this);
    image->setObjectName(name);
    // Every picture fills the window, whatever its proportions.
    image->setScaledContents(true);
    image->hide();
    // Under the buttons, which were made after it or are raised below.
    image->lower();
    return image;
}

// Callers pass counts 0, 1, 2, ... in order, so for count > 0 the new label lands at index count
// and its name matches: three pictures give Img(0), Img_1 and Img_2.
void PctForm::SetPicture(int count, QImage picture) {
    QLabel* target = nullptr;
    if (count == 0) {
        target = img_.front();
    } else {
        target = NewImage(Indexed("Img", count));
        target->setGeometry(img_.front()->geometry());
        img_.push_back(target);
    }
    target->setPixmap(QPixmap::fromImage(std::move(picture)));
}

void PctForm::ShowPlaceholder() {
    img_.front()->setPixmap(placeholder_->pixmap());
}

void PctForm::ShowNavigation(bool visible) {
    for (QPushButton* button : imgCmd_)
        button->setVisible(visible);
}

// The backing pixmap is in device pixels with the ratio set, so the painting below works in 167 x
// 113 logical coordinates.
QPixmap PctForm::PlaceholderPicture(qreal devicePixelRatio) {
    QPixmap pixmap(kPlaceholderSize * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(QColor(246, 247, 249));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(kPlaceholderSize));
    art::PaintPicture(painter, art::Picture::NoPicture, area.adjusted(24, 8, -24, -8));
    QFont font = art::LabelFont();
    font.setPixelSize(20);
    painter.setFont(font);
    // A white halo keeps the red words readable over the drawing.
    QPainterPath words;
    const QFontMetricsF metrics(font);
    const QString text = QStringLiteral("NO PICTURE");
    // Centred horizontally by half the text's advance; the baseline sits half the ascent below the
    // centre, less 2, so the capitals are centred vertically.
    words.addText(area.center() +
                      QPointF(-metrics.horizontalAdvance(text) / 2, metrics.ascent() / 2 - 2),
                  font, text);
    // Stroked before filling, so the red covers the inner half of the white outline.
    painter.strokePath(words, QPen(QColor(255, 255, 255, 220), 3.0));
    painter.fillPath(words, QColor(204, 0, 0));
    return pixmap;
}

void PctForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Run on every show, because the window title is empty.
    ShowNoCaption(*this);
    if (!activated_)
        FirstActivation();
}

// Runs once, when the window is first shown. Coming back to the window later keeps the picture
// that was showing.
void PctForm::FirstActivation() {
    activated_ = true;
    img_.front()->show();
    imgCmd_[1]->setEnabled(false);
    currentPicture_ = 0;
}

void PctForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplySizes();
}

// The pictures cover the client area (one pixel above it, where Img(0) was designed) and "x"
// keeps to the right edge.
void PctForm::ApplySizes() {
    // While minimized the labels keep their last geometry.
    if (isMinimized())
        return;
    const QRect place(0, kImageTop, width(), height() - kImageTop);
    for (QLabel* image : img_)
        image->setGeometry(place);
    // Kept at x = 0 when the window is narrower than the button.
    exitBtn_->move(std::max(0, width() - exitBtn_->width()), exitBtn_->y());
}

void PctForm::ImgCmdClick(int index) {
    // With three pictures and currentPicture_ 0, ">" gives 1 and leaves ">" enabled; a second ">"
    // gives 2, equal to last, and disables it. The min and max clamp the index to the labels that
    // exist.
    const int last = ImgCount() - 1;
    Img(currentPicture_)->hide();
    if (index == 0) {
        imgCmd_[1]->setEnabled(true);
        currentPicture_ = static_cast<std::int16_t>(std::min(currentPicture_ + 1, last));
        imgCmd_[0]->setEnabled(currentPicture_ != last);
    } else {
        imgCmd_[0]->setEnabled(true);
        currentPicture_ = static_cast<std::int16_t>(std::max(currentPicture_ - 1, 0));
        imgCmd_[1]->setEnabled(currentPicture_ != 0);
    }
    Img(currentPicture_)->show();
}

// --- The double-click -------------------------------------------------------------------------

PictureViewer::PictureViewer(AppState& state, QWidget* owner) : state_(state), owner_(owner) {}

// Deleting a null QPointer's data is a no-op when no viewer is open.
PictureViewer::~PictureViewer() {
    delete window_.data();
}

void PictureViewer::Close() {
    if (window_) {
        window_->close(); // deletes itself
        // Cleared at once, so Window() reports no viewer even before the deferred deletion runs.
        window_ = nullptr;
    }
}

void PictureViewer::PlanesLstDblClick(int pane) {
    const std::optional<std::string> folder = CurrentAircraftFolder(state_, pane);
    // No aircraft on the current line: the open viewer is left alone.
    if (!folder)
        return;
    auto files = ListPictureFiles(state_.Fso, *folder);
    // Done before the error check, so a folder that cannot be listed still closes the previous
    // viewer.
    Close();
    if (!files) {
        state_.Ui.ShowMessage(std::string(kAppTitle) + " - Carefull !",
                              std::string(kCrLf) +
                                  "The pictures of this aircraft cannot be shown:" + kCrLf + kCrLf +
                                  files.error().Describe() + kCrLf + kCrLf +
                                  "If another program moved or deleted the folder, click the "
                                  "category again to list its aircraft anew.",
                              kIconError, kButtonsOk);
        return;
    }

    WaitCursor wait;
    auto* window = new PctForm(owner_.data());
    window_ = window;
    // Taken from the new, hidden window, which may sit on its owner's screen.
    const QSize largest = LargestPicture(*window);
    int count = 0;
    std::vector<std::string> skipped;
    for (const std::string& path : *files) {
        LoadedPicture picture = LoadPicture(state_.Fso, path, largest);
        if (picture.Image.isNull()) {
            skipped.push_back(FileName(path) + ": " + picture.Problem);
            continue;
        }
        window->SetPicture(count, std::move(picture.Image));
        ++count;
    }
    // Nothing decoded: Img(0) shows the placeholder and the arrows are hidden.
    if (count == 0)
        window->ShowPlaceholder();
    window->ShowNavigation(count > 1);
    // The hourglass goes before show and before any message, so the dialog does not run under it.
    wait.Restore();
    window->show();
    // Reported after show, so the message appears over the viewer.
    ReportSkipped(skipped);
}

void PictureViewer::ReportSkipped(const std::vector<std::string>& skipped) {
    if (skipped.empty())
        return;
    std::string prompt =
        std::string(kCrLf) +
        (skipped.size() == 1 ? "One file of this aircraft is named like a picture but cannot be "
                               "shown, so the viewer leaves it out:"
                             : std::to_string(skipped.size()) +
                                   " files of this aircraft are named like pictures but cannot "
                                   "be shown, so the viewer leaves them out:") +
        kCrLf;
    // Eleven skipped files list eight names and then "... and 3 more."
    for (std::size_t i = 0; i < skipped.size() && i < kSkippedShown; ++i)
        prompt += kCrLf + skipped[i] + ".";
    if (skipped.size() > kSkippedShown)
        prompt += std::string(kCrLf) + "... and " + std::to_string(skipped.size() - kSkippedShown) +
                  " more.";
    state_.Ui.ShowMessage(std::string(kAppTitle) + " - Pictures", prompt, kIconInformation,
                          kButtonsOk);
}

} // namespace korvane::ui
