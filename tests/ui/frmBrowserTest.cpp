// The help viewer: where it finds the help page, the captions while and after a page loads,
// the toolbar, the address box and the resize rule, on real pages in temporary folders.

#include "frmBrowser.h"
#include "Artwork.h"
#include "Fs2000Fixture.h"
#include "HelpBrowser.h"
#include "ViewersTests.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

namespace korvane::test {

namespace {

using korvane::art::Px;
using korvane::ui::frmBrowser;
using korvane::ui::HelpBrowser;
using korvane::ui::HelpViewer;

// Matches the <title> that HelpPage writes, which the window takes as its caption once the page
// has loaded.
const QString kHelpTitle = QStringLiteral("Korvane Help");

// The two images declare the same sizes as the files HelpFolder writes, and 200 dots pad the body.
// The "index" anchor before the Index heading is the place the Search button goes to.
std::string HelpPage(const std::string& body) {
    return "<html><head><title>Korvane Help</title></head><body>"
           "<h1>Korvane</h1><p><img src=\"help/one.png\" width=\"40\" height=\"30\">"
           "<img src=\"help/two.png\" width=\"20\" height=\"10\"></p><p>" +
           body + "</p><p>" + std::string(200, '.') +
           "</p><h2 id=\"index\"><a name=\"index\"></a>Index</h2><p>Topics</p></body></html>";
}

// A data folder with the help page, its two pictures and a second page.
struct HelpFolder {
    TempDir Dir;
    // Writes the start page, the two pictures it refers to through relative paths, and a second
    // page with its own title.
    HelpFolder() {
        Dir.WriteFile("qor.htm", HelpPage("Welcome to the help page."));
        Dir.WriteFile("help/one.png", SolidPicture(Qt::red, {40, 30}, "PNG"));
        Dir.WriteFile("help/two.png", SolidPicture(Qt::blue, {20, 10}, "PNG"));
        Dir.WriteFile("page2.htm", "<html><head><title>Second Page</title></head>"
                                   "<body><p>The second page.</p></body></html>");
    }
    // Addresses use native separators so that they compare equal with what the window puts in its
    // address box.
    QString Path(const char* name) const {
        return QDir::toNativeSeparators(QString::fromStdString((Dir.path() / name).string()));
    }
};

// A help window on the folder's help page, with every caption it took.
struct OpenHelp {
    // Members are built in order, so the folder exists before the window loads a page from it.
    HelpFolder Folder;
    std::unique_ptr<FileSystem> Fso = CreateDiskFileSystem();
    // The destructor deletes the window through this pointer. Because the destructor body runs
    // before the members are destroyed, the window goes before the folder.
    QPointer<frmBrowser> Window;
    QStringList Captions;

    explicit OpenHelp(const char* start = "qor.htm") {
        Window = new frmBrowser(*Fso, Folder.Path(start), QStringLiteral("Korvane"));
        // Keeps every caption the window takes, so that passing captions such as the one shown
        // while loading can be checked after later ones replace them.
        QObject::connect(Window.data(), &QWidget::windowTitleChanged,
                         [this](const QString& caption) { Captions << caption; });
        Window->Load();
    }
    // Deleting through a null QPointer does nothing, so a window that has already gone is handled.
    ~OpenHelp() { delete Window.data(); }

    HelpBrowser* Browser() const { return Window->brwWebBrowser(); }
    // A page counts as loaded only when the poll timer has stopped and the browser is no longer
    // busy.
    bool Loaded() const { return !Window->timTimer()->isActive() && !Browser()->Busy(); }
    // The file name alone of the page shown, which keeps the checks free of the temporary folder's
    // path.
    QString Page() const { return QFileInfo(Browser()->source().toLocalFile()).fileName(); }
    // As the user does it: a click in the address box, Ctrl+A, the address, then Enter (the
    // main one, or the keypad's), each key to the widget that has the focus.
    void TypeAddress(const QString& text, Qt::Key enter = Qt::Key_Return) const {
        // The window must be active for key events to reach its focused widget.
        Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window.data()));
        QLineEdit* edit = Window->cboAddress()->lineEdit();
        QTest::mouseClick(edit, Qt::LeftButton);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        // Ctrl+A selects the address already in the box, so the typed text replaces it instead of
        // being appended.
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused, text);
        QCOMPARE(Window->cboAddress()->currentText(), text);
        // Enter goes to the window so that it reaches the focused address box; the keypad Enter
        // needs KeypadModifier.
        QTest::keyClick(Window->windowHandle(), enter,
                        enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }
};

} // namespace

