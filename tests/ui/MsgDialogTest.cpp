// The message dialog: its four button layouts with their answers and keys, the blinking icon,
// the colours and the prompt's line breaks, driven through the real modal window.

#include "MsgDialog.h"
#include "Artwork.h"
#include "ModalScript.h"
#include "UserInterface.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <array>

using korvane::test::ModalScript;
using korvane::ui::MsgDialog;

namespace {

// Colours are passed as &H00BBGGRR, so blue and green are full and red is zero here; the colour
// test pairs this value with QColor(0, 255, 255).
constexpr std::int32_t kCyan = 0x00FFFF00;

// Btn0 to Btn2 must stay first and in order: the step casts them straight to the button index.
// CloseWindow closes the window without any button.
enum class Press { Btn0, Btn1, Btn2, Enter, Escape, AltY, AltN, CloseWindow };

// Looks up a button place by its object name, DlgBtn_0 to DlgBtn_2; place 0 is the right-hand one,
// as the layout test's x order shows.
QPushButton* Button(QWidget* dialog, int index) {
    return dialog->findChild<QPushButton*>(QStringLiteral("DlgBtn_%1").arg(index));
}

// Finds a label by object name; the tests read lblPrompt, lblTitle and the two icon places
// IconPct_0 and IconPct_1 this way.
QLabel* Child(QWidget* dialog, const char* name) {
    return dialog->findChild<QLabel*>(QString::fromLatin1(name));
}

// The captions of the visible buttons from left to right ("" for a hidden place).
QStringList Captions(QWidget* dialog) {
    QStringList captions;
    // Walking places 2, 1, 0 gives left to right, which matches the x order checked in
    // layoutsPlaceTheirCaptions.
    for (int index : {2, 1, 0}) {
        QPushButton* button = Button(dialog, index);
        // isHidden rather than isVisible, because layoutsPlaceTheirCaptions never shows its dialog
        // and every button would then count as invisible.
        captions << (button->isHidden() ? QString() : button->text());
    }
    return captions;
}

// Keys go to the window as the system would deliver them, so they reach the focused button and
// the window's shortcuts.
void Key(QWidget* dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // windowHandle exists only once the dialog is shown, so Key is only called from script steps,
    // while the modal window is open.
    QTest::keyClick(dialog->windowHandle(), key, modifiers);
}

} // namespace

// Registers Press with the meta-type system, which addColumn and QFETCH need for a non-built-in
// column type.
Q_DECLARE_METATYPE(Press)

class MsgDialogTest : public QObject {
    Q_OBJECT

public:
    // Runs before the application object exists: no display is needed.
    static void initMain() {
        // An explicit platform choice in the environment is kept; offscreen is only the default.
        // QTEST_MAIN calls initMain before it builds the application.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private slots:
    void eachLayoutAnswersItsButtonsAndKeys_data();
    void eachLayoutAnswersItsButtonsAndKeys();
    void layoutsPlaceTheirCaptions_data();
    void layoutsPlaceTheirCaptions();
    void okOnlyAfterYesNoCancelShowsOneButton();
    void iconBlinksBetweenItsTwoPlaces();
    void promptTakesTheDisplayColourAndTitleStaysRed_data();
    void promptTakesTheDisplayColourAndTitleStaysRed();
    void promptLineBreaksAndCut();
    void longPromptMakesTheDialogGrow();
    void windowIsBorderlessFixedAndCentred();
};

void MsgDialogTest::eachLayoutAnswersItsButtonsAndKeys_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<Press>("press");
    // A press that leaves the dialog open is followed by a click on the right-hand button.
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<int>("answer");

