// The options dialog through its real window: the pages, the colour choice and where it goes,
// the blinking warning, Close and Escape, and the restore and empty-trash buttons answered in
// the real message dialog on temporary FS2000 folders.

#include "OptFrm.h"
#include "AircraftLists.h"
#include "Artwork.h"
#include "Catalog.h"
#include "Fs2000Fixture.h"
#include "ModalScript.h"
#include "OffscreenTest.h"
#include "QtUserInterface.h"
#include "SettingsStore.h"
#include "StartUp.h"
#include "TempDir.h"
#include "Text.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <vector>

using korvane::AppState;
using korvane::StartUpResult;
using korvane::test::ModalScript;
using korvane::test::TempDir;
using korvane::ui::OptFrm;

namespace {

// Colours are kept as 0x00BBGGRR, the order FromBgr reads them in: kCyan has full blue and green
// and no red, and kRed has only the low byte. Stored as decimal digits, kRed becomes "255" and
// kCyan "16776960".
constexpr std::int32_t kCyan = 0x00FFFF00;
constexpr std::int32_t kRed = 0x000000FF;

// An FS2000 folder with the categories 1 "FS Aircraft" (active, with the default aircraft) and
// 2 "Jets" (one aircraft), started up as the program does, with the real message dialog.
struct World {
    // Members are built in declaration order, so the two folders, the disk, the message dialog and
    // the settings all exist before State takes references to them and the data folder's path.
    TempDir Fs;
    TempDir Data;
    std::unique_ptr<korvane::FileSystem> Disk = korvane::CreateDiskFileSystem();
    korvane::ui::QtUserInterface Ui;
    korvane::MemorySettingsStore Settings;
    AppState State{*Disk, Ui, Settings, Data.str()};
    std::vector<std::int32_t> Applied; // every colour given to the main window

    // The settings are written before StartUp, so that it finds the FS2000 path and loads
    // foreColor as the display colour; the default, cyan, is the colour of button 6.
    explicit World(std::int32_t foreColor = kCyan) {
        korvane::test::LayOutFs2000(Fs);
        Fs.WriteFile("AIRCRAFT/FS Aircraft.QOR", "");
        Fs.WriteFile("QOR02/Jets.QOR", "");
        korvane::test::AddAircraft(Fs, "QOR02", "jet", "Jet");
        // Two catalogue records, the first flagged active. The restore test expects one record to
        // take 34 bytes of QOR.DAT, so the file starts at 68.
        Data.WriteFile("QOR.DAT", korvane::test::CatalogRecordBytes("FS Aircraft", true) +
                                      korvane::test::CatalogRecordBytes("Jets", false));
        Settings.SaveSetting(korvane::kSettingsApp, korvane::kSettingsSection, "FSPath", Fs.str());
        Settings.SaveSetting(korvane::kSettingsApp, korvane::kSettingsSection, "FColor",
                             std::to_string(foreColor));
        // The source is read whenever a colour is needed, so a message dialog takes
        // State.ForeColor as it is at that moment, including a colour just chosen in the options
        // dialog.
        Ui.SetForeColorSource([this] { return State.ForeColor; });
        Ui.SetApplyForeColor([this](std::int32_t color) { Applied.push_back(color); });
        korvane::ConnectListClicks(State);
        // started stays false if start-up returns anything but Ready; the tests that depend on the
        // categories being loaded check it first.
        started = korvane::StartUp(State) == StartUpResult::Ready;
        // Start-up applies the loaded colour to the main window too. Clearing afterwards leaves
        // Applied with only what the dialog applies during the test.
        Applied.clear();
    }

    // Paths are relative to the FS2000 folder, as in "QOR02/jet/aircraft.cfg".
    bool Exists(const char* relative) const {
        return std::filesystem::exists(Fs.path() / relative);
    }

