#include "frmBrowser.h"

#include "Artwork.h"
#include "BrowserIcons.h"
#include "HelpBrowser.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <array>

namespace korvane::ui {

using art::Px;

namespace {

constexpr int kClientLeft = 495;
constexpr int kClientTop = 2415;
constexpr int kClientWidth = 10050;
constexpr int kClientHeight = 5805;
constexpr int kToolbarHeight = 480;
constexpr int kStripHeight = 420;
constexpr int kBrowserTop = 990;
constexpr int kPollMs = 5;
constexpr const char* kHelpPage = "qor.htm";
// The topic index of the help page: what Search opens.
constexpr const char* kSearchAnchor = "index";

constexpr std::array<const char*, 6> kButtonKeys{"Back",    "Forward", "Stop",
                                                 "Refresh", "Home",    "Search"};

} // namespace

QString HelpStartAddress(FileSystem& fso, const std::string& dataDir, const QString& programDir) {
    std::string inData = dataDir;
    if (!inData.empty() && inData.back() != kSep)
        inData += kSep;
    inData += kHelpPage;
    const QDir program(programDir);
    const std::array<std::string, 3> places{
        inData,
        QDir::toNativeSeparators(program.filePath(QString::fromLatin1(kHelpPage))).toStdString(),
        QDir::toNativeSeparators(
            QDir::cleanPath(program.filePath(QStringLiteral("../share/korvane/") +
                                             QString::fromLatin1(kHelpPage))))
            .toStdString()};
    for (const std::string& place : places)
        if (fso.FileExists(place))
            return QString::fromStdString(place);
    return QString::fromStdString(inData);
}

// --- The window -------------------------------------------------------------------------------

frmBrowser::frmBrowser(FileSystem& fso, QString startAddress, QString appTitle, QWidget* owner)
    // A window of its own kind would be a second program in the task bar; a dialog-kind window
    // is owned by the main window (transient for it), which keeps it out of the task bar and
    // above its owner, with its frame and all its buttons.
    : QWidget(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      startAddress_(std::move(startAddress)), appTitle_(std::move(appTitle)) {
    setObjectName(QStringLiteral("frmBrowser"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(art::PictureIcon(art::Picture::Airliner));
    setWindowTitle(QString());

    BuildToolbar();
    BuildAddressStrip();

    brwWebBrowser_ = new HelpBrowser(fso, this);
    brwWebBrowser_->move(0, Px(kBrowserTop));
    connect(brwWebBrowser_, &HelpBrowser::DownloadComplete, this, &frmBrowser::DownloadComplete);

    timTimer_ = new QTimer(this);
    timTimer_->setObjectName(QStringLiteral("timTimer"));
    timTimer_->setInterval(kPollMs);
    connect(timTimer_, &QTimer::timeout, this, &frmBrowser::TimerTick);

    setGeometry(Px(kClientLeft), Px(kClientTop), Px(kClientWidth), Px(kClientHeight));
}

frmBrowser::~frmBrowser() = default;

void frmBrowser::BuildToolbar() {
    tbToolBar_ = new QToolBar(this);
    tbToolBar_->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar_->setMovable(false);
    tbToolBar_->setFloatable(false);
    tbToolBar_->setIconSize(QSize(24, 24));
    tbToolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbToolBar_->setGeometry(0, 0, Px(kClientWidth), Px(kToolbarHeight));

    // The label of the original design, under the buttons; nothing refers to it.
    auto* lblAddress = new QLabel(QStringLiteral("&Address:"), tbToolBar_);
    lblAddress->setObjectName(QStringLiteral("lblAddress"));
    lblAddress->setFont(art::ControlFont());
    lblAddress->setGeometry(art::TwipsRect(0, 0, 705, 255));
    lblAddress->hide();

    for (const char* name : kButtonKeys) {
        const QString key = QString::fromLatin1(name);
        QAction* button = tbToolBar_->addAction(BrowserIcon(key), key);
        button->setObjectName(key);
        button->setData(key);
        button->setToolTip(key);
    }
    connect(tbToolBar_, &QToolBar::actionTriggered, this,
            [this](QAction* button) { ButtonClick(button->data().toString()); });
}

void frmBrowser::BuildAddressStrip() {
    picAddress_ = new QWidget(this);
    picAddress_->setObjectName(QStringLiteral("picAddress"));
    picAddress_->setGeometry(0, Px(kToolbarHeight), Px(kClientWidth), Px(kStripHeight));

    addressLabel_ = new QLabel(QStringLiteral("Address:"), picAddress_);
    addressLabel_->setObjectName(QStringLiteral("Label1"));
    addressLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addressLabel_->move(Px(60), Px(90));
    addressLabel_->adjustSize();

    cboAddress_ = new QComboBox(picAddress_);
    cboAddress_->setObjectName(QStringLiteral("cboAddress"));
    cboAddress_->setEditable(true);
    // Typed addresses are opened but never join the list, and are not completed behind the
    // user's back.
    cboAddress_->setInsertPolicy(QComboBox::NoInsert);
    cboAddress_->setCompleter(nullptr);
    cboAddress_->setGeometry(art::TwipsRect(795, 15, 9855, 315));
    // The combo box holds the keyboard focus for its line edit and hands keys to it directly, so
    // Enter is taken where it arrives.
    cboAddress_->installEventFilter(this);
    cboAddress_->lineEdit()->installEventFilter(this);
    connect(cboAddress_, &QComboBox::activated, this, [this] { AddressClick(); });
    // Its "&" marks an access key, as on the original label; hidden, the label takes no keys.
    if (auto* lblAddress = tbToolBar_->findChild<QLabel*>(QStringLiteral("lblAddress")))
        lblAddress->setBuddy(cboAddress_);
}

QAction* frmBrowser::ToolbarButton(const QString& key) const {
    return tbToolBar_->findChild<QAction*>(key);
}

void frmBrowser::Load() {
    show();
    tbToolBar_->update();
    ApplySizes();
    if (!startAddress_.isEmpty()) {
        cboAddress_->setEditText(startAddress_);
        cboAddress_->addItem(cboAddress_->currentText());
        cboAddress_->setCurrentIndex(0);
        QUrl search = QUrl::fromLocalFile(QDir::fromNativeSeparators(startAddress_));
        search.setFragment(QString::fromLatin1(kSearchAnchor));
        brwWebBrowser_->SetSearchPage(search);
        timTimer_->start();
        brwWebBrowser_->Navigate(startAddress_);
    }
}

// --- Events ---------------------------------------------------------------------------------

void frmBrowser::ButtonClick(const QString& key) {
    timTimer_->start();
    if (key == QLatin1String("Back")) {
        brwWebBrowser_->GoBack();
    } else if (key == QLatin1String("Forward")) {
        brwWebBrowser_->GoForward();
    } else if (key == QLatin1String("Refresh")) {
        brwWebBrowser_->Refresh();
    } else if (key == QLatin1String("Home")) {
        brwWebBrowser_->GoHome();
    } else if (key == QLatin1String("Search")) {
        brwWebBrowser_->GoSearch();
    } else if (key == QLatin1String("Stop")) {
        timTimer_->stop();
        brwWebBrowser_->Stop();
        setWindowTitle(brwWebBrowser_->LocationName());
    }
}

void frmBrowser::AddressClick() {
    timTimer_->start();
    brwWebBrowser_->Navigate(cboAddress_->currentText());
}

void frmBrowser::TimerTick() {
    if (brwWebBrowser_->Busy()) {
        setWindowTitle(QStringLiteral("Working..."));
    } else {
        timTimer_->stop();
        setWindowTitle(brwWebBrowser_->LocationName());
    }
}

void frmBrowser::DownloadComplete() {
    setWindowTitle(appTitle_ + QStringLiteral(" - ") + brwWebBrowser_->LocationName());
}

bool frmBrowser::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == cboAddress_ || watched == cboAddress_->lineEdit()) &&
        event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Character code 13: Enter, on either key that types it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            AddressClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmBrowser::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplySizes();
}

void frmBrowser::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Restoring a minimised window runs the rule that minimising skipped.
    if (event->type() == QEvent::WindowStateChange)
        ApplySizes();
}

// The address box and the browser follow the window's size, never below zero.
void frmBrowser::ApplySizes() {
    if (isMinimized())
        return;
    const int w = width();
    const int h = height();
    tbToolBar_->resize(w, tbToolBar_->height());
    picAddress_->resize(w, picAddress_->height());
    cboAddress_->resize(std::max(0, w - Px(850)), cboAddress_->height());
    const int below = picAddress_->y() + picAddress_->height() + Px(80);
    brwWebBrowser_->resize(std::max(0, w - Px(20)), std::max(0, h - below));
}

// --- The Help button -------------------------------------------------------------------------

HelpViewer::HelpViewer(AppState& state, QWidget* owner) : state_(state), owner_(owner) {}

HelpViewer::~HelpViewer() {
    delete window_.data();
}

void HelpViewer::Show() {
    if (window_) {
        // Shown again as it is: its page, its size, maximised or not.
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
        window_->show();
        window_->raise();
        window_->activateWindow();
        return;
    }
    window_ = new frmBrowser(
        state_.Fso,
        HelpStartAddress(state_.Fso, state_.DataDir, QCoreApplication::applicationDirPath()),
        QString::fromStdString(state_.AppTitle.empty() ? kAppTitle : state_.AppTitle),
        owner_.data());
    window_->Load();
}

} // namespace korvane::ui
