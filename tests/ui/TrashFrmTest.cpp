// The trash dialog on the screen, driven as a user drives it: its texts and colours in each
// mode, ticks by mouse and keyboard, Select All, OK and Escape.

#include "TrashFrm.h"

#include "AircraftWorld.h"
#include "StartUp.h"
#include "Trash.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace korvane;
using namespace korvane::test;
using korvane::ui::ShowTrashFrm;
using korvane::ui::TrashFrm;

namespace {

constexpr std::int32_t kGreen = 0x0000FF00; // &H0000FF00, as a user may choose it

// Runs action on the trash dialog as soon as it is up. Should the action leave the dialog open
// (a failed check), the dialog is cancelled so that the test ends rather than waits.
void WhenTrashFrmShows(std::function<void(TrashFrm&)> action) {
    // The retry function is held through a shared_ptr so that each timer's copy can call the same
    // function again for the next try.
    auto attempt = std::make_shared<std::function<void(int)>>();
    *attempt = [attempt, action](int triesLeft) {
        // TrashBtnClick opens the dialog modally and blocks. This timer callback runs inside that
        // modal loop, which is why the dialog is found as the active modal widget.
        auto* dialog = qobject_cast<TrashFrm*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            // The action may close the dialog and have it deleted. The QPointer turns null in that
            // case, so the check below never touches a deleted widget.
            QPointer<TrashFrm> watched = dialog;
            action(*dialog);
            if (watched && watched->isVisible())
                watched->reject();
            return;
        }
        // The first try is scheduled with 500 tries left and each retry waits 10 ms, so the test
        // gives up after about five seconds.
        if (triesLeft == 0) {
            ADD_FAILURE() << "the trash dialog did not open";
            return;
        }
        QTimer::singleShot(10, [attempt, triesLeft] { (*attempt)(triesLeft - 1); });
    };
    // A zero delay runs the first try as soon as an event loop runs, which here is the dialog's
    // modal loop.
    QTimer::singleShot(0, [attempt] { (*attempt)(500); });
}

// Finds a widget by its object name. A missing widget is recorded as a failure that includes the
// name, but null is still returned, so callers must check before using it.
template <class T> T* Child(QWidget& dialog, const char* name) {
    T* child = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Reads the display text of every row of column 0, in the model's order, which is the order the
// user sees.
QStringList Texts(QListView& list) {
    QStringList texts;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        texts << list.model()->index(row, 0).data().toString();
    return texts;
}

// Only Qt::Checked counts as ticked, so a partly checked row reads as not ticked.
bool Ticked(QListView& list, int row) {
    return list.model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// The centre of a line's tick box, where a user clicks to tick it.
QPoint TickBox(QListView& list, int row) {
    // Builds the same style option an item view would paint with, then asks the current style
    // where it draws the check indicator. The click then lands on the box whatever style is in
    // use, in viewport coordinates, because visualRect is given in them.
    const QModelIndex index = list.model()->index(row, 0);
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.rect = list.visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    return list.style()
        ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list)
        .center();
}

// An FS2000 folder with the display colour set to green, and the real trash dialog.
class TrashFrmTest : public ::testing::Test {
protected:
    // The saved FColor value is what the dialog's green checks expect. The trash hook is replaced
    // so that the logic opens the real TrashFrm, with no parent, in the model's ForeColor.
    void SetUp() override {
        w.Settings.SaveSetting(kSettingsApp, kSettingsSection, "FColor", "65280");
        w.Ui.TrashDialog = [](TrashDialogModel& model) {
            return ShowTrashFrm(nullptr, model, model.ForeColor);
        };
    }

    // Three aircraft in AIRCRAFT are the lines the delete mode lists; Start must run before the
    // selection is made.
    void ArrangeDelete() {
        w.Add("AIRCRAFT", "b737", "Boeing 737-400");
        w.Add("AIRCRAFT", "lear", "Learjet 45");
        w.Add("AIRCRAFT", "dc3", "Douglas DC-3");
        w.Start();
        w.SelectAircraft(0, {"Boeing 737-400", "Learjet 45", "Douglas DC-3"});
    }

    // Two aircraft already in QORTRASH are the lines the restore mode lists.
    void ArrangeRestore() {
        w.Add("QORTRASH", "b737", "Boeing 737-400");
        w.Add("QORTRASH", "lear", "Learjet 45");
        w.Start();
        w.ShowCategory(0, "Jets");
    }

    AircraftWorld w;
};

// One row per mode. Button selects the mode in TrashBtnClick, and Lines is the number of list rows
// that mode must show.
struct ModeCase {
    int Button; // TrashBtn index
    const char* Title;
    const char* Prompt;
    int Lines;
};

// Lets gtest name each parameter by its title in its output.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.Title;
}