    bool started = false;
};

// findChild searches all descendants, so a widget on any page is found by its object name, and the
// result is null when none matches.
template <class T> T* Child(QWidget* parent, const QString& name) {
    return parent->findChild<T*>(name);
}

// Picture1_0 is the colour page, Picture1_1 the restore page and Picture1_2 the trash page; the
// option button OptOpt_n shows Picture1_n.
QWidget* Page(QWidget* dialog, int index) {
    return Child<QWidget>(dialog, QStringLiteral("Picture1_%1").arg(index));
}

QPushButton* Button(QWidget* dialog, const QString& name) {
    return Child<QPushButton>(dialog, name);
}

// WindowText is the palette role a label draws its text with, so this is the colour the user sees.
QColor TextColor(QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

// The indexes of the colour buttons that show the cross.
QList<int> MarkedColours(QWidget* dialog) {
    // Only the eight buttons ColCmd_0 to ColCmd_7 are looked at. A button counts as marked when it
    // has an icon, so an empty list means the colour matches none of them.
    QList<int> marked;
    for (int i = 0; i < 8; ++i)
        if (!Button(dialog, QStringLiteral("ColCmd_%1").arg(i))->icon().isNull())
            marked << i;
    return marked;
}

void EmitTimeout(QTimer* timer) {
    // A signal is an invokable member and the timer lives on this thread, so the timeout reaches
    // the dialog's slot at once, without waiting for the interval.
    QMetaObject::invokeMethod(timer, "timeout");
}

// A step of the script that answers a message dialog with one of its buttons and records its
// title, checking that its prompt is drawn in the display colour.
ModalScript::Step Answer(int button, QStringList& titles, const AppState& state) {
    // titles and state are captured by reference, so both must outlive the ModalScript that runs
    // this step.
    return [button, &titles, &state](QWidget* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("MsgDialog"));
        titles << Child<QLabel>(dialog, QStringLiteral("lblTitle"))->text();
        QCOMPARE(TextColor(Child<QLabel>(dialog, QStringLiteral("lblPrompt"))),
                 korvane::art::FromBgr(state.ForeColor));
        // QVERIFY leaves the step when the button is missing or hidden, so no click is made on a
        // dialog built with other buttons.
        QPushButton* press = Button(dialog, QStringLiteral("DlgBtn_%1").arg(button));
        QVERIFY(press && !press->isHidden());
        QTest::mouseClick(press, Qt::LeftButton);
    };
}

} // namespace

class OptFrmTest : public korvane::test::OffscreenTest {
    Q_OBJECT

private slots:
    void opensOnTheColourPageWithTheCurrentColourMarked_data();
    void opensOnTheColourPageWithTheCurrentColourMarked();
    void pageButtonsShowOnePageAtATime();
    void colourChoiceIsStoredAsDigitsAndApplied_data();
    void colourChoiceIsStoredAsDigitsAndApplied();
    void warningBlinksBetweenTheColourAndRed_data();
    void warningBlinksBetweenTheColourAndRed();
    void closeAndEscapeEndTheDialog_data();
    void closeAndEscapeEndTheDialog();
    void enterPressesOnlyAFocusedButton();
    void restoreButtonsAskThenMerge_data();
    void restoreButtonsAskThenMerge();
    void emptyTrashButtonAsksThenDeletes_data();
    void emptyTrashButtonAsksThenDeletes();
};

void OptFrmTest::opensOnTheColourPageWithTheCurrentColourMarked_data() {
    QTest::addColumn<int>("foreColor");
    QTest::addColumn<QList<int>>("marked");
    // Cyan, red and white are the colours of buttons 6, 2 and 0. 0x00123456 belongs to no button,
    // so no cross is shown.
    QTest::newRow("cyan") << kCyan << QList<int>{6};
    QTest::newRow("red") << kRed << QList<int>{2};
    QTest::newRow("white") << 0x00FFFFFF << QList<int>{0};
    QTest::newRow("a colour no button has") << 0x00123456 << QList<int>{};
}

void OptFrmTest::opensOnTheColourPageWithTheCurrentColourMarked() {
    QFETCH(int, foreColor);
    QFETCH(QList<int>, marked);
    World world(foreColor);
    QVERIFY(world.started);
    // Shown without Show, so the dialog is not modal here: the test drives it directly and reads
    // its state after each click.
    OptFrm dialog(nullptr, world.State);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(dialog.size(), QSize(476, 172));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(Button(&dialog, QStringLiteral("OptOpt_0"))->isChecked());
    QVERIFY(!Button(&dialog, QStringLiteral("OptOpt_1"))->isChecked());
    QVERIFY(Page(&dialog, 0)->isVisible());
    QVERIFY(!Page(&dialog, 2)->isVisible());
    // The restore page is shown too, but lies beneath the colour page.
    QVERIFY(Page(&dialog, 1)->isVisible());
    // Both the colour page and the restore page report visible, so a hit test at the colour page's
    // centre decides which lies on top: the widget found there must be that page or inside it.
    QWidget* hit = dialog.childAt(Page(&dialog, 0)->geometry().center());
    QVERIFY(hit == Page(&dialog, 0) || Page(&dialog, 0)->isAncestorOf(hit));
    QCOMPARE(MarkedColours(&dialog), marked);
    // Each caption and the divider line take the display colour that start-up loaded, whichever it
    // is.
    for (const char* name :
         {"FColorlbl", "Trashlbl", "lblWarning", "AFlbl_0", "AFlbl_1", "AFlbl_2"})
        QCOMPARE(TextColor(Child<QLabel>(&dialog, QString::fromLatin1(name))),
                 korvane::art::FromBgr(foreColor));
    QCOMPARE(Child<QWidget>(&dialog, QStringLiteral("Line1"))->palette().color(QPalette::Window),
             korvane::art::FromBgr(foreColor));
}

