// The windows as the X window system holds them, under a virtual X server: the caption in each
// frame, which windows belong to the main window, and which frames the user can resize. Qt keeps
// its own copy of a window's title; what the desktop shows is the X property, which Qt may have
// changed on the way (it appends the application's display name, and puts the program's name
// in place of an empty title).

#include "AppState.h"
#include "FileSystem.h"
#include "HelpBrowser.h"
#include "MainForm.h"
#include "PctForm.h"
#include "ProgramIdentity.h"
#include "ScriptedUi.h"
#include "SettingsStore.h"
#include "TempDir.h"
#include "frmAbout.h"
#include "frmBrowser.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using korvane::MainControls;
using korvane::ui::MainForm;

namespace {

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(const char* name) {
    xcb_connection_t* c = Connection();
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

// The raw bytes of a property of a window, as the X server holds it.
QByteArray Property(const QWidget& window, const char* name) {
    xcb_connection_t* c = Connection();
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, static_cast<xcb_window_t>(window.winId()),
                                                Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
                               nullptr);
    QByteArray bytes;
    if (reply) {
        bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply) * (reply->format / 8));
        std::free(reply);
    }
    return bytes;
}

std::vector<std::uint32_t> Words(const QByteArray& bytes) {
    std::vector<std::uint32_t> words(static_cast<std::size_t>(bytes.size()) / 4);
    std::memcpy(words.data(), bytes.constData(), words.size() * 4);
    return words;
}

QString ShownCaption(const QWidget& window) {
    return QString::fromUtf8(Property(window, "_NET_WM_NAME"));
}

// The owner the window system knows for a window: 0 for none.
std::uint32_t Owner(const QWidget& window) {
    const auto words = Words(Property(window, "WM_TRANSIENT_FOR"));
    return words.empty() ? 0 : words.front();
}

// Motif hints, as the desktops read them: flags, functions, decorations.
constexpr std::uint32_t kHintFunctions = 1, kHintDecorations = 2;
constexpr std::uint32_t kFunctionAll = 1, kFunctionResize = 2;
constexpr std::uint32_t kDecorAll = 1, kDecorBorder = 2, kDecorResize = 4;

bool UserCanResize(const QWidget& window) {
    const auto hints = Words(Property(window, "_MOTIF_WM_HINTS"));
    if (hints.size() < 3)
        return true; // no hints: the desktop's full frame
    const bool functions =
        !(hints[0] & kHintFunctions) || (hints[1] & kFunctionAll) || (hints[1] & kFunctionResize);
    const bool frame = !(hints[0] & kHintDecorations) || (hints[2] & kDecorAll) ||
                       ((hints[2] & kDecorBorder) && (hints[2] & kDecorResize));
    return functions && frame;
}

bool WaitShown(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QCoreApplication::processEvents();
    return true;
}

// The program's state, enough for the About box.
struct Program {
    korvane::test::TempDir Dir;
    std::unique_ptr<korvane::FileSystem> Fso = korvane::CreateDiskFileSystem();
    korvane::MemorySettingsStore Settings;
    korvane::test::ScriptedUi Ui;
    korvane::AppState State{*Fso, Ui, Settings, Dir.str()};
    MainControls Controls;
    MainForm Main{Controls, {}, QStringLiteral("Korvane")};

    Program() { State.AppTitle = "Korvane"; }
};

} // namespace

class PlatformWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !Connection())
            QFAIL("this test runs on an X server (QT_QPA_PLATFORM=xcb)");
        // The program's own set-up, as its main() makes it right after the application object.
        korvane::ui::SetProgramIdentity();
    }

    void captionsAreTheWindowsOwnText_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("main window") << "main"
                                     << korvane::ui::MainCaption(QStringLiteral("Korvane"), 1, 0,
                                                                 korvane::ui::LegalNotice());
        QTest::newRow("help viewer") << "help"
                                     << "Korvane - Help";
        QTest::newRow("picture viewer") << "pictures"
                                        << "";
        QTest::newRow("About box") << "about"
                                   << "About Korvane";
    }

    void captionsAreTheWindowsOwnText() {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        Program program;
        QVERIFY(WaitShown(program.Main));
        QPointer<QWidget> shown;
        std::unique_ptr<QWidget> owned;
        std::unique_ptr<korvane::ui::AboutBox> about;
        if (window == QLatin1String("main")) {
            shown = &program.Main;
        } else if (window == QLatin1String("help")) {
            program.Dir.WriteFile("qor.htm", "<html><head><title>Help</title></head>"
                                             "<body>Help.</body></html>");
            auto* help = new korvane::ui::frmBrowser(
                *program.Fso, QString::fromStdString(program.Dir.str() + "qor.htm"),
                QStringLiteral("Korvane"), &program.Main);
            owned.reset(help);
            help->Load();
            // Loaded, the caption is the page's title, after the program's title when the
            // download's end was reported last, alone when the busy poll was.
            QTRY_VERIFY(!help->timTimer()->isActive() && !help->brwWebBrowser()->Busy());
            QVERIFY(help->windowTitle() == caption ||
                    help->windowTitle() == QStringLiteral("Help"));
            caption = help->windowTitle();
            shown = help;
        } else if (window == QLatin1String("pictures")) {
            owned = std::make_unique<korvane::ui::PctForm>(&program.Main);
            shown = owned.get();
        } else {
            about = std::make_unique<korvane::ui::AboutBox>(program.State, &program.Main);
            about->Show();
            shown = about->Window();
        }
        QVERIFY(shown);
        QVERIFY(WaitShown(*shown));
        QCOMPARE(shown->windowHandle()->title(), caption);
        QTRY_COMPARE(ShownCaption(*shown), caption);
    }

    // The help and picture viewers are the main window's, not programs of their own in the
    // task bar; the picture viewer's frame can be dragged to any size.
    void viewersBelongToTheMainWindow() {
        Program program;
        QVERIFY(WaitShown(program.Main));
        const auto mainId = static_cast<std::uint32_t>(program.Main.winId());

        program.Dir.WriteFile("qor.htm", "<html><head><title>Help</title></head></html>");
        korvane::ui::frmBrowser help(*program.Fso,
                                     QString::fromStdString(program.Dir.str() + "qor.htm"),
                                     QStringLiteral("Korvane"), &program.Main);
        help.Load();
        QVERIFY(WaitShown(help));
        QCOMPARE(Owner(help), mainId);
        QVERIFY(UserCanResize(help));

        korvane::ui::PctForm pictures(&program.Main);
        QVERIFY(WaitShown(pictures));
        QCOMPARE(Owner(pictures), mainId);
        QVERIFY(UserCanResize(pictures));

        // The main window keeps its fixed size and stays out of anyone's ownership.
        QCOMPARE(Owner(program.Main), 0u);
    }
};

QTEST_MAIN(PlatformWindowsTest)
#include "PlatformWindowsTest.moc"
