// The category name dialog through the real window on the offscreen platform, and Create driven
// through it as the main window drives it.

#include "CatDialog.h"
#include "AircraftLists.h"
#include "AppState.h"
#include "Catalog.h"
#include "CategoryCommands.h"
#include "FileSystem.h"
#include "SettingsStore.h"
#include "UserInterface.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <vector>

namespace korvane {

using ui::AskCategoryNameDialog;
using ui::CatDialog;

namespace {

// One message the dialog asked to show, kept so its texts, icon and buttons can be compared.
struct Shown {
    std::string Title;
    std::string Prompt;
    int Icon;
    int Buttons;
};

// Records messages (answering Ok at once, since a modal message is not what is tested here) and
// asks for category names with the real dialog, as the program's user interface does.
class DialogUi : public UserInterface {
public:
    std::vector<Shown> Messages;
    // Runs while a message is shown, with the category dialog still open behind it.
    std::function<void()> WhileMessageShown;

    // The message is recorded and the hook runs synchronously, while the category dialog is still
    // open underneath. The answer is always Ok.
    int ShowMessage(const std::string& title, const std::string& prompt, int icon,
                    int buttons) override {
        Messages.push_back({title, prompt, icon, buttons});
        if (WhileMessageShown)
            WhileMessageShown();
        return kAnswerOk;
    }
    std::optional<std::string> AskFsPathText() override { return std::nullopt; }
    void ApplyForeColor(std::int32_t) override {}
    std::string AskCategoryName(int mode, const std::string& currentName) override {
        // Opens the real dialog modally, so a message it shows comes back through ShowMessage
        // above.
        return AskCategoryNameDialog(nullptr, *this, 0x0000FF00, mode, currentName);
    }
    bool ShowTrashDialog(TrashDialogModel&) override { return false; }
};

// Null when no modal widget is open or when another modal widget is on top.
CatDialog* OpenDialog() {
    return qobject_cast<CatDialog*>(QApplication::activeModalWidget());
}

// Looks a control up by object name in the dialog now open, or returns null when none is.
template <class T> T* Find(const char* name) {
    CatDialog* dialog = OpenDialog();
    return dialog ? dialog->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// Acts on the dialog once it is open and waiting. Should a check fail half-way, the dialog is
// cancelled so that the test ends instead of waiting for ever.
void WhenOpen(std::function<void()> act) {
    // Queued with zero delay before the modal call starts, so it runs from inside the dialog's
    // event loop once the dialog is showing.
    QTimer::singleShot(0, [act = std::move(act)] {
        act();
        // If the action failed early or left the dialog open, rejecting it lets the modal call
        // return.
        if (CatDialog* left = OpenDialog())
            left->reject();
    });
}

void Type(const QString& text) {
    QLineEdit* box = Find<QLineEdit>("CatTxt");
    QVERIFY(box);
    // Clearing first means the typed text replaces what was there, such as "Props" in rename mode.
    box->clear();
    QTest::keyClicks(box, text);
}

void Press(const char* button) {
    QPushButton* b = Find<QPushButton>(button);
    QVERIFY(b);
    // A failed lookup returns from Press at once through QVERIFY, and the check is reported as
    // failed.
    b->click();
}

} // namespace

class CatDialogTest : public QObject {
    Q_OBJECT

private slots:
    void CreateModeShowsItsTextsAndReturnsTheNameAsTyped() {
        DialogUi ui;
        QString title, prompt;
        bool emptyBox = false;
        bool focused = false;
        // Texts and focus are read inside the callback, because the controls are gone once the
        // dialog has returned.
        WhenOpen([&] {
            CatDialog* dialog = OpenDialog();
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QStringLiteral("CatDialog"));
            QVERIFY(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
            title = Find<QLabel>("lblTitle")->text();
            prompt = Find<QLabel>("DlgPrompt")->text();
            emptyBox = Find<QLineEdit>("CatTxt")->text().isEmpty();
            focused = dialog->focusWidget() == Find<QLineEdit>("CatTxt");
            QVERIFY(Find<QWidget>("Shape1"));
            Type(QStringLiteral("  Gliders "));
            QTest::keyClick(Find<QLineEdit>("CatTxt"), Qt::Key_Return);
        });
        // The current name "Ignored" is passed in create mode, yet the box must start empty.
        const std::string answer = AskCategoryNameDialog(nullptr, ui, 0x00FFFF00, -1, "Ignored");
        // The leading and trailing spaces are kept: the name comes back exactly as typed.
        QCOMPARE(answer, std::string("  Gliders "));
        QCOMPARE(title, QStringLiteral("Korvane - Creating category..."));
        QCOMPARE(prompt, QStringLiteral("\nEnter the name of the new category:"));
        QVERIFY(emptyBox);
        QVERIFY(focused);
        QVERIFY(ui.Messages.empty());
    }