    struct Case {
        const char* name;
        int buttons;
        Press press;
        bool staysOpen;
        int answer;
    };
    // Answers are 1 for Ok, 2 for Cancel, 6 for Yes and 7 for No, as the rows pair them. A
    // window-manager close answers 2 even in the Ok-only layout. For staysOpen rows the answer is
    // that of the right-hand button (Ok 1, Cancel 2, No 7).
    const Case cases[] = {
        {"Ok: click Ok", 0, Press::Btn0, false, 1},
        {"Ok: Enter", 0, Press::Enter, false, 1},
        {"Ok: Escape does nothing", 0, Press::Escape, true, 1},
        {"Ok: closed by the window manager", 0, Press::CloseWindow, false, 2},
        {"OkCancel: click Cancel", 1, Press::Btn0, false, 2},
        {"OkCancel: click Ok", 1, Press::Btn1, false, 1},
        {"OkCancel: Enter presses the focused Cancel", 1, Press::Enter, false, 2},
        {"OkCancel: Escape is Cancel", 1, Press::Escape, false, 2},
        {"YesNoCancel: click Cancel", 3, Press::Btn0, false, 2},
        {"YesNoCancel: click No", 3, Press::Btn1, false, 7},
        {"YesNoCancel: click Yes", 3, Press::Btn2, false, 6},
        {"YesNoCancel: Enter presses the focused Cancel", 3, Press::Enter, false, 2},
        {"YesNoCancel: Escape does nothing", 3, Press::Escape, true, 2},
        {"YesNo: click No", 4, Press::Btn0, false, 7},
        {"YesNo: click Yes", 4, Press::Btn1, false, 6},
        {"YesNo: Enter presses the focused No", 4, Press::Enter, false, 7},
        {"YesNo: Escape does nothing", 4, Press::Escape, true, 7},
        {"YesNo: Alt+Y", 4, Press::AltY, false, 6},
        {"YesNo: Alt+N", 4, Press::AltN, false, 7},
        {"YesNo: closed by the window manager", 4, Press::CloseWindow, false, 2},
    };
    for (const Case& c : cases)
        QTest::newRow(c.name) << c.buttons << c.press << c.staysOpen << c.answer;
}

void MsgDialogTest::eachLayoutAnswersItsButtonsAndKeys() {
    QFETCH(int, buttons);
    QFETCH(Press, press);
    QFETCH(bool, staysOpen);
    QFETCH(int, answer);

    bool pressed = false;
    ModalScript script({[&](QWidget* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("MsgDialog"));
        // The step runs from a posted event, so activation may still be on its way; QTRY retries
        // until it arrives.
        QTRY_VERIFY(dialog->isActiveWindow());
        // The right-hand button has the focus when the dialog opens.
        QCOMPARE(QApplication::focusWidget(), Button(dialog, 0));
        switch (press) {
        case Press::Btn0:
        case Press::Btn1:
        case Press::Btn2: {
            QPushButton* button = Button(dialog, static_cast<int>(press));
            QVERIFY(!button->isHidden());
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        case Press::Enter:
            Key(dialog, Qt::Key_Return);
            break;
        case Press::Escape:
            Key(dialog, Qt::Key_Escape);
            break;
        case Press::AltY:
            Key(dialog, Qt::Key_Y, Qt::AltModifier);
            break;
        case Press::AltN:
            Key(dialog, Qt::Key_N, Qt::AltModifier);
            break;
        case Press::CloseWindow:
            // close() returns false if the dialog refuses the close event, so this also checks
            // that it accepts it.
            QVERIFY(dialog->close());
            break;
        }
        if (staysOpen) {
            QVERIFY(dialog->isVisible());
            // Ends a dialog that ignored Escape, so ShowMessage can return and the test cannot
            // hang.
            QTest::mouseClick(Button(dialog, 0), Qt::LeftButton);
        } else {
            // An access key presses its button the way a click looks: down, then up a moment
            // later.
            QTRY_VERIFY(!dialog->isVisible());
        }
        // A failing QTest macro returns only from the step, so pressed stays false and the check
        // after ShowMessage fails too.
        pressed = true;
    }});

    // ShowMessage blocks in the dialog's own event loop; the script's single step runs inside it
    // and closes the dialog.
    const int result =
        MsgDialog::ShowMessage(nullptr, "Korvane - Carefull !", "Is it so?", 0, buttons, kCyan);

    QVERIFY(pressed);
    // Zero remaining proves the dialog opened; zero unexpected proves no second modal window
    // followed.
    QCOMPARE(script.Remaining(), std::size_t{0});
    QCOMPARE(script.Unexpected(), 0);
    QCOMPARE(result, answer);
}

void MsgDialogTest::layoutsPlaceTheirCaptions_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("captions"); // left, middle, right; "" = hidden

    QTest::newRow("0 Ok") << 0 << QStringList{"", "", "Ok"};
    QTest::newRow("1 Ok Cancel") << 1 << QStringList{"", "Ok", "Cancel"};
    QTest::newRow("3 Yes No Cancel") << 3 << QStringList{"Yes", "No", "Cancel"};
    // The ampersands make Y and N access keys, which the Alt+Y and Alt+N rows press.
    QTest::newRow("4 Yes No") << 4 << QStringList{"", "&Yes", "&No"};
}