class FrmBrowserTest : public QObject {
    Q_OBJECT

private slots:
    // The lookup prefers the data folder, then the program's folder, then share/korvane under the
    // program folder's parent. When the page is in none of them, the data folder's path is still
    // returned.
    void startAddressIsFoundInTheDataFolderFirst_data() {
        QTest::addColumn<bool>("inData");
        QTest::addColumn<bool>("inProgram");
        QTest::addColumn<bool>("inShare");
        QTest::addColumn<QString>("expected");
        QTest::newRow("data folder") << true << true << true << "data/qor.htm";
        QTest::newRow("beside the program") << false << true << true << "bin/qor.htm";
        QTest::newRow("installed") << false << false << true << "share/korvane/qor.htm";
        QTest::newRow("nowhere") << false << false << false << "data/qor.htm";
    }
    void startAddressIsFoundInTheDataFolderFirst() {
        QFETCH(bool, inData);
        QFETCH(bool, inProgram);
        QFETCH(bool, inShare);
        QFETCH(QString, expected);
        TempDir dir;
        dir.MakeDir("data");
        dir.MakeDir("bin");
        if (inData)
            dir.WriteFile("data/qor.htm", "d");
        if (inProgram)
            dir.WriteFile("bin/qor.htm", "p");
        if (inShare)
            dir.WriteFile("share/korvane/qor.htm", "s");
        auto fso = CreateDiskFileSystem();
        // The data folder is passed with a trailing separator and the program folder without one.
        const QString found =
            ui::HelpStartAddress(*fso, (dir.path() / "data").string() + static_cast<char>(kSep),
                                 QString::fromStdString((dir.path() / "bin").string()));
        // Every expected path is the temporary root plus the row's relative path, in native
        // separators.
        QCOMPARE(found, QDir::toNativeSeparators(QString::fromStdString(dir.path().string()) +
                                                 QLatin1Char('/') + expected));
    }

    void helpOpensThePageOfTheDataFolderAndShowsItsTitle() {
        Fs2000Harness h;
        h.Data.WriteFile("qor.htm", HelpPage("The help of the data folder."));
        h.State.AppTitle = "Korvane";
        HelpViewer viewer(h.State);
        viewer.Show();
        QPointer<frmBrowser> window = viewer.Window();
        QVERIFY(window && window->isVisible());
        QVERIFY(!window->isModal());

        // The address box starts with the data folder's page as its only item.
        const QString start = QString::fromStdString(h.Data.str() + "qor.htm");
        QCOMPARE(window->cboAddress()->currentText(), start);
        QCOMPARE(window->cboAddress()->count(), 1);
        QCOMPARE(window->cboAddress()->itemText(0), start);
        QTRY_VERIFY(!window->timTimer()->isActive());
        QCOMPARE(window->windowTitle(), kHelpTitle);
        QVERIFY(window->brwWebBrowser()->toPlainText().contains(
            QStringLiteral("The help of the data folder.")));

        // A second press shows the same window, on the page it shows now.
        window->cboAddress()->setEditText(start + QStringLiteral("#index"));
        window->AddressClick();
        QTRY_VERIFY(!window->timTimer()->isActive());
        viewer.Show();
        QCOMPARE(viewer.Window(), window.data());
        QCOMPARE(window->brwWebBrowser()->source().fragment(), QStringLiteral("index"));

        // Closed, it is loaded afresh on the start page.
        window->close();
        // Closing deletes the window later. Flushing the deletion lets the next Show build a new
        // window, which opens on the start page with no fragment.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        viewer.Show();
        QVERIFY(viewer.Window());
        QVERIFY(viewer.Window()->brwWebBrowser()->source().fragment().isEmpty());
    }