void OptFrmTest::pageButtonsShowOnePageAtATime() {
    World world;
    OptFrm dialog(nullptr, world.State);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The sequence goes back and forth between pages, so a click that shows its page but leaves
    // the previous one visible fails at the second step.
    for (int choice : {1, 2, 0, 2, 1}) {
        QTest::mouseClick(Button(&dialog, QStringLiteral("OptOpt_%1").arg(choice)), Qt::LeftButton);
        for (int page = 0; page < 3; ++page) {
            QCOMPARE(Page(&dialog, page)->isVisible(), page == choice);
            QCOMPARE(Button(&dialog, QStringLiteral("OptOpt_%1").arg(page))->isChecked(),
                     page == choice);
        }
    }
}

void OptFrmTest::colourChoiceIsStoredAsDigitsAndApplied_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("digits");
    QTest::newRow("red") << 2 << kRed << QStringLiteral("255");
    QTest::newRow("orange") << 3 << 0x000080FF << QStringLiteral("33023");
    QTest::newRow("cyan") << 6 << kCyan << QStringLiteral("16776960");
    QTest::newRow("magenta") << 7 << 0x00FF00FF << QStringLiteral("16711935");
}

void OptFrmTest::colourChoiceIsStoredAsDigitsAndApplied() {
    QFETCH(int, index);
    QFETCH(int, color);
    QFETCH(QString, digits);
    // 0x00E0E0E0 is no button's colour, so each row really changes the colour, and the cross can
    // move only to the button that was clicked.
    World world(0x00E0E0E0);
    OptFrm dialog(nullptr, world.State);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTest::mouseClick(Button(&dialog, QStringLiteral("ColCmd_%1").arg(index)), Qt::LeftButton);

    // The stored value is the plain decimal of the BGR number: orange 0x000080FF is 128 × 256 +
    // 255 = 33023.
    QCOMPARE(QString::fromStdString(world.Settings.GetSetting("QOR", "Settings", "FColor")),
             digits);
    QCOMPARE(world.State.ForeColor, color);
    // One click applies the colour to the main window exactly once.
    QCOMPARE(world.Applied, std::vector<std::int32_t>{color});
    // Both panes' category lists and aircraft lists take the new colour.
    for (std::size_t pane = 0; pane < 2; ++pane) {
        QCOMPARE(world.State.Controls.CatLst[pane].ForeColor(), color);
        QCOMPARE(world.State.Controls.PlanesLst[pane].ForeColor(), color);
    }
    QCOMPARE(MarkedColours(&dialog), QList<int>{index});
    for (const char* name : {"FColorlbl", "Trashlbl", "lblWarning", "AFlbl_0"})
        QCOMPARE(TextColor(Child<QLabel>(&dialog, QString::fromLatin1(name))),
                 korvane::art::FromBgr(color));
    // The choice is what the next start reads.
    QCOMPARE(korvane::LoadSettings(world.State), StartUpResult::Ready);
    QCOMPARE(world.State.ForeColor, color);
}

void OptFrmTest::warningBlinksBetweenTheColourAndRed_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("blink");
    QTest::newRow("green blinks with red") << 5 << 0x0000FF00 << kRed;
    QTest::newRow("cyan blinks with red") << 6 << kCyan << kRed;
    QTest::newRow("red blinks with cyan") << 2 << kRed << kCyan;
}

void OptFrmTest::warningBlinksBetweenTheColourAndRed() {
    QFETCH(int, index);
    QFETCH(int, color);
    QFETCH(int, blink);
    // White is none of the rows' choices, so each click changes the colour before the timer ticks.
    World world(0x00FFFFFF);
    OptFrm dialog(nullptr, world.State);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* timer = Child<QTimer>(&dialog, QStringLiteral("Timer1"));
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 500);
    QVERIFY(timer->isActive());
    // The warning blinks whichever page is shown.
    QTest::mouseClick(Button(&dialog, QStringLiteral("ColCmd_%1").arg(index)), Qt::LeftButton);
    QTest::mouseClick(Button(&dialog, QStringLiteral("OptOpt_1")), Qt::LeftButton);
    auto* warning = Child<QLabel>(&dialog, QStringLiteral("lblWarning"));

    QCOMPARE(TextColor(warning), korvane::art::FromBgr(color));
    // Odd ticks show the blink colour and even ticks the chosen one. When red is chosen, the rows
    // expect cyan as the other colour, because red against red would not blink.
    for (int tick = 1; tick <= 4; ++tick) {
        EmitTimeout(timer);
        QCOMPARE(TextColor(warning), korvane::art::FromBgr(tick % 2 == 1 ? blink : color));
        QCOMPARE(dialog.WarningColor(), tick % 2 == 1 ? blink : color);
    }
}