void MsgDialogTest::layoutsPlaceTheirCaptions() {
    QFETCH(int, buttons);
    QFETCH(QStringList, captions);

    // Setup without show is enough here: captions, hidden state and geometry are set before the
    // window appears.
    MsgDialog dialog(nullptr, kCyan);
    dialog.Setup("Korvane", "Prompt", 1, buttons);
    QCOMPARE(Captions(&dialog), captions);
    // The three places sit side by side on the plate's lower band, left to right 2, 1, 0.
    QVERIFY(Button(&dialog, 2)->x() < Button(&dialog, 1)->x());
    QVERIFY(Button(&dialog, 1)->x() < Button(&dialog, 0)->x());
    // The right-hand place keeps the same rectangle in every layout, since each of the four rows
    // checks it.
    QCOMPARE(Button(&dialog, 0)->geometry(), korvane::art::TwipsRect(5820, 2010, 960, 315));
}

void MsgDialogTest::okOnlyAfterYesNoCancelShowsOneButton() {
    QStringList secondCaptions;
    ModalScript script({
        [](QWidget* dialog) { QTest::mouseClick(Button(dialog, 2), Qt::LeftButton); },
        [&](QWidget* dialog) {
            secondCaptions = Captions(dialog);
            QTest::mouseClick(Button(dialog, 0), Qt::LeftButton);
        },
    });

    // Clicking place 2 in layout 3 is Yes, so 6. The second dialog, Ok-only, must hide the Yes and
    // No places left over from the first.
    QCOMPARE(MsgDialog::ShowMessage(nullptr, "Korvane", "First", 0, 3, kCyan), 6);
    QCOMPARE(MsgDialog::ShowMessage(nullptr, "Korvane", "Second", 3, 0, kCyan), 1);
    QCOMPARE(script.Remaining(), std::size_t{0});
    QCOMPARE(secondCaptions, (QStringList{"", "", "Ok"}));
}

void MsgDialogTest::iconBlinksBetweenItsTwoPlaces() {
    MsgDialog dialog(nullptr, kCyan);
    dialog.Setup("Korvane", "Blink", korvane::kIconWarning, 0);
    dialog.show();
    // Waiting for exposure makes the timer and the places' visibility reflect a shown dialog.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QLabel* lower = Child(&dialog, "IconPct_0");
    QLabel* upper = Child(&dialog, "IconPct_1");
    QVERIFY(lower && upper);
    // Upper and lower places sit at fixed heights, Px(450) and Px(1170); QLabel::pixmap returns a
    // copy, compared here as images.
    QCOMPARE(upper->y(), korvane::art::Px(450));
    QCOMPARE(lower->y(), korvane::art::Px(1170));

    // Both places hold the warning picture.
    const QImage warning =
        korvane::art::PicturePixmap(korvane::art::Picture::Warning, dialog.devicePixelRatioF())
            .toImage();
    QCOMPARE(upper->pixmap().toImage(), warning);
    QCOMPARE(lower->pixmap().toImage(), warning);

    auto* timer = dialog.findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    // The icon toggles every 400 ms, so the two QTRY waits below see at least two ticks well
    // within their default timeout.
    QCOMPARE(timer->interval(), 400);

    // The upper place shows first; then the icon jumps down and back up, always in one place.
    QVERIFY(upper->isVisible() && !lower->isVisible());
    QTRY_VERIFY(lower->isVisible() && !upper->isVisible());
    QTRY_VERIFY(upper->isVisible() && !lower->isVisible());
}

void MsgDialogTest::promptTakesTheDisplayColourAndTitleStaysRed_data() {
    QTest::addColumn<int>("foreColor"); // &H00BBGGRR
    QTest::addColumn<QColor>("expected");
    QTest::newRow("cyan") << 0x00FFFF00 << QColor(0, 255, 255);
    QTest::newRow("green") << 0x0000FF00 << QColor(0, 255, 0);
    // Byte order worked through: 0x00123456 has 0x56 as its low byte, which becomes red, then 0x34
    // green and 0x12 blue.
    QTest::newRow("mixed bytes") << 0x00123456 << QColor(0x56, 0x34, 0x12);
}