    void captionsFollowTheLoading() {
        OpenHelp help;
        // The page's text is in at once; its pictures come from the event loop.
        QVERIFY(help.Browser()->Busy());
        QVERIFY(help.Window->timTimer()->isActive());
        QCOMPARE(help.Window->timTimer()->interval(), 5);
        // Calling the poll by hand while the browser is busy sets the "Working..." caption.
        help.Window->TimerTick();
        QCOMPARE(help.Window->windowTitle(), QStringLiteral("Working..."));

        QTRY_VERIFY(help.Loaded());
        // During loading the caption carries the application name in front of the page title.
        QVERIFY(help.Captions.contains(QStringLiteral("Korvane - ") + kHelpTitle));
        // The poll stopped after the download-complete event, so the page name alone is last.
        QCOMPARE(help.Captions.last(), kHelpTitle);
        // Both pictures were read.
        for (const char* picture : {"help/one.png", "help/two.png"}) {
            // Image resources are keyed by the absolute file URL, which the relative src resolves
            // to against the page's folder.
            const QUrl url = QUrl::fromLocalFile(
                QString::fromStdString((help.Folder.Dir.path() / picture).string()));
            const QVariant image =
                help.Browser()->document()->resource(QTextDocument::ImageResource, url);
            QVERIFY2(image.isValid(), picture);
        }
    }

    void stopEndsTheLoadingAtOnce() {
        OpenHelp help;
        QVERIFY(help.Browser()->Busy());
        // Stop must end the poll and the loading within the call, and leave the page title as the
        // caption.
        help.Window->ButtonClick(QStringLiteral("Stop"));
        QVERIFY(!help.Window->timTimer()->isActive());
        QVERIFY(!help.Browser()->Busy());
        QCOMPARE(help.Window->windowTitle(), kHelpTitle);
        // Nothing finishes later behind the user's back.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(help.Window->windowTitle(), kHelpTitle);
    }