void OptFrmTest::closeAndEscapeEndTheDialog_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Close") << false;
    QTest::newRow("Escape") << true;
}

void OptFrmTest::closeAndEscapeEndTheDialog() {
    QFETCH(bool, escape);
    World world;
    bool acted = false;
    // The step runs when the modal dialog opens inside OptFrm::Show. QTRY_VERIFY waits until the
    // dialog is active, so the key reaches it.
    ModalScript script({[&](QWidget* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("OptFrm"));
        QTRY_VERIFY(dialog->isActiveWindow());
        acted = true;
        if (escape)
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        else
            QTest::mouseClick(Button(dialog, QStringLiteral("CancelButton")), Qt::LeftButton);
    }});

    // Show runs the dialog modally and returns only once it has ended; it returns Ready whether
    // the dialog was closed by Close or by Escape.
    QCOMPARE(OptFrm::Show(nullptr, world.State), StartUpResult::Ready);

    QVERIFY(acted);
    QCOMPARE(script.Unexpected(), 0);
    // topLevelWidgets lists hidden windows too, so finding no OptFrm there means the dialog was
    // destroyed, not just hidden.
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(window->objectName() != QStringLiteral("OptFrm"));
}

// The dialog has no default button, and its page buttons are option buttons, which Enter does
// not press: Enter with the focus on a page button, the one focused at the start or another,
// leaves the page and the dialog as they are. On Close, once it has the focus, Enter presses it.
void OptFrmTest::enterPressesOnlyAFocusedButton() {
    World world;
    QString focusedFirst;
    bool stayedOpen = false;
    ModalScript script({[&](QWidget* dialog) {
        QTRY_VERIFY(dialog->isActiveWindow());
        QWindow* window = dialog->windowHandle();
        // Read before any setFocus call, so it records the focus the dialog gives itself when it
        // opens.
        focusedFirst = QApplication::focusWidget()->objectName();
        for (const char* page : {"OptOpt_0", "OptOpt_2"}) {
            Button(dialog, QString::fromLatin1(page))->setFocus(Qt::TabFocusReason);
            QTest::keyClick(window, Qt::Key_Return);
            // Both the main Return key and keypad Enter are tried on each of the two page buttons.
            QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
            QCoreApplication::processEvents();
            QVERIFY(dialog->isVisible());
            QVERIFY(Child<QWidget>(dialog, QStringLiteral("Picture1_0"))->isVisible());
            QVERIFY(!Child<QWidget>(dialog, QStringLiteral("Picture1_2"))->isVisible());
        }
        stayedOpen = true;
        Button(dialog, QStringLiteral("CancelButton"))->setFocus(Qt::TabFocusReason);
        // Return with the focus on Close is what ends the dialog here and lets Show return.
        QTest::keyClick(window, Qt::Key_Return);
    }});

    QCOMPARE(OptFrm::Show(nullptr, world.State), StartUpResult::Ready);

    QVERIFY(stayedOpen);
    QCOMPARE(focusedFirst, QStringLiteral("OptOpt_0"));
    QCOMPARE(script.Unexpected(), 0);
    // No colour was clicked, so the display colour stays the cyan that World starts with.
    QCOMPARE(world.State.ForeColor, kCyan);
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(window->objectName() != QStringLiteral("OptFrm"));
}

void OptFrmTest::restoreButtonsAskThenMerge_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("button"); // of the confirmation: 1 Ok, 0 Cancel
    QTest::addColumn<bool>("moved");
    QTest::addColumn<bool>("categoriesDeleted");
    QTest::newRow("restore, Ok") << 0 << 1 << true << false;
    QTest::newRow("restore, Cancel") << 0 << 0 << false << false;
    QTest::newRow("restore and delete, Ok") << 1 << 1 << true << true;
    QTest::newRow("restore and delete, Cancel") << 1 << 0 << false << false;
}

