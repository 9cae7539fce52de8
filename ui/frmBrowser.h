#pragma once
// frmBrowser: the help viewer, a small web-browser window that opens the help page qor.htm.
// A toolbar (Back, Forward, Stop, Refresh, Home, Search), an address box and the browser area;
// the caption tells "Working..." while a page loads and then the page's name.
//
// HelpViewer keeps the one window: a Help press shows the open window again, unchanged, or loads
// a new one when the user has closed it.

#include "AppState.h"
#include "FileSystem.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

class QAction;
class QComboBox;
class QLabel;
class QTimer;
class QToolBar;

namespace korvane::ui {

class HelpBrowser;

// Where the help page is: qor.htm in the data folder when it is there, else beside the program,
// else in the shared data folder of an installed program (programDir/../share/korvane). When it
// is nowhere, the data folder's address, so that the browser says what it could not open.
QString HelpStartAddress(FileSystem& fso, const std::string& dataDir, const QString& programDir);

class frmBrowser : public QWidget {
    Q_OBJECT

public:
    frmBrowser(FileSystem& fso, QString startAddress, QString appTitle, QWidget* owner = nullptr);
    ~frmBrowser() override;
    frmBrowser(const frmBrowser&) = delete;
    frmBrowser& operator=(const frmBrowser&) = delete;

    // Shows the window and opens the start address. Every step runs even if one before failed.
    void Load();

    // The event handlers, public so that the help window's behaviour can be driven step by step.
    // The toolbar's ButtonClick, with the pressed button's key (letter case counts).
    void ButtonClick(const QString& key);
    // A line chosen from the address list, or Enter in the box: navigates to the box's text.
    void AddressClick();
    // The tick of timTimer.
    void TimerTick();
    // The browser's download-complete event.
    void DownloadComplete();

    QString StartAddress() const { return startAddress_; }
    QComboBox* cboAddress() const { return cboAddress_; }
    HelpBrowser* brwWebBrowser() const { return brwWebBrowser_; }
    QToolBar* tbToolBar() const { return tbToolBar_; }
    QTimer* timTimer() const { return timTimer_; }
    // The toolbar button with this key, or null.
    QAction* ToolbarButton(const QString& key) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildToolbar();
    void BuildAddressStrip();
    void ApplySizes();

    QString startAddress_;
    QString appTitle_;
    QToolBar* tbToolBar_ = nullptr;
    QWidget* picAddress_ = nullptr;
    QLabel* addressLabel_ = nullptr;
    QComboBox* cboAddress_ = nullptr;
    HelpBrowser* brwWebBrowser_ = nullptr;
    QTimer* timTimer_ = nullptr;
};

// The one help viewer of the program, opened by the Help button.
class HelpViewer {
public:
    // The start address is found at each new load (HelpStartAddress over the state's data folder
    // and the program's folder).
    explicit HelpViewer(AppState& state, QWidget* owner = nullptr);
    ~HelpViewer();
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // The window the next opened one belongs to (the main window, once it exists); it stays on
    // top of its owner and out of the task bar.
    void SetOwner(QWidget* owner) { owner_ = owner; }

    // The Help button: shows the open window again as it is, or loads a new one.
    void Show();
    // The open window, or null.
    frmBrowser* Window() const { return window_.data(); }

private:
    AppState& state_;
    QPointer<QWidget> owner_;
    QPointer<frmBrowser> window_;
};

} // namespace korvane::ui