    void enterOpensTheTypedAddressWithoutAddingIt_data() {
        QTest::addColumn<int>("enter");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void enterOpensTheTypedAddressWithoutAddingIt() {
        QFETCH(int, enter);
        OpenHelp help;
        QTRY_VERIFY(help.Loaded());
        // The typed address opens a page, but the address list keeps only the start address.
        help.TypeAddress(help.Folder.Path("page2.htm"), static_cast<Qt::Key>(enter));
        // Enter starts the load and the poll that follows it; on a busy machine a tick of the
        // poll may already have seen the page loaded and stopped it while the key was handled.
        QVERIFY(help.Window->timTimer()->isActive() ||
                (help.Loaded() && help.Page() == QStringLiteral("page2.htm")));
        QTRY_VERIFY(help.Loaded());
        QCOMPARE(help.Page(), QStringLiteral("page2.htm"));
        QCOMPARE(help.Window->windowTitle(), QStringLiteral("Second Page"));
        QCOMPARE(help.Window->cboAddress()->count(), 1);
        QCOMPARE(help.Window->cboAddress()->itemText(0), help.Folder.Path("qor.htm"));

        // Choosing the line of the list goes back to it.
        help.Window->cboAddress()->setCurrentIndex(0);
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand, as a
        // user's choice in the list would emit it.
        emit help.Window->cboAddress()->activated(0);
        QTRY_VERIFY(help.Loaded());
        QCOMPARE(help.Page(), QStringLiteral("qor.htm"));
    }

    void toolbarButtonsHaveTheirKeysPicturesAndTips() {
        OpenHelp help;
        // The toolbar must have exactly these six buttons in this order, each with its key as both
        // its data and its tooltip.
        const QStringList keys{"Back", "Forward", "Stop", "Refresh", "Home", "Search"};
        const QList<QAction*> buttons = help.Window->tbToolBar()->actions();
        QCOMPARE(buttons.size(), keys.size());
        for (int i = 0; i < keys.size(); ++i) {
            QCOMPARE(buttons[i]->data().toString(), keys[i]);
            QCOMPARE(buttons[i]->toolTip(), keys[i]);
            QVERIFY(!buttons[i]->icon().isNull());
            // Looking a button up by its key must return the same action as the toolbar holds.
            QCOMPARE(help.Window->ToolbarButton(keys[i]), buttons[i]);
        }
        QCOMPARE(help.Window->tbToolBar()->iconSize(), QSize(24, 24));
        // Six different pictures.
        QSet<QByteArray> pictures;
        for (QAction* button : buttons) {
            const QImage image = button->icon().pixmap(QSize(24, 24)).toImage();
            pictures.insert(
                QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        }
        QCOMPARE(pictures.size(), keys.size());
    }

    void toolbarNavigates() {
        OpenHelp help;
        QTRY_VERIFY(help.Loaded());
        help.TypeAddress(help.Folder.Path("page2.htm"));
        QTRY_VERIFY(help.Loaded());

        struct Step {
            const char* Key;
            const char* Page;
            const char* Fragment;
        };
        // Each step presses a button, then expects the poll to start and the given page and
        // fragment once loading ends.
        const Step steps[] = {{"Back", "qor.htm", ""},
                              {"Forward", "page2.htm", ""},
                              {"Home", "qor.htm", ""},
                              {"Search", "qor.htm", "index"},
                              // Letter case counts: no such key, nothing moves.
                              {"back", "qor.htm", "index"}};
        for (const Step& step : steps) {
            help.Window->ButtonClick(QString::fromLatin1(step.Key));
            // Even the unknown key "back" starts the poll; only the page stays where it was.
            QVERIFY2(help.Window->timTimer()->isActive(), step.Key);
            QTRY_VERIFY(help.Loaded());
            QCOMPARE(help.Page(), QString::fromLatin1(step.Page));
            QCOMPARE(help.Browser()->source().fragment(), QString::fromLatin1(step.Fragment));
        }

        // Refresh reads the page again from the disk.
        help.Window->ButtonClick(QStringLiteral("Home"));
        QTRY_VERIFY(help.Loaded());
        // The start page is rewritten on disk while it is shown, so only a real re-read can show
        // the new text.
        help.Folder.Dir.WriteFile("qor.htm", HelpPage("Changed on disk."));
        QToolBar* toolbar = help.Window->tbToolBar();
        // Refresh is pressed through the toolbar's own button widget, as a mouse click would press
        // it.
        QTest::mouseClick(toolbar->widgetForAction(help.Window->ToolbarButton("Refresh")),
                          Qt::LeftButton);
        QTRY_VERIFY(help.Loaded());
        QVERIFY(help.Browser()->toPlainText().contains(QStringLiteral("Changed on disk.")));
    }

    void aMissingPageSaysWhatCouldNotBeOpened() {
        // The start page does not exist. The window must still finish loading, with a "Page not
        // found" caption and the missing path in the page text.
        OpenHelp help("missing.htm");
        QTRY_VERIFY(help.Loaded());
        QCOMPARE(help.Window->windowTitle(), QStringLiteral("Page not found"));
        QVERIFY(help.Browser()->toPlainText().contains(help.Folder.Path("missing.htm")));
        QVERIFY(help.Captions.contains(QStringLiteral("Korvane - Page not found")));
    }

    // The page the build copies beside the program: found there, titled, every picture read and
    // every link inside it leading somewhere.
    void theShippedHelpPageIsCompleteBesideTheProgram() {
        // An empty data folder makes the lookup fall through to the copy beside the program.
        auto fso = CreateDiskFileSystem();
        TempDir empty;
        const QString start =
            ui::HelpStartAddress(*fso, empty.str(), QCoreApplication::applicationDirPath());
        QCOMPARE(QFileInfo(start).absolutePath(),
                 QFileInfo(QCoreApplication::applicationDirPath()).absoluteFilePath());
        QVERIFY2(QFileInfo::exists(start), qPrintable(start));

        frmBrowser window(*fso, start, QStringLiteral("Korvane"));
        window.Load();
        // The real page has many pictures, so loading gets up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!window.timTimer()->isActive(), 20000);
        QCOMPARE(window.windowTitle(), kHelpTitle);

        QTextDocument* page = window.brwWebBrowser()->document();
        QSet<QString> anchors;
        QStringList links;
        int pictures = 0;
        // Walks every text fragment of the loaded page, collecting anchor names, links inside the
        // page (those starting with '#'), and pictures.
        for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                for (const QString& name : format.anchorNames())
                    anchors.insert(name);
                if (format.isAnchor() && format.anchorHref().startsWith(QLatin1Char('#')))
                    links << format.anchorHref().mid(1);
                if (format.isImageFormat()) {
                    ++pictures;
                    const QString name = format.toImageFormat().name();
                    const QUrl url = window.brwWebBrowser()->source().resolved(QUrl(name));
                    const QVariant image = page->resource(QTextDocument::ImageResource, url);
                    QVERIFY2(image.isValid(), qPrintable(name));
                    // Shown at its own size: the page's width and height match the picture.
                    const QImage picture = image.value<QImage>();
                    // The width and height the page declares, rounded, must equal the picture's
                    // own size in pixels.
                    QCOMPARE(QSize(qRound(format.toImageFormat().width()),
                                   qRound(format.toImageFormat().height())),
                             picture.size());
                }
            }
        }
        // The page must hold at least 8 pictures and 15 links inside it, and each link must name
        // an anchor that exists.
        QVERIFY(pictures >= 8);
        QVERIFY(links.size() >= 15);
        for (const QString& link : links)
            QVERIFY2(anchors.contains(link), qPrintable(link));

        // Search opens the list of topics.
        window.ButtonClick(QStringLiteral("Search"));
        QTRY_VERIFY(!window.timTimer()->isActive());
        QCOMPARE(window.brwWebBrowser()->source().fragment(), QStringLiteral("index"));
        // The index fragment Search goes to must be one of the page's own anchors.
        QVERIFY(anchors.contains(QStringLiteral("index")));
    }