void OptFrmTest::restoreButtonsAskThenMerge() {
    QFETCH(int, index);
    QFETCH(int, button);
    QFETCH(bool, moved);
    QFETCH(bool, categoriesDeleted);
    World world;
    QVERIFY(world.started);
    OptFrm dialog(nullptr, world.State);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(Button(&dialog, QStringLiteral("OptOpt_1")), Qt::LeftButton);
    // Even after Cancel the test expects both categories, so the refill follows the click
    // whichever button is pressed.
    world.State.Controls.CatLst[0].Clear(); // start-up runs again and refills it
    QStringList titles;
    // The script must exist before the click, because the confirmation opens modally inside the
    // click.
    ModalScript script({Answer(button, titles, world.State)});

    QTest::mouseClick(Button(&dialog, QStringLiteral("AFBtn_%1").arg(index)), Qt::LeftButton);

    QCOMPARE(titles, QStringList{QStringLiteral("Korvane - Be Careful !")});
    QCOMPARE(script.Remaining(), std::size_t{0});
    QCOMPARE(script.Unexpected(), 0);
    QVERIFY(dialog.isVisible());
    // Ok moves the jet from QOR02 into AIRCRAFT; Cancel leaves it where it was.
    QCOMPARE(world.Exists("AIRCRAFT/jet/aircraft.cfg"), moved);
    QCOMPARE(world.Exists("QOR02/jet/aircraft.cfg"), !moved);
    QCOMPARE(world.Exists("QOR02"), !categoriesDeleted);
    // One catalogue record is 34 bytes, so deleting the categories leaves only "FS Aircraft": 34
    // of the 68 bytes.
    QCOMPARE(world.Data.ReadFile("QOR.DAT").size(), categoriesDeleted ? 34u : 68u);
    QCOMPARE(world.State.Controls.CatLst[0].ListCount(), categoriesDeleted ? 1 : 2);
    // Pane 0 lists the active category, "FS Aircraft" in AIRCRAFT, which holds the default
    // aircraft and, after a merge, the jet as well.
    QCOMPARE(world.State.Controls.PlanesLst[0].ListCount(), moved ? 2 : 1);
}

void OptFrmTest::emptyTrashButtonAsksThenDeletes_data() {
    QTest::addColumn<bool>("trashBefore");
    QTest::addColumn<QList<int>>("buttons"); // pressed in each message in turn
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("trashAfter");
    const QString confirm = QStringLiteral("Korvane - BE EXTREMELY CAREFUL !");
    // A missing trash folder brings a second message after Ok, and that one is answered with
    // button 0.
    QTest::newRow("Cancel") << true << QList<int>{0} << QStringList{confirm} << true;
    QTest::newRow("missing trash")
        << false << QList<int>{1, 0}
        << QStringList{confirm, QStringLiteral("Korvane - Delete the aircraft trash")} << false;
    QTest::newRow("with content") << true << QList<int>{1} << QStringList{confirm} << false;
}

void OptFrmTest::emptyTrashButtonAsksThenDeletes() {
    QFETCH(bool, trashBefore);
    QFETCH(QList<int>, buttons);
    QFETCH(QStringList, titles);
    QFETCH(bool, trashAfter);
    World world;
    if (trashBefore) {
        // Two aircraft in QORTRASH give the trash folder content to delete.
        korvane::test::AddAircraft(world.Fs, "QORTRASH", "binned", "Binned");
        korvane::test::AddAircraft(world.Fs, "QORTRASH", "binned2", "Binned too");
    }
    OptFrm dialog(nullptr, world.State);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A message shown over the options dialog takes the colour just chosen.
    QTest::mouseClick(Button(&dialog, QStringLiteral("ColCmd_5")), Qt::LeftButton);
    QTest::mouseClick(Button(&dialog, QStringLiteral("OptOpt_2")), Qt::LeftButton);
    QStringList shown;
    // One answering step per expected message, taken in order, and each records its title into
    // shown.
    std::deque<ModalScript::Step> steps;
    for (int button : buttons)
        steps.push_back(Answer(button, shown, world.State));
    ModalScript script(std::move(steps));

    QTest::mouseClick(Button(&dialog, QStringLiteral("EmptyCmd")), Qt::LeftButton);

    QCOMPARE(shown, titles);
    QCOMPARE(script.Remaining(), std::size_t{0});
    QCOMPARE(script.Unexpected(), 0);
    QVERIFY(dialog.isVisible());
    QCOMPARE(world.Exists("QORTRASH"), trashAfter);
    // Emptying the trash affects only QORTRASH: the category folder and the default aircraft stay.
    QVERIFY(world.Exists("QOR02/jet/aircraft.cfg"));
    QVERIFY(world.Exists("AIRCRAFT/c182s/aircraft.cfg"));
}

QTEST_MAIN(OptFrmTest)
#include "OptFrmTest.moc"