    void RenameModeShowsTheCurrentName() {
        DialogUi ui;
        QString title, shown;
        WhenOpen([&] {
            title = Find<QLabel>("lblTitle")->text();
            shown = Find<QLineEdit>("CatTxt")->text();
            Press("OKButton");
        });
        // Ok on the unchanged box returns the current name.
        const std::string answer = AskCategoryNameDialog(nullptr, ui, 0x00FFFF00, 0, "Props");
        QCOMPARE(title, QStringLiteral("Korvane - Renaming category..."));
        QCOMPARE(shown, QStringLiteral("Props"));
        QCOMPARE(answer, std::string("Props"));
    }

    void AnEmptyNameIsToldAndTheDialogStaysOpen() {
        DialogUi ui;
        bool openDuringMessage = false;
        bool openAfterMessage = false;
        // Records whether the dialog was still the active modal widget while the warning was
        // shown.
        ui.WhileMessageShown = [&] { openDuringMessage = OpenDialog() != nullptr; };
        WhenOpen([&] {
            // Ok on an empty box shows one warning and must not close the dialog. A second Ok with
            // "Jets" is then accepted.
            Press("OKButton");
            openAfterMessage = OpenDialog() && OpenDialog()->isVisible();
            Type(QStringLiteral("Jets"));
            Press("OKButton");
        });
        const std::string answer = AskCategoryNameDialog(nullptr, ui, 0x00FFFF00, -1, "");
        QCOMPARE(ui.Messages.size(), std::size_t{1});
        QCOMPARE(ui.Messages[0].Title, std::string("Korvane - Carefull"));
        QCOMPARE(ui.Messages[0].Prompt,
                 std::string("You must enter a categroy name before clicking OK.\r\r\r"
                             "Click the Cancel button if you don't want to create a new "
                             "categroy."));
        QCOMPARE(ui.Messages[0].Icon, int{kIconWarning});
        QCOMPARE(ui.Messages[0].Buttons, int{kButtonsOk});
        QVERIFY(openDuringMessage);
        QVERIFY(openAfterMessage);
        QCOMPARE(answer, std::string("Jets"));
    }

    void ANameThatIsNoFileNameIsRefusedAndTheDialogStaysOpen() {
        DialogUi ui;
        bool openAfterMessage = false;
        WhenOpen([&] {
            // Two refused names come first: one with backslashes, then a lower-case reserved
            // device name. Each one produces its own message.
            Type(QStringLiteral("..\\..\\Windows"));
            Press("OKButton");
            openAfterMessage = OpenDialog() && OpenDialog()->isVisible();
            Type(QStringLiteral("con"));
            Press("OKButton");
            Press("CancelButton");
        });
        const std::string answer = AskCategoryNameDialog(nullptr, ui, 0x00FFFF00, -1, "");
        QVERIFY(openAfterMessage);
        QCOMPARE(ui.Messages.size(), std::size_t{2});
        QVERIFY(ui.Messages[0].Prompt.find("The character \\ can not be used") !=
                std::string::npos);
        QVERIFY(ui.Messages[1].Prompt.find("Windows keeps the name CON") != std::string::npos);
        // Cancel after the refusals still answers "CANCELED".
        QCOMPARE(answer, std::string("CANCELED"));
    }

    void CancelAnswersCanceledAndEscapeDoesNothing() {
        DialogUi ui;
        bool openAfterEscape = false;
        WhenOpen([&] {
            Type(QStringLiteral("Typed"));
            // Escape goes to the text box and must leave the dialog open.
            QTest::keyClick(Find<QLineEdit>("CatTxt"), Qt::Key_Escape);
            openAfterEscape = OpenDialog() && OpenDialog()->isVisible();
            Press("CancelButton");
        });
        // Cancel answers "CANCELED" even in rename mode, where a current name was given.
        QCOMPARE(AskCategoryNameDialog(nullptr, ui, 0x00FFFF00, 0, "Props"),
                 std::string("CANCELED"));
        QVERIFY(openAfterEscape);
    }