    void windowPlaceAndResizeRule() {
        OpenHelp help;
        frmBrowser* w = help.Window;
        // The window's place and size are given in twips and turned into pixels by art::TwipsRect.
        QCOMPARE(w->geometry(), art::TwipsRect(495, 2415, 10050, 5805));
        QVERIFY(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!w->windowIcon().isNull());

        // The resize rule: the address box is the window's width less Px(850), the browser is the
        // width less Px(20) and the height less three fixed parts, and it sits at Px(990) from the
        // top. Every size stops at zero.
        auto check = [w] {
            QCOMPARE(w->cboAddress()->width(), std::max(0, w->width() - Px(850)));
            QCOMPARE(w->brwWebBrowser()->width(), std::max(0, w->width() - Px(20)));
            QCOMPARE(w->brwWebBrowser()->height(),
                     std::max(0, w->height() - Px(480) - Px(420) - Px(80)));
            QCOMPARE(w->brwWebBrowser()->pos(), QPoint(0, Px(990)));
        };
        check();
        const int box = w->cboAddress()->width();
        const int browser = w->brwWebBrowser()->width();
        // Adding Px(1000) to the width adds the same amount to both the address box and the
        // browser, which shows that the rule follows the window.
        w->resize(w->width() + Px(1000), w->height() + 40);
        QCOMPARE(w->cboAddress()->width(), box + Px(1000));
        QCOMPARE(w->brwWebBrowser()->width(), browser + Px(1000));
        check();

        // Too small for the rule: nothing goes below zero.
        w->resize(30, 40);
        QCOMPARE(w->cboAddress()->width(), 0);
        QCOMPARE(w->brwWebBrowser()->height(), 0);

        // Minimised, the sizes stay; restored, the rule runs again.
        w->resize(700, 500);
        const QSize boxBefore = w->cboAddress()->size();
        // A resize while minimised leaves the child sizes alone; restoring the window runs the
        // rule again for the new size.
        w->setWindowState(Qt::WindowMinimized);
        w->resize(800, 600);
        QCOMPARE(w->cboAddress()->size(), boxBefore);
        w->setWindowState(Qt::WindowNoState);
        check();
    }
};

std::unique_ptr<QObject> MakeFrmBrowserTest() {
    return std::make_unique<FrmBrowserTest>();
}

} // namespace korvane::test

#include "frmBrowserTest.moc"