void MsgDialogTest::promptTakesTheDisplayColourAndTitleStaysRed() {
    QFETCH(int, foreColor);
    QFETCH(QColor, expected);

    QColor promptColour;
    QColor titleColour;
    ModalScript script({[&](QWidget* dialog) {
        // Colours are read from the labels' palettes while the dialog is open, before the click
        // closes it.
        promptColour = Child(dialog, "lblPrompt")->palette().color(QPalette::WindowText);
        titleColour = Child(dialog, "lblTitle")->palette().color(QPalette::WindowText);
        QTest::mouseClick(Button(dialog, 0), Qt::LeftButton);
    }});
    MsgDialog::ShowMessage(nullptr, "Korvane - Carefull", "Coloured", 2, 0, foreColor);

    QCOMPARE(script.Remaining(), std::size_t{0});
    QCOMPARE(promptColour, expected);
    QCOMPARE(titleColour, QColor(255, 0, 0));
}

void MsgDialogTest::promptLineBreaksAndCut() {
    // Lines come with CR LF, and the category dialog separates its sentences by bare CRs.
    const std::string prompt = "You must enter a categroy name before clicking OK.\r\r\r"
                               "Click the Cancel button.\r\nLast line";
    QString shown;
    int promptHeight = 0;
    int dialogHeight = 0;
    ModalScript script({[&](QWidget* dialog) {
        QLabel* label = Child(dialog, "lblPrompt");
        shown = label->text();
        promptHeight = label->height();
        dialogHeight = dialog->height();
        QTest::mouseClick(Button(dialog, 0), Qt::LeftButton);
    }});
    MsgDialog::ShowMessage(nullptr, "Korvane - Carefull", prompt, 2, 0, kCyan);

    QCOMPARE(script.Remaining(), std::size_t{0});
    QCOMPARE(shown, QStringLiteral("You must enter a categroy name before clicking OK.\n\n\n"
                                   "Click the Cancel button.\nLast line"));
    // A prompt that fits keeps the dialog's own size.
    QCOMPARE(promptHeight, korvane::art::Px(1140));
    // Px(2580) is the dialog's height when the prompt fits; longPromptMakesTheDialogGrow expects
    // more than this.
    QCOMPARE(dialogHeight, korvane::art::Px(2580));
}

void MsgDialogTest::longPromptMakesTheDialogGrow() {
    // A report of failed moves names every aircraft that stayed; none may be cut off.
    std::string prompt;
    // Eighteen CR LF lines are more than the Px(1140) prompt area holds at its normal size.
    for (int i = 1; i <= 18; ++i)
        prompt += "Aircraft " + std::to_string(i) + ": a folder of that name already exists.\r\n";
    bool fits = false;
    bool buttonBelow = false;
    int dialogHeight = 0;
    ModalScript script({[&](QWidget* dialog) {
        QLabel* label = Child(dialog, "lblPrompt");
        // heightForWidth gives the height the wrapped text needs at the label's width; needing no
        // more than the label has means no line is cut.
        fits = label->heightForWidth(label->width()) <= label->height();
        // The right-hand button must move below the grown prompt rather than cover it.
        buttonBelow = Button(dialog, 0)->geometry().top() > label->geometry().bottom();
        dialogHeight = dialog->height();
        QTest::mouseClick(Button(dialog, 0), Qt::LeftButton);
    }});
    MsgDialog::ShowMessage(nullptr, "Korvane - Carefull !", prompt, 3, 0, kCyan);

    QCOMPARE(script.Remaining(), std::size_t{0});
    QVERIFY(fits);
    QVERIFY(buttonBelow);
    QVERIFY(dialogHeight > korvane::art::Px(2580));
}

void MsgDialogTest::windowIsBorderlessFixedAndCentred() {
    QRect geometry;
    Qt::WindowFlags flags;
    ModalScript script({[&](QWidget* dialog) {
        geometry = dialog->geometry();
        flags = dialog->windowFlags();
        QTest::mouseClick(Button(dialog, 0), Qt::LeftButton);
    }});
    MsgDialog::ShowMessage(nullptr, "Korvane", "Where am I?", 1, 0, kCyan);

    QCOMPARE(script.Remaining(), std::size_t{0});
    // The borderless dialog has a fixed size of Px(7140) by Px(2580) whatever the layout.
    QCOMPARE(geometry.size(), QSize(korvane::art::Px(7140), korvane::art::Px(2580)));
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // A tolerance of 2 pixels absorbs rounding when an odd difference between screen and window is
    // halved to centre the window.
    QVERIFY((geometry.center() - screenCentre).manhattanLength() <= 2);
}

QTEST_MAIN(MsgDialogTest)
#include "MsgDialogTest.moc"