class TrashFrmMode : public TrashFrmTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(TrashFrmMode, ShowsTheTextsAndColoursOfItsMode) {
    const ModeCase c = GetParam();
    // Index 1 opens the delete mode and 0 the restore mode, matching the two ModeCase values
    // below.
    if (c.Button == 1)
        ArrangeDelete();
    else
        ArrangeRestore();
    bool shown = false;
    WhenTrashFrmShows([&](TrashFrm& dialog) {
        shown = true;
        EXPECT_EQ(dialog.objectName(), "TrashFrm");
        EXPECT_EQ(dialog.size(), QSize(456, 257));
        EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(dialog.isModal());

        auto* title = Child<QLabel>(dialog, "TrashTitle");
        auto* prompt = Child<QLabel>(dialog, "TrashPrompt");
        auto* bar = Child<QWidget>(dialog, "VBar");
        auto* list = Child<QListView>(dialog, "TrashLst");
        auto* command1 = Child<QPushButton>(dialog, "Command1");
        auto* ok = Child<QPushButton>(dialog, "OKButton");
        auto* cancel = Child<QPushButton>(dialog, "CancelButton");
        // Any missing widget has already been reported by Child. Returning leaves the dialog open,
        // and WhenTrashFrmShows then rejects it so that TrashBtnClick can return.
        if (!title || !prompt || !bar || !list || !command1 || !ok || !cancel)
            return;
        EXPECT_EQ(title->text(), QString::fromLatin1(c.Title));
        EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(title->palette().color(QPalette::Window), QColor(0, 0, 0));
        EXPECT_EQ(title->geometry(), QRect(28, 24, 397, 18));
        EXPECT_EQ(prompt->text(),
                  QString::fromLatin1(c.Prompt) + "\n\nWhen it's done, click the Ok button.");
        EXPECT_EQ(prompt->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        EXPECT_EQ(bar->palette().color(QPalette::Window), QColor(0, 255, 0));
        EXPECT_EQ(bar->width(), 3);
        EXPECT_EQ(list->geometry(), QRect(182, 45, 244, 122));
        EXPECT_EQ(list->palette().color(QPalette::Base), QColor(0, 0, 0));
        EXPECT_EQ(list->palette().color(QPalette::Text), QColor(0, 255, 0));
        EXPECT_EQ(list->model()->rowCount(), c.Lines);
        for (int row = 0; row < c.Lines; ++row)
            EXPECT_FALSE(Ticked(*list, row));
        EXPECT_EQ(command1->text(), "S e l e c t  A l l");
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_EQ(cancel->text(), "Cancel");
        // Closing the dialog ends the modal loop, so TrashBtnClick returns and the checks below
        // run.
        cancel->click();
    });

    TrashBtnClick(w.State, c.Button);

    EXPECT_TRUE(shown);
    // A cancelled dialog must lead to no message from the logic.
    EXPECT_FALSE(w.Ui.Messages.size()) << w.Ui.AllPrompts();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TrashFrmMode,
    ::testing::Values(ModeCase{1, "Aircraft Trash - Deleting Aircraft",
                               "Select the model(s) you want to delete in the list on the right.",
                               3},
                      ModeCase{0, "Aircraft Trash - Restoring Aircraft",
                               "Select the model(s) you want to restore in the list on the right.",
                               2}));

TEST_F(TrashFrmTest, TheLinesTickedByMouseAndKeyboardGoToTheTrashOnOk) {
    ArrangeDelete();
    WhenTrashFrmShows([](TrashFrm& dialog) {
        auto* list = Child<QListView>(dialog, "TrashLst");
        ASSERT_NE(list, nullptr);
        // The list shows the titles sorted, not in the order they were added. So row 1 is Douglas
        // DC-3 and row 2 is Learjet 45.
        ASSERT_EQ(Texts(*list), (QStringList{"Boeing 737-400", "Douglas DC-3", "Learjet 45"}));
        // The first line by a click on its tick box, the last one by the space bar.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, TickBox(*list, 0));
        EXPECT_TRUE(Ticked(*list, 0));
        // The space bar toggles the current row only while the list has the keyboard focus, so
        // both the focus and the current index are set first.
        list->setFocus();
        list->setCurrentIndex(list->model()->index(2, 0));
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_TRUE(Ticked(*list, 2));
        EXPECT_FALSE(Ticked(*list, 1));
        QTest::mouseClick(Child<QPushButton>(dialog, "OKButton"), Qt::LeftButton);
    });

    TrashBtnClick(w.State, 1);

    auto places = w.Places();
    // Only the two ticked lines, Boeing and Learjet, move into QORTRASH; the unticked Douglas
    // stays in AIRCRAFT.
    EXPECT_EQ(places["b737"], "QORTRASH/b737");
    EXPECT_EQ(places["lear"], "QORTRASH/lear");
    EXPECT_EQ(places["dc3"], "AIRCRAFT/dc3");
    EXPECT_TRUE(w.Ui.Messages.empty()) << w.Ui.AllPrompts();
}

TEST_F(TrashFrmTest, SelectAllTicksEveryLineAndTheSecondPressClearsThem) {
    ArrangeRestore();
    WhenTrashFrmShows([](TrashFrm& dialog) {
        auto* list = Child<QListView>(dialog, "TrashLst");
        auto* command1 = Child<QPushButton>(dialog, "Command1");
        ASSERT_TRUE(list && command1);
        // Select All toggles: the first press ticks every line and relabels the button, and the
        // second press clears the ticks and restores the label.
        QTest::mouseClick(command1, Qt::LeftButton);
        EXPECT_EQ(command1->text(), "U n s e l e c t  A l l");
        EXPECT_TRUE(Ticked(*list, 0) && Ticked(*list, 1));
        QTest::mouseClick(command1, Qt::LeftButton);
        EXPECT_EQ(command1->text(), "S e l e c t  A l l");
        EXPECT_FALSE(Ticked(*list, 0) || Ticked(*list, 1));
        // Once more, and restore everything.
        QTest::mouseClick(command1, Qt::LeftButton);
        // After the third press every line is ticked again, so OK restores both aircraft.
        QTest::mouseClick(Child<QPushButton>(dialog, "OKButton"), Qt::LeftButton);
    });

    TrashBtnClick(w.State, 0);

    auto places = w.Places();
    // Restored aircraft go to QOR02, not back to AIRCRAFT.
    EXPECT_EQ(places["b737"], "QOR02/b737");
    EXPECT_EQ(places["lear"], "QOR02/lear");
    EXPECT_EQ(w.Lines(0), (std::vector<std::string>{"Boeing 737-400", "Learjet 45"}));
}

// OK is no default button: Enter in the list, from either Enter key, moves nothing and leaves
// the dialog open; Enter on OK once Tab has brought the focus there presses it.
TEST_F(TrashFrmTest, EnterPressesOnlyTheButtonThatHasTheFocus) {
    ArrangeDelete();
    bool stayedOpen = false;
    WhenTrashFrmShows([&](TrashFrm& dialog) {
        auto* list = Child<QListView>(dialog, "TrashLst");
        ASSERT_NE(list, nullptr);
        QWindow* window = dialog.windowHandle();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // The list must hold the focus when the dialog opens, or the keys below would go
        // elsewhere.
        ASSERT_EQ(QApplication::focusWidget(), list);
        // Home goes to the first line, the space bar ticks it.
        QTest::keyClick(window, Qt::Key_Home);
        QTest::keyClick(window, Qt::Key_Space);
        ASSERT_TRUE(Ticked(*list, 0));
        // Both Enter keys go to the window, as the window system delivers them, so they reach the
        // focused list. Neither may accept the dialog.
        QTest::keyClick(window, Qt::Key_Return);
        QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
        // Lets any queued close run before the dialog's visibility is read.
        QCoreApplication::processEvents();
        stayedOpen = dialog.isVisible();
        EXPECT_TRUE(stayedOpen);
        // The trash folder is only made when OK is pressed, so it must not exist yet.
        EXPECT_FALSE(w.Exists("QORTRASH"));
        // The tab order runs from the list to Select All, then to OK.
        QTest::keyClick(window, Qt::Key_Tab); // Select All
        QTest::keyClick(window, Qt::Key_Tab); // OK
        ASSERT_EQ(QApplication::focusWidget(), Child<QPushButton>(dialog, "OKButton"));
        // Return on the focused OK presses it. Only the ticked first line, Boeing, is moved.
        QTest::keyClick(window, Qt::Key_Return);
    });

    TrashBtnClick(w.State, 1);

    EXPECT_TRUE(stayedOpen);
    auto places = w.Places();
    EXPECT_EQ(places["b737"], "QORTRASH/b737");
    EXPECT_EQ(places["lear"], "AIRCRAFT/lear");
    EXPECT_EQ(places["dc3"], "AIRCRAFT/dc3");
}

TEST_F(TrashFrmTest, EscapeCancelsWithoutMovingOrMakingTheTrash) {
    ArrangeDelete();
    bool closed = false;
    WhenTrashFrmShows([&](TrashFrm& dialog) {
        // Every line is ticked before Escape, so the checks below show that rejecting moves
        // nothing even with a full selection.
        QTest::mouseClick(Child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        closed = !dialog.isVisible();
    });

    TrashBtnClick(w.State, 1);

    // The dialog must already be closed when the action returns; a dialog rejected by the fallback
    // would leave this false.
    EXPECT_TRUE(closed);
    // A cancel must not create the trash folder.
    EXPECT_FALSE(w.Exists("QORTRASH"));
    auto places = w.Places();
    EXPECT_EQ(places["b737"], "AIRCRAFT/b737");
    EXPECT_EQ(places["lear"], "AIRCRAFT/lear");
    EXPECT_EQ(places["dc3"], "AIRCRAFT/dc3");
}

} // namespace
