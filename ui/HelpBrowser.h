#pragma once
// The browser area of the help viewer: a QTextBrowser that reads its pages and pictures through
// the file-system service and offers what the help window asks of a web browser: Navigate,
// back, forward, reload, home, search, stop, a busy flag, the page's name and a
// download-complete signal.
//
// A page's text is read at once; its pictures then come in one at a time from the event loop,
// so the text shows straight away and the window keeps painting. The browser is busy from the
// start of a navigation until the last picture of the page is in (or until Stop), and then
// raises DownloadComplete.

#include "FileSystem.h"

#include <QSet>
#include <QTextBrowser>
#include <QUrl>

#include <deque>

namespace korvane::ui {

class HelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpBrowser(FileSystem& fso, QWidget* parent = nullptr);

    // Opens an address: a file path ("C:\Tools\qor.htm", "/opt/korvane/qor.htm"), a file URL,
    // or a web address, which goes to the system's web browser since this one shows only pages
    // on this computer.
    void Navigate(const QString& address);
    void GoBack();
    void GoForward();
    void Refresh();
    // The first page shown.
    void GoHome();
    // The search page: the topic index of the help page (see SetSearchPage).
    void GoSearch();
    void Stop();

    void SetSearchPage(const QUrl& page) { searchPage_ = page; }
    QUrl SearchPage() const { return searchPage_; }

    bool Busy() const { return busy_; }
    // The page's title, or the file name of a page without one.
    QString LocationName() const;

signals:
    // A navigation has finished: the page and all its pictures are in.
    void DownloadComplete();

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    // A typed address as a URL: a path (absolute, or relative to the page shown), with a place
    // in the page after "#", or a URL.
    QUrl AddressUrl(const QString& address) const;
    void Start();
    void SchedulePump();
    void PumpPictures();
    QVariant LoadPage(const QUrl& url);

    FileSystem& fso_;
    QUrl searchPage_;
    bool busy_ = false;
    bool pumpScheduled_ = false;
    // Pictures asked for by the page and not read yet, and those that could not be read (asked
    // for again on every paint, they would otherwise be read over and over).
    std::deque<QUrl> pending_;
    QSet<QUrl> queued_;
    QSet<QUrl> failed_;
};

// The path of a file URL in the system's spelling, as the file-system service takes it.
std::string LocalPath(const QUrl& url);

} // namespace korvane::ui
