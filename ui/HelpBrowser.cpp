#include "HelpBrowser.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTextDocument>

namespace korvane::ui {

namespace {

// A help page or one of its pictures is never near this size.
constexpr std::uint64_t kLargestResource = std::uint64_t{64} * 1024 * 1024;

QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// What the browser shows for an address it cannot open: the address and the reason, and what
// the user can do about it.
QString NotFoundPage(const QUrl& url, const std::string& reason) {
    return QStringLiteral("<html><head><title>Page not found</title></head><body>"
                          "<h2>This page cannot be shown</h2>"
                          "<p>Korvane could not open <b>%1</b>:</p><p>%2</p>"
                          "<p>Check the address in the box above and press Enter, or press "
                          "Home to go back to the help page. If the help page itself is "
                          "missing, copy <b>qor.htm</b> and its <b>help</b> folder back beside "
                          "the program.</p></body></html>")
        .arg(Escaped(QDir::toNativeSeparators(url.toLocalFile())),
             Escaped(QString::fromStdString(reason)));
}

} // namespace

std::string LocalPath(const QUrl& url) {
    return QDir::toNativeSeparators(url.toLocalFile()).toStdString();
}

HelpBrowser::HelpBrowser(FileSystem& fso, QWidget* parent) : QTextBrowser(parent), fso_(fso) {
    setObjectName(QStringLiteral("brwWebBrowser"));
    // Links to the web open in the user's own browser.
    setOpenExternalLinks(true);
    // Every change of page, also by a link in the page, is a navigation.
    connect(this, &QTextBrowser::sourceChanged, this, [this] { Start(); });
}

QUrl HelpBrowser::AddressUrl(const QString& address) const {
    const QUrl typed(address);
    // "C:\Tools\qor.htm" parses with the scheme "c"; a real scheme is longer than a drive letter.
    if (typed.isValid() && typed.scheme().size() > 1)
        return typed;
    QString path = QDir::fromNativeSeparators(address);
    if (QFileInfo(path).isRelative()) {
        const QString base = source().isLocalFile()
                                 ? QFileInfo(source().toLocalFile()).absolutePath()
                                 : QDir::currentPath();
        path = QDir(base).absoluteFilePath(path);
    }
    path = QDir::cleanPath(path);
    // "qor.htm#index" is a place in the page, unless a file has that very name.
    const qsizetype hash = path.lastIndexOf(QLatin1Char('#'));
    if (hash < 0 || fso_.FileExists(QDir::toNativeSeparators(path).toStdString()))
        return QUrl::fromLocalFile(path);
    QUrl url = QUrl::fromLocalFile(path.left(hash));
    url.setFragment(path.mid(hash + 1));
    return url;
}

void HelpBrowser::Navigate(const QString& address) {
    const QString text = address.trimmed();
    if (text.isEmpty())
        return;
    const QUrl url = AddressUrl(text);
    if (!url.isValid())
        return;
    if (!url.isLocalFile()) {
        QDesktopServices::openUrl(url);
        return;
    }
    Start();
    setSource(url);
}

void HelpBrowser::GoBack() {
    Start();
    backward();
}

void HelpBrowser::GoForward() {
    Start();
    forward();
}

void HelpBrowser::Refresh() {
    Start();
    // The pictures are read again with the page.
    failed_.clear();
    reload();
}

void HelpBrowser::GoHome() {
    Start();
    home();
}

void HelpBrowser::GoSearch() {
    if (!searchPage_.isValid())
        return;
    Start();
    setSource(searchPage_);
}

void HelpBrowser::Stop() {
    pending_.clear();
    queued_.clear();
    busy_ = false;
}

QString HelpBrowser::LocationName() const {
    const QString title = documentTitle().trimmed();
    if (!title.isEmpty())
        return title;
    return source().isLocalFile() ? QFileInfo(source().toLocalFile()).fileName()
                                  : source().toString();
}

void HelpBrowser::Start() {
    busy_ = true;
    SchedulePump();
}

void HelpBrowser::SchedulePump() {
    if (pumpScheduled_)
        return;
    pumpScheduled_ = true;
    QMetaObject::invokeMethod(this, &HelpBrowser::PumpPictures, Qt::QueuedConnection);
}

// One picture per turn of the event loop, then the end of the navigation.
void HelpBrowser::PumpPictures() {
    pumpScheduled_ = false;
    if (pending_.empty()) {
        if (busy_) {
            busy_ = false;
            emit DownloadComplete();
        }
        return;
    }
    const QUrl url = pending_.front();
    pending_.pop_front();
    queued_.remove(url);
    QImage picture;
    if (auto bytes = fso_.ReadFile(LocalPath(url), kLargestResource); bytes)
        picture = QImage::fromData(QByteArray::fromStdString(*bytes));
    if (picture.isNull()) {
        failed_.insert(url);
    } else {
        document()->addResource(QTextDocument::ImageResource, url, picture);
        // The page is laid out again around the picture that came in.
        document()->markContentsDirty(0, document()->characterCount());
        viewport()->update();
    }
    SchedulePump();
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!url.isLocalFile())
        return {};
    if (type == QTextDocument::ImageResource) {
        if (!failed_.contains(url) && !queued_.contains(url)) {
            queued_.insert(url);
            pending_.push_back(url);
            busy_ = true;
            SchedulePump();
        }
        return {};
    }
    if (type == QTextDocument::HtmlResource || type == QTextDocument::MarkdownResource ||
        type == QTextDocument::UnknownResource)
        return LoadPage(url);
    // Style sheets and the like are read as they are.
    if (auto bytes = fso_.ReadFile(LocalPath(url), kLargestResource); bytes)
        return QByteArray::fromStdString(*bytes);
    return {};
}

QVariant HelpBrowser::LoadPage(const QUrl& url) {
    // A new page: what the old one still waited for is dropped.
    pending_.clear();
    queued_.clear();
    failed_.clear();
    busy_ = true;
    SchedulePump();
    auto bytes = fso_.ReadFile(LocalPath(url), kLargestResource);
    if (!bytes)
        return NotFoundPage(url, bytes.error().Describe());
    return QByteArray::fromStdString(*bytes);
}

} // namespace korvane::ui