    // Keys as the window system delivers them, to the widget that has the focus: Enter (either
    // key) presses Ok from the text box, and the button that has the focus once Tab has moved
    // it there; Escape presses nothing.
    void EnterPressesOkOrTheFocusedButton_data() {
        // The rows assume the tab order text box, Ok, Cancel: zero tabs stay in the box, one
        // reaches Ok, two reach Cancel.
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("answer");
        QTest::newRow("Enter in the box") << 0 << int(Qt::Key_Return) << "Gliders";
        QTest::newRow("keypad Enter in the box") << 0 << int(Qt::Key_Enter) << "Gliders";
        QTest::newRow("Enter on Ok") << 1 << int(Qt::Key_Return) << "Gliders";
        QTest::newRow("Enter on Cancel") << 2 << int(Qt::Key_Return) << "CANCELED";
    }
    void EnterPressesOkOrTheFocusedButton() {
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(QString, answer);
        DialogUi ui;
        bool openAfterEscape = false;
        WhenOpen([&] {
            CatDialog* dialog = OpenDialog();
            QVERIFY(dialog);
            // The dialog is made active so that keys sent to its window reach the focused widget,
            // as a real keyboard would.
            QApplication::setActiveWindow(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QWindow* window = dialog->windowHandle();
            QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>("CatTxt"));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Gliders"));
            // Escape is sent to the window rather than to one control, and must close nothing.
            QTest::keyClick(window, Qt::Key_Escape);
            openAfterEscape = dialog->isVisible();
            for (int tab = 0; tab < tabs; ++tab)
                QTest::keyClick(window, Qt::Key_Tab);
            // Keypad Enter is told apart from Return only by KeypadModifier.
            QTest::keyClick(window, Qt::Key(key),
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        });
        QCOMPARE(QString::fromStdString(AskCategoryNameDialog(nullptr, ui, 0x00FFFF00, -1, "")),
                 answer);
        QVERIFY(openAfterEscape);
        QVERIFY(ui.Messages.empty());
    }

    void ClosingTheWindowCountsAsCancel() {
        DialogUi ui;
        // Closing the frame is the only action here, and it must give the same answer as Cancel.
        WhenOpen([&] { OpenDialog()->close(); });
        QCOMPARE(AskCategoryNameDialog(nullptr, ui, 0x00FFFF00, -1, ""), std::string("CANCELED"));
    }

    void TheDisplayColourFillsThePromptTheFrameAndTheBox() {
        DialogUi ui;
        QColor promptColour, boxColour, textColour;
        QImage shape;
        WhenOpen([&] {
            promptColour = Find<QLabel>("DlgPrompt")->palette().color(QPalette::WindowText);
            boxColour = Find<QLineEdit>("CatTxt")->palette().color(QPalette::Base);
            textColour = Find<QLineEdit>("CatTxt")->palette().color(QPalette::Text);
            // Renders the frame control to an image, so its fill can be read at its centre.
            shape = Find<QWidget>("Shape1")->grab().toImage();
            Press("CancelButton");
        });
        // &H000080FF: red FF, green 80, blue 00.
        AskCategoryNameDialog(nullptr, ui, 0x000080FF, -1, "");
        QCOMPARE(promptColour, QColor(0xFF, 0x80, 0x00));
        QCOMPARE(boxColour, QColor(0xFF, 0x80, 0x00));
        // The box's text keeps a fixed dark grey instead of taking the display colour.
        QCOMPARE(textColour, QColor(0x40, 0x40, 0x40));
        QCOMPARE(shape.pixelColor(shape.width() / 2, shape.height() / 2), QColor(0xFF, 0x80, 0x00));
    }

    // Create from the main window's button: the name typed in the real dialog becomes a folder,
    // a record and a marker, and both panes select their first line.
    void CreateThroughTheDialogStoresTheCategory() {
        QTemporaryDir fsDir, dataDir;
        QVERIFY(QDir(fsDir.path()).mkpath(QStringLiteral("AIRCRAFT")));
        auto disk = CreateDiskFileSystem();
        DialogUi ui;
        MemorySettingsStore settings;
        // Both paths end with kSep, as the catalog code joins names straight onto them.
        AppState state(*disk, ui, settings, dataDir.path().toStdString() + kSep);
        state.FsPath = fsDir.path().toStdString() + kSep;
        // The catalog needs FsPath and the AIRCRAFT folder created above, so it is built after
        // both are in place.
        QVERIFY(CreateCatalog(state).ok());
        ConnectListClicks(state);
        for (int pane = 0; pane < 2; ++pane)
            QVERIFY(LoadCategoryList(state, pane).ok());
        // A line of the first pane is selected before Create, just as a user would have selected
        // one.
        state.Controls.CatLst[0].SetListIndex(0);

        WhenOpen([&] {
            Type(QStringLiteral("Airliners"));
            Press("OKButton");
        });
        // Create goes through DialogUi::AskCategoryName, which opens the real dialog that WhenOpen
        // fills in.
        CatCmdClick(state, kCreateCategory);

        // The new category becomes a .QOR file under QOR02 in the FS2000 folder.
        QVERIFY(QFile::exists(fsDir.filePath(QStringLiteral("QOR02/Airliners.QOR"))));
        // The existing line plus the new one, with "Airliners" at the top of the first pane.
        QCOMPARE(state.Controls.CatLst[0].ListCount(), 2);
        QCOMPARE(state.Controls.CatLst[0].Text(0), std::string("Airliners"));
        QCOMPARE(state.Controls.CatLst[0].ListIndex(), 0);
        QCOMPARE(state.Controls.CatLst[1].ListIndex(), 0);
        // Focus ends in the second pane.
        QCOMPARE(int{state.CatPane}, 1);
        QVERIFY(ui.Messages.empty());
    }
};

} // namespace korvane

// QTEST_MAIN creates the QApplication that the widgets and the modal loop need.
QTEST_MAIN(korvane::CatDialogTest)
#include "CatDialogTest.moc"
