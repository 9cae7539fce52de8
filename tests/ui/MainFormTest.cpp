// The main window and its list boxes, driven through the real widgets: start-up on a generated
// FS2000 folder, the lines' order and selection, Click on keyboard and mouse moves, colours,
// drag and drop, the layout, the caption and the buttons.

#include "MainForm.h"
#include "AircraftLists.h"
#include "AppState.h"
#include "Artwork.h"
#include "CategoryCommands.h"
#include "FileSystem.h"
#include "Fs2000TreeGenerator.h"
#include "ListBoxView.h"
#include "OffscreenTest.h"
#include "ScriptedUi.h"
#include "SettingsStore.h"
#include "StartUp.h"
#include "TempDir.h"
#include "Text.h"

#include <QAccessible>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using korvane::AppState;
using korvane::ListModel;
using korvane::MainControls;
using korvane::art::TwipsRect;
using korvane::ui::ListBoxView;
using korvane::ui::MainForm;
using korvane::ui::MainFormActions;

namespace {

// Ends the whole test run with qFatal when no child has that name, so callers may use the result
// without checking it.
template <class T> T* Control(QWidget* window, const QString& name) {
    T* control = window->findChild<T*>(name);
    if (!control)
        qFatal("no control named %s", qPrintable(name));
    return control;
}

// Reads the display text of column 0, row by row, in the order the view's model presents them.
QStringList Lines(const QAbstractItemView* view) {
    QStringList lines;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->index(row, 0).data().toString();
    return lines;
}

// Sorted so that comparisons do not depend on the order in which the selection model reports its
// indexes.
QList<int> SelectedRows(const QAbstractItemView* view) {
    QList<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A user interface that builds the real main window when the logic first colours it, as the
// program does.
class WindowUi : public korvane::test::ScriptedUi {
public:
    AppState* State = nullptr;
    std::unique_ptr<MainForm> Window;

    void ApplyForeColor(std::int32_t color) override {
        // The base class records the colour first, as it does for any scripted run.
        ScriptedUi::ApplyForeColor(color);
        if (!Window) {
            MainFormActions actions;
            actions.CatCmd = [this](int index) { korvane::CatCmdClick(*State, index); };
            Window =
                std::make_unique<MainForm>(State->Controls, actions, QStringLiteral("Korvane"));
        }
        Window->ApplyForeColor(color);
    }
};

// The program's start-up on a generated FS2000 folder with three categories.
struct StartedProgram {
    // Dir comes first because every later member writes under its path.
    korvane::test::TempDir Dir;
    korvane::generator::Fs2000TreeInfo Tree;
    std::unique_ptr<korvane::FileSystem> Fso = korvane::CreateDiskFileSystem();
    korvane::MemorySettingsStore Settings;
    WindowUi Ui;
    std::unique_ptr<AppState> State;

    // Generates 30 aircraft without pictures, with the Jets and Props categories and a catalog
    // folder under data/. The FS2000 path is saved with a trailing "/" before AppState reads the
    // settings. Ui.State must point at the state before ConnectListClicks and start-up, since the
    // window's category action goes through it.
    StartedProgram() {
        korvane::generator::Fs2000TreeOptions options;
        options.AircraftCount = 30;
        options.Pictures = false;
        options.Categories = {"Jets", "Props"};
        options.CatalogDir = Dir.path() / "data";
        std::filesystem::create_directories(options.CatalogDir);
        Tree = korvane::generator::GenerateFs2000Tree(Dir.path() / "FS2000", options);
        Settings.SaveSetting("QOR", "Settings", "FSPath", (Dir.path() / "FS2000").string() + "/");
        State =
            std::make_unique<AppState>(*Fso, Ui, Settings, (Dir.path() / "data").string() + "/");
        Ui.State = State.get();
        korvane::ConnectListClicks(*State);
    }
    // Members are destroyed in reverse order, so State, which is declared last, would go before Ui
    // and its window, which works on State's controls. Resetting the window first avoids that.
    ~StartedProgram() { Ui.Window.reset(); }

    // Starts up as the program does, then shows the main window: the window once it is on the
    // screen, or null (with a warning saying how start-up ended).
    QWidget* StartAndShow() {
        // StartUp builds the window through WindowUi when it first applies a colour, so a Ready
        // result with no window is reported separately.
        const korvane::StartUpResult result = korvane::StartUp(*State);
        if (result != korvane::StartUpResult::Ready) {
            qWarning("start-up ended with %d instead of Ready", static_cast<int>(result));
            return nullptr;
        }
        if (!Ui.Window) {
            qWarning("start-up ended ready without a main window");
            return nullptr;
        }
        Ui.Window->show();
        return QTest::qWaitForWindowExposed(Ui.Window.get()) ? Ui.Window.get() : nullptr;
    }

    // Counts the generated aircraft in one category. The tests use 1 for the FS aircraft category
    // and 2 for Jets.
    int AircraftIn(int category) const {
        return static_cast<int>(
            std::count_if(Tree.Aircraft.begin(), Tree.Aircraft.end(),
                          [&](const auto& a) { return a.Category == category; }));
    }
};

// A category list of three lines filled as the logic fills it: Zulu, alpha, Mike.
struct ThreeLines {
    // The lines are added as Zulu, alpha and Mike inside one UpdateGuard, and the view shows them
    // case-blind sorted as alpha, Mike, Zulu with the data values 1, 13 and 26. Clicks counts
    // every Click the model raises. The view takes the focus so that key clicks reach it.
    ListModel Model{ListModel::Selection::Single};
    int Clicks = 0;
    std::unique_ptr<ListBoxView> View;

    explicit ThreeLines(ListModel::Selection mode = ListModel::Selection::Single) : Model(mode) {
        Model.Click = [this] { ++Clicks; };
        View = std::make_unique<ListBoxView>(Model);
        {
            ListModel::UpdateGuard batch(Model);
            Model.AddItem("Zulu", 26);
            Model.AddItem("alpha", 1);
            Model.AddItem("Mike", 13);
        }
        View->resize(200, 120);
        View->show();
        QVERIFY(QTest::qWaitForWindowExposed(View.get()));
        View->setFocus();
    }
};

} // namespace

class MainFormTest : public korvane::test::OffscreenTest {
    Q_OBJECT

private slots:
    void startUpSelectsTheActiveCategoryInBothPanes();
    void clickingTheOtherCategoryListsItsAircraft();
    void everyClickOnALineRaisesClickOnce_data();
    void everyClickOnALineRaisesClickOnce();
    void clickOnTheSelectedCategoryMakesItsPaneCurrent();
    void linesFollowTheModelsCaseBlindOrder();
    void userMovesRaiseClickOnce_data();
    void userMovesRaiseClickOnce();
    void selectionFromTheLogicRaisesNoSecondClick();
    void extendedSelectionReachesTheModelBeforeClick();
    void displayColourReachesListsAndLabels();
    void tenThousandLinesFillInOneReset();
    void viewShowsTheLastNoticeWhileTheLogicIsMidway();
    void dragCarriesTheSelectedText();
    void dropOnACategoryListChangesNothing_data();
    void dropOnACategoryListChangesNothing();
    void controlsSitAtTheirPlaces_data();
    void controlsSitAtTheirPlaces();
    void controlsHaveAccessibleNames_data();
    void controlsHaveAccessibleNames();
    void captionShowsTheVersion_data();
    void captionShowsTheVersion();
    void windowIsFixedAndPlaced();
    void buttonsForwardTheirIndex_data();
    void buttonsForwardTheirIndex();
    void promptCaptionAndButtonStatesFollowTheControls();
    void exitClosesEveryWindow();
};

// Start-up alone, without showing the window, must select "FS Aircraft [FS ACTIVE]" at row 0 in
// both panes, both as the selection and as the current index. Each aircraft list must match its
// model's text row by row, and the prompt gives the category and its count on two lines. Both
// panes show the same category, so neither transfer button is enabled, and the right pane (1) ends
// as the current one.
void MainFormTest::startUpSelectsTheActiveCategoryInBothPanes() {
    StartedProgram program;
    QCOMPARE(korvane::StartUp(*program.State), korvane::StartUpResult::Ready);
    QVERIFY(program.Ui.Window);
    QWidget* window = program.Ui.Window.get();
    const int fsAircraft = program.AircraftIn(1);
    QVERIFY(fsAircraft > 0);

    for (int pane = 0; pane < 2; ++pane) {
        auto* cats = Control<ListBoxView>(window, QStringLiteral("CatLst_%1").arg(pane));
        QCOMPARE(Lines(cats), (QStringList{"FS Aircraft [FS ACTIVE]", "Jets", "Props"}));
        QCOMPARE(SelectedRows(cats), QList<int>{0});
        QCOMPARE(cats->currentIndex().row(), 0);

        auto* planes = Control<ListBoxView>(window, QStringLiteral("PlanesLst_%1").arg(pane));
        QCOMPARE(planes->model()->rowCount(), fsAircraft);
        const ListModel& model = program.State->Controls.PlanesLst[static_cast<std::size_t>(pane)];
        for (int row = 0; row < fsAircraft; ++row)
            QCOMPARE(Lines(planes).at(row), QString::fromStdString(model.Text(row)));

        auto* prompt = Control<QLabel>(window, QStringLiteral("PrmLbl_%1").arg(pane));
        QCOMPARE(prompt->text(),
                 QStringLiteral("FS Aircraft (FS active)\n%1 aircraft").arg(fsAircraft));
    }
    QVERIFY(!Control<QPushButton>(window, "TrfBtn_0")->isEnabled());
    QVERIFY(!Control<QPushButton>(window, "TrfBtn_1")->isEnabled());
    QCOMPARE(program.State->CatPane, 1);
}

// A mouse click at the centre of Jets in the right list must switch that pane to Jets: its index,
// its aircraft count and its prompt all change. TrfBtn_1 is enabled only when Jets has aircraft.
void MainFormTest::clickingTheOtherCategoryListsItsAircraft() {
    StartedProgram program;
    QWidget* window = program.StartAndShow();
    QVERIFY(window);

    auto* right = Control<ListBoxView>(window, "CatLst_1");
    const QRect jets = right->visualRect(right->model()->index(1, 0));
    QTest::mouseClick(right->viewport(), Qt::LeftButton, {}, jets.center());

    QCOMPARE(program.State->Controls.CatLst[1].ListIndex(), 1);
    QCOMPARE(program.State->CatPane, 1);
    const int jetsCount = program.AircraftIn(2);
    QCOMPARE(Control<ListBoxView>(window, "PlanesLst_1")->model()->rowCount(), jetsCount);
    QCOMPARE(Control<QLabel>(window, "PrmLbl_1")->text(),
             QStringLiteral("Jets\n%1 aircraft").arg(jetsCount));
    // Different categories: each pane with aircraft may transfer.
    QVERIFY(Control<QPushButton>(window, "TrfBtn_0")->isEnabled());
    QCOMPARE(Control<QPushButton>(window, "TrfBtn_1")->isEnabled(), jetsCount > 0);

    // Back to the left pane with the keyboard: Down moves to Jets and lists it there too.
    auto* left = Control<ListBoxView>(window, "CatLst_0");
    // Both panes now show Jets, so transfer from the left is disabled again.
    left->setFocus();
    QTest::keyClick(left, Qt::Key_Down);
    QCOMPARE(program.State->CatPane, 0);
    QCOMPARE(program.State->Controls.CatLst[0].ListIndex(), 1);
    QVERIFY(!Control<QPushButton>(window, "TrfBtn_0")->isEnabled());
}

// 4 lists times 2 lines times 3 modifier sets gives 24 rows, named for example "CatLst_0, selected
// line Ctrl".
void MainFormTest::everyClickOnALineRaisesClickOnce_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("onSelectedLine");
    QTest::addColumn<int>("modifiers");
    for (const char* list : {"CatLst_0", "CatLst_1", "PlanesLst_0", "PlanesLst_1"})
        for (bool selected : {true, false})
            for (auto [name, modifiers] :
                 {std::pair{"", Qt::NoModifier}, std::pair{" Ctrl", Qt::ControlModifier},
                  std::pair{" Shift", Qt::ShiftModifier}})
                QTest::addRow("%s, %s line%s", list, selected ? "selected" : "other", name)
                    << QString::fromLatin1(list) << selected << int(modifiers);
}

// A press and release at a line's rectangle on the list's viewport, as the user makes it: one
// Click, and the list's pane becomes the one the commands work on, whether or not the click
// changed the selection.
void MainFormTest::everyClickOnALineRaisesClickOnce() {
    QFETCH(QString, list);
    QFETCH(bool, onSelectedLine);
    QFETCH(int, modifiers);
    StartedProgram program;
    QWidget* window = program.StartAndShow();
    QVERIFY(window);

    const bool isCategoryList = list.startsWith(QStringLiteral("CatLst"));
    const int pane = list.endsWith(QLatin1Char('1')) ? 1 : 0;
    const int other = 1 - pane;
    auto* view = Control<ListBoxView>(window, list);
    ListModel& model = view->Model();
    auto clickLine = [](ListBoxView* on, int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(on->viewport(), Qt::LeftButton, modifiers,
                          on->visualRect(on->model()->index(row, 0)).center());
    };
    // The first line of this list is selected, and the other pane's list of the same kind was
    // clicked last.
    clickLine(view, 0);
    auto* otherView = Control<ListBoxView>(
        window, QStringLiteral("%1_%2").arg(list.section(QLatin1Char('_'), 0, 0)).arg(other));
    clickLine(otherView, 0);
    const std::int16_t& current =
        isCategoryList ? program.State->CatPane : program.State->PlanesPane;
    QCOMPARE(current, other);

    QVERIFY(model.ListCount() >= 2);
    QVERIFY(model.Selected(0));
    const int row = onSelectedLine ? 0 : 1;
    int clicks = 0;
    const auto handler = model.Click;
    model.Click = [&] {
        ++clicks;
        handler();
    };
    clickLine(view, row, Qt::KeyboardModifiers(modifiers));

    QCOMPARE(clicks, 1);
    QCOMPARE(current, pane);
    QVERIFY(model.Selected(row) || (modifiers == Qt::ControlModifier && !isCategoryList));
    QCOMPARE(model.ListIndex(), row);
}

// Jets on the left, Props on the right, Jets on the left again: the left pane is the one Set as
// FS Active works on.
void MainFormTest::clickOnTheSelectedCategoryMakesItsPaneCurrent() {
    StartedProgram program;
    QWidget* window = program.StartAndShow();
    QVERIFY(window);
    auto* left = Control<ListBoxView>(window, "CatLst_0");
    auto* right = Control<ListBoxView>(window, "CatLst_1");
    auto click = [](ListBoxView* view, int row) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, 0)).center());
    };
    click(left, 1);  // Jets
    click(right, 2); // Props
    click(left, 1);  // Jets again, already selected
    QCOMPARE(program.State->CatPane, 0);

    QTest::mouseClick(Control<QPushButton>(window, "CatCmd_3"), Qt::LeftButton);
    const auto& categories = program.State->Categories;
    QCOMPARE(korvane::TrimRight(categories(2).Name), std::string("Jets"));
    QVERIFY(categories(2).Active != 0);
    QCOMPARE(categories(3).Active, 0);
    QCOMPARE(Lines(left).at(1), QStringLiteral("Jets [FS ACTIVE]"));
}

// Rows are kept in case-blind order and ItemData follows the sorted rows: row 0 is alpha with 1
// and row 2 is Zulu with 26. Clear must leave the view with no rows and no current index.
void MainFormTest::linesFollowTheModelsCaseBlindOrder() {
    ThreeLines list;
    QCOMPARE(Lines(list.View.get()), (QStringList{"alpha", "Mike", "Zulu"}));
    QCOMPARE(list.Model.ItemData(0), 1);
    QCOMPARE(list.Model.ItemData(2), 26);

    list.Model.Clear();
    QCOMPARE(list.View->model()->rowCount(), 0);
    QVERIFY(!list.View->currentIndex().isValid());
}

// Start row, key, and the row the key must reach. Page Down from the first line goes to the last
// one, since all three lines fit in the view.
void MainFormTest::userMovesRaiseClickOnce_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("line");
    QTest::newRow("Down") << 0 << int(Qt::Key_Down) << 1;
    QTest::newRow("Up") << 2 << int(Qt::Key_Up) << 1;
    QTest::newRow("End") << 0 << int(Qt::Key_End) << 2;
    QTest::newRow("Home") << 2 << int(Qt::Key_Home) << 0;
    QTest::newRow("Page Down") << 0 << int(Qt::Key_PageDown) << 2;
}

// SetListIndex raises a Click itself, so the count is reset before the key press is measured.
// Model and view must then agree on the one selected line.
void MainFormTest::userMovesRaiseClickOnce() {
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, line);
    ThreeLines list;
    list.Model.SetListIndex(start);
    list.Clicks = 0;

    QTest::keyClick(list.View.get(), static_cast<Qt::Key>(key));
    QCOMPARE(list.Clicks, 1);
    QCOMPARE(list.Model.ListIndex(), line);
    QVERIFY(list.Model.Selected(line));
    QCOMPARE(SelectedRows(list.View.get()), QList<int>{line});

    // At the end of the list the same key changes nothing and raises nothing.
    if (key == Qt::Key_End || key == Qt::Key_Home) {
        QTest::keyClick(list.View.get(), static_cast<Qt::Key>(key));
        QCOMPARE(list.Clicks, 1);
    }
}

// In single selection, Zulu sorts to row 2, and choosing it from code selects it and makes it
// current in the view.
void MainFormTest::selectionFromTheLogicRaisesNoSecondClick() {
    ThreeLines list;
    list.Model.SetListIndex(2);
    QCOMPARE(list.Clicks, 1); // raised by the model itself
    QCOMPARE(SelectedRows(list.View.get()), QList<int>{2});
    QCOMPARE(list.View->currentIndex().row(), 2);

    // A control-click on the selected line cannot empty a single-selection list; it is still a
    // click, which raises its own Click once.
    const QRect zulu = list.View->visualRect(list.View->model()->index(2, 0));
    QTest::mouseClick(list.View->viewport(), Qt::LeftButton, Qt::ControlModifier, zulu.center());
    QCOMPARE(SelectedRows(list.View.get()), QList<int>{2});
    QCOMPARE(list.Model.ListIndex(), 2);
    QCOMPARE(list.Clicks, 2);
    // A click below the last line is on no line, and the right button chooses nothing.
    QTest::mouseClick(list.View->viewport(), Qt::LeftButton, {},
                      QPoint(5, list.View->viewport()->height() - 3));
    QTest::mouseClick(list.View->viewport(), Qt::RightButton, {},
                      list.View->visualRect(list.View->model()->index(0, 0)).center());
    QCOMPARE(list.Model.ListIndex(), 2);
    QCOMPARE(list.Clicks, 2);
}

// In extended selection, SetListIndex moves only the current line, with no selection and no Click.
// The replaced Click handler takes a snapshot of the three flags each time it is raised. A plain
// click on alpha gives only row 0, Shift+Down adds row 1, and a Ctrl-click on Zulu adds row 2. So
// the model is already updated each time Click runs.
void MainFormTest::extendedSelectionReachesTheModelBeforeClick() {
    ThreeLines list(ListModel::Selection::Extended);
    list.Model.SetListIndex(0); // moves the caret only
    QCOMPARE(list.Clicks, 0);
    QVERIFY(SelectedRows(list.View.get()).isEmpty());
    QCOMPARE(list.View->currentIndex().row(), 0);

    std::vector<std::vector<bool>> seen;
    list.Model.Click = [&] {
        seen.push_back({list.Model.Selected(0), list.Model.Selected(1), list.Model.Selected(2)});
    };
    const QRect alpha = list.View->visualRect(list.View->model()->index(0, 0));
    const QRect zulu = list.View->visualRect(list.View->model()->index(2, 0));
    QTest::mouseClick(list.View->viewport(), Qt::LeftButton, {}, alpha.center());
    QTest::keyClick(list.View.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::mouseClick(list.View->viewport(), Qt::LeftButton, Qt::ControlModifier, zulu.center());

    QCOMPARE(seen.size(), std::size_t(3));
    QCOMPARE(seen[0], (std::vector<bool>{true, false, false}));
    QCOMPARE(seen[1], (std::vector<bool>{true, true, false}));
    QCOMPARE(seen[2], (std::vector<bool>{true, true, true}));
    QCOMPARE(list.Model.SelectedCount(), 3);
    QCOMPARE(list.Model.ListIndex(), 2);
}

// The items are added after the window exists, so the colour must also reach rows added later. The
// model keeps the integer colour as given, while the palette and each row's foreground show it as
// red on a black base.
void MainFormTest::displayColourReachesListsAndLabels() {
    MainControls controls;
    MainForm window(controls, {}, QStringLiteral("Korvane"));
    controls.CatLst[0].AddItem("FS Aircraft", 1);
    controls.PlanesLst[1].AddItem("Cessna", 0);
    const QColor red(255, 0, 0);

    window.ApplyForeColor(0x000000FF);
    for (int pane = 0; pane < 2; ++pane) {
        const auto* prompt = Control<QLabel>(&window, QStringLiteral("PrmLbl_%1").arg(pane));
        QCOMPARE(prompt->palette().color(QPalette::WindowText), red);
        for (const char* name : {"CatLst_%1", "PlanesLst_%1"}) {
            auto* list = Control<ListBoxView>(&window, QString::fromLatin1(name).arg(pane));
            QCOMPARE(list->palette().color(QPalette::Text), red);
            QCOMPARE(list->palette().color(QPalette::Base), QColor(Qt::black));
            QCOMPARE(list->Model().ForeColor(), 0x000000FF);
            for (int row = 0; row < list->model()->rowCount(); ++row)
                QCOMPARE(list->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>(),
                         red);
        }
    }
    // The captions over the lists keep their own dark red.
    QCOMPARE(Control<QLabel>(&window, "LBLCat_0")->palette().color(QPalette::WindowText),
             QColor(0x80, 0, 0));
}

// 10000 lines added in reverse order inside one UpdateGuard must produce exactly one modelReset.
// The 100000 offset gives every name six digits, so text order equals numeric order: "Aircraft
// 100000" sorts first and "Aircraft 109999" last. Without it, "Aircraft 9" would sort after
// "Aircraft 10".
void MainFormTest::tenThousandLinesFillInOneReset() {
    ListModel model(ListModel::Selection::Extended);
    ListBoxView view(model);
    view.resize(200, 240);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy resets(view.model(), &QAbstractItemModel::modelReset);

    {
        ListModel::UpdateGuard batch(model);
        model.Clear();
        for (int i = 9999; i >= 0; --i)
            model.AddItem("Aircraft " + std::to_string(100000 + i), i);
        model.SetListIndex(0);
    }
    QCOMPARE(resets.count(), 1);
    QCOMPARE(view.model()->rowCount(), 10000);
    QCOMPARE(view.model()->index(0, 0).data().toString(), QStringLiteral("Aircraft 100000"));
    QCOMPARE(view.model()->index(9999, 0).data().toString(), QStringLiteral("Aircraft 109999"));
    QCOMPARE(view.currentIndex().row(), 0);
    // The view can draw and scroll it.
    view.scrollToBottom();
    QVERIFY(!view.grab().isNull());
    QCOMPARE(view.indexAt(QPoint(5, view.viewport()->height() - 3)).row(), 9999);
}

// BeginUpdate is called without a guard, so the view keeps showing the three old lines until
// EndUpdate, even while the model holds only "Only".
void MainFormTest::viewShowsTheLastNoticeWhileTheLogicIsMidway() {
    ThreeLines list;
    list.Model.BeginUpdate();
    list.Model.Clear();
    list.Model.AddItem("Only", 7);
    // A message box would run the event loop here and repaint the list.
    QVERIFY(!list.View->grab().isNull());
    QCOMPARE(Lines(list.View.get()), (QStringList{"alpha", "Mike", "Zulu"}));
    // A user's key press cannot reach the logic with rows it no longer has.
    QTest::keyClick(list.View.get(), Qt::Key_End);
    QCOMPARE(list.Clicks, 0);
    list.Model.EndUpdate();
    QCOMPARE(Lines(list.View.get()), QStringList{"Only"});
}

// With rows 0 and 2 selected, the drag text joins the selected lines in row order with "\n", and
// the only action offered is copying.
void MainFormTest::dragCarriesTheSelectedText() {
    ThreeLines list(ListModel::Selection::Extended);
    list.Model.SetSelected(0, true);
    list.Model.SetSelected(2, true);
    const QModelIndexList selected = list.View->selectionModel()->selectedIndexes();
    std::unique_ptr<QMimeData> mime(list.View->model()->mimeData(selected));
    QVERIFY(mime->hasText());
    QCOMPARE(mime->text(), QStringLiteral("alpha\nZulu"));
    QCOMPARE(list.View->model()->supportedDragActions(), Qt::CopyAction);
    QVERIFY(list.View->dragEnabled());
}

void MainFormTest::dropOnACategoryListChangesNothing_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("left category list") << "CatLst_0" << true;
    QTest::newRow("right category list") << "CatLst_1" << true;
    QTest::newRow("left aircraft list") << "PlanesLst_0" << false;
    QTest::newRow("right aircraft list") << "PlanesLst_1" << false;
}

// The events are sent straight to the viewport, as a real drag would deliver them. The category
// lists accept the drop as a copy and the aircraft lists refuse it. In every case the lines stay
// sorted as Airliners and Jets, Jets stays selected at row 1, Airliners keeps its data 3, and no
// Click is raised.
void MainFormTest::dropOnACategoryListChangesNothing() {
    QFETCH(QString, list);
    QFETCH(bool, accepted);
    MainControls controls;
    MainForm window(controls, {}, QStringLiteral("Korvane"));
    auto* view = Control<ListBoxView>(&window, list);
    ListModel& model = view->Model();
    model.AddItem("Jets", 2);
    model.AddItem("Airliners", 3);
    model.SetListIndex(1);
    int clicks = 0;
    model.Click = [&] { ++clicks; };

    QMimeData mime;
    mime.setText(QStringLiteral("Boeing 737-400\nCessna 182S"));
    const QPoint at = view->visualRect(view->model()->index(0, 0)).center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &drop);
    QCOMPARE(drop.isAccepted(), accepted);
    if (accepted)
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
    QCOMPARE(view->AcceptsDrops(), accepted);

    QCOMPARE(Lines(view), (QStringList{"Airliners", "Jets"}));
    QCOMPARE(model.ListCount(), 2);
    QCOMPARE(model.ListIndex(), 1);
    QCOMPARE(model.ItemData(0), 3);
    QCOMPARE(clicks, 0);
}

// Each control's design rectangle. TwipsRect turns it into the QRect the widget's geometry must
// equal exactly.
void MainFormTest::controlsSitAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    struct Case {
        const char* name;
        int left, top, width, height;
    };
    const Case cases[] = {
        {"PrmLbl_0", 495, 270, 3570, 465},      {"PrmLbl_1", 4920, 270, 3630, 495},
        {"LBLCat_0", 330, 975, 3045, 195},      {"LBLCat_1", 5670, 975, 3045, 195},
        {"LBLCat_2", 330, 3135, 3045, 195},     {"LBLCat_3", 5685, 3135, 3045, 195},
        {"CatLst_0", 360, 1425, 2955, 1395},    {"CatLst_1", 5760, 1425, 2940, 1395},
        {"PlanesLst_0", 345, 3555, 2985, 3540}, {"PlanesLst_1", 5715, 3555, 2985, 3540},
        {"CatCmd_0", 3825, 1410, 1425, 375},    {"CatCmd_1", 3825, 1770, 1425, 345},
        {"CatCmd_2", 3825, 2100, 1425, 360},    {"CatCmd_3", 3825, 2445, 1425, 360},
        {"TrfBtn_0", 3840, 3555, 1425, 615},    {"TrfBtn_1", 3840, 4155, 1425, 600},
        {"TrashBtn_0", 3840, 4740, 720, 825},   {"TrashBtn_1", 4545, 4740, 720, 825},
        {"PrgCmd_1", 3840, 5550, 720, 825},     {"PrgCmd_3", 4545, 5550, 720, 825},
        {"PrgCmd_2", 3840, 6360, 720, 825},     {"PrgCmd_0", 4545, 6360, 720, 825},
    };
    for (const Case& c : cases)
        QTest::newRow(c.name) << QString::fromLatin1(c.name)
                              << TwipsRect(c.left, c.top, c.width, c.height);
}

void MainFormTest::controlsSitAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    MainControls controls;
    MainForm window(controls, {}, QStringLiteral("Korvane"));
    QCOMPARE(Control<QWidget>(&window, name)->geometry(), place);
}

// The accessible name, the button caption with its "&" access key, and the tooltip of each
// control. Lists and labels have no caption or tooltip.
void MainFormTest::controlsHaveAccessibleNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessible");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("CatLst_0") << "CatLst_0"
                              << "Categories, left pane"
                              << ""
                              << "";
    QTest::newRow("CatLst_1") << "CatLst_1"
                              << "Categories, right pane"
                              << ""
                              << "";
    QTest::newRow("PlanesLst_0") << "PlanesLst_0"
                                 << "Aircraft, left pane"
                                 << ""
                                 << "";
    QTest::newRow("PlanesLst_1") << "PlanesLst_1"
                                 << "Aircraft, right pane"
                                 << ""
                                 << "";
    QTest::newRow("CatCmd_0") << "CatCmd_0"
                              << "Create Category"
                              << "&Create Category"
                              << "Create a new category";
    QTest::newRow("CatCmd_3") << "CatCmd_3"
                              << "Set as FS Active"
                              << "Set as &FS Active"
                              << "Set the selected category as active in FS";
    QTest::newRow("TrfBtn_0") << "TrfBtn_0"
                              << "Transfers the selected airplanes from left to right category"
                              << ""
                              << "Transfers the selected airplanes from left to right category";
    QTest::newRow("TrfBtn_1") << "TrfBtn_1"
                              << "Transfer the selected airplanes from right to left category"
                              << ""
                              << "Transfer the selected airplanes from right to left category";
    QTest::newRow("TrashBtn_0") << "TrashBtn_0"
                                << "Restore"
                                << "Rest&ore"
                                << "Restore aircraft from the trash";
    QTest::newRow("TrashBtn_1") << "TrashBtn_1"
                                << "Delete"
                                << "D&elete"
                                << "Send the selected aircraft in the trash";
    QTest::newRow("PrgCmd_0") << "PrgCmd_0"
                              << "Exit"
                              << "&Exit"
                              << "Close Korvane";
    QTest::newRow("PrgCmd_1") << "PrgCmd_1"
                              << "Help"
                              << "&Help"
                              << "";
    QTest::newRow("PrgCmd_2") << "PrgCmd_2"
                              << "About"
                              << "&About"
                              << "";
    QTest::newRow("PrgCmd_3") << "PrgCmd_3"
                              << "Options"
                              << "O&ptions"
                              << "";
    QTest::newRow("PrmLbl_1") << "PrmLbl_1"
                              << "Selected category, right pane"
                              << ""
                              << "";
}

// The caption is only checked on push buttons. Lists and labels have no button text.
void MainFormTest::controlsHaveAccessibleNames() {
    QFETCH(QString, name);
    QFETCH(QString, accessible);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    MainControls controls;
    MainForm window(controls, {}, QStringLiteral("Korvane"));
    QWidget* control = Control<QWidget>(&window, name);
    // What AT-SPI hands to screen readers and UI automation.
    QAccessibleInterface* accessibleControl = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessibleControl);
    QCOMPARE(accessibleControl->text(QAccessible::Name), accessible);
    QCOMPARE(control->toolTip(), toolTip);
    if (auto* button = qobject_cast<QPushButton*>(control))
        QCOMPARE(button->text(), caption);
}

// The minor version is always shown with two digits: 5 gives "1.05", 12 gives "1.12". The major
// version is shown as it is, so 10 and 3 give "10.03".
void MainFormTest::captionShowsTheVersion_data() {
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("version");
    QTest::newRow("1.0") << 1 << 0 << "1.00";
    QTest::newRow("1.5") << 1 << 5 << "1.05";
    QTest::newRow("1.12") << 1 << 12 << "1.12";
    QTest::newRow("10.3") << 10 << 3 << "10.03";
}

void MainFormTest::captionShowsTheVersion() {
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, version);
    QCOMPARE(korvane::ui::MainCaption("Korvane", major, minor, "(c) Someone"),
             QStringLiteral("Korvane - ver. ") + version + QStringLiteral(" - (c) Someone"));
}

// A fixed size means the minimum and maximum sizes are equal. The window also has no maximize
// button.
void MainFormTest::windowIsFixedAndPlaced() {
    MainControls controls;
    MainForm window(controls, {}, QStringLiteral("Korvane"));
    QCOMPARE(window.objectName(), QStringLiteral("MainForm"));
    QCOMPARE(window.windowTitle(),
             QStringLiteral("Korvane - ver. 1.00 - ") + korvane::ui::LegalNotice());
    QCOMPARE(window.size(), QSize(604, 515));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.pos(), QPoint(67, 67));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!window.windowIcon().isNull());
    // The icon is drawn for every size a desktop asks for.
    const QPixmap big = window.windowIcon().pixmap(QSize(64, 64));
    QCOMPARE(big.size(), QSize(64, 64));
    // The centre pixel of the 64x64 icon must not be fully transparent, so the icon is drawn at
    // that size and not merely given one.
    QVERIFY(big.toImage().pixelColor(32, 32).alpha() > 0);
}

// Each button row names the action it must call and the index it must pass. PrgCmd_0 (Exit) closes
// the windows and is covered by exitClosesEveryWindow.
void MainFormTest::buttonsForwardTheirIndex_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<int>("index");
    for (int i = 0; i < 4; ++i)
        QTest::addRow("CatCmd_%d", i) << QStringLiteral("CatCmd_%1").arg(i) << "CatCmd" << i;
    for (int i = 0; i < 2; ++i) {
        QTest::addRow("TrfBtn_%d", i) << QStringLiteral("TrfBtn_%1").arg(i) << "TrfBtn" << i;
        QTest::addRow("TrashBtn_%d", i) << QStringLiteral("TrashBtn_%1").arg(i) << "TrashBtn" << i;
    }
    for (int i = 1; i < 4; ++i)
        QTest::addRow("PrgCmd_%d", i) << QStringLiteral("PrgCmd_%1").arg(i) << "PrgCmd" << i;
}

// record makes one handler per action that logs "name index". MainFormActions takes them in the
// order CatCmd, TrfBtn, TrashBtn, PrgCmd, PlanesDblClick. The window must be active for the access
// keys to reach it, and QTRY_COMPARE waits for the shortcut to be handled.
void MainFormTest::buttonsForwardTheirIndex() {
    QFETCH(QString, name);
    QFETCH(QString, handler);
    QFETCH(int, index);
    QStringList calls;
    auto record = [&calls](const char* what) {
        return [&calls, what](int i) { calls << QStringLiteral("%1 %2").arg(what).arg(i); };
    };
    MainFormActions actions{record("CatCmd"), record("TrfBtn"), record("TrashBtn"),
                            record("PrgCmd"), record("PlanesDblClick")};
    MainControls controls;
    MainForm window(controls, actions, QStringLiteral("Korvane"));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* button = Control<QPushButton>(&window, name);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(calls, QStringList{QStringLiteral("%1 %2").arg(handler).arg(index)});

    // A caption's access key presses the same button (Alt+E belongs to Exit and Delete both).
    const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
    if (!mnemonic.isEmpty() && name != QStringLiteral("TrashBtn_1")) {
        calls.clear();
        QTest::keySequence(window.windowHandle(), mnemonic);
        QTRY_COMPARE(calls, QStringList{QStringLiteral("%1 %2").arg(handler).arg(index)});
    }
}

// SetCaption with CRLF must show as a plain line break, and the prompt that was not set stays
// empty. Enabling or disabling a control must reach only its own button, and it can be undone.
void MainFormTest::promptCaptionAndButtonStatesFollowTheControls() {
    MainControls controls;
    MainForm window(controls, {}, QStringLiteral("Korvane"));
    controls.PrmLbl[1].SetCaption("Jets\r\n12 aircraft");
    QCOMPARE(Control<QLabel>(&window, "PrmLbl_1")->text(), QStringLiteral("Jets\n12 aircraft"));
    QCOMPARE(Control<QLabel>(&window, "PrmLbl_0")->text(), QString());

    controls.TrfBtn[1].SetEnabled(false);
    controls.CatCmd[0].SetEnabled(false);
    QVERIFY(Control<QPushButton>(&window, "TrfBtn_0")->isEnabled());
    QVERIFY(!Control<QPushButton>(&window, "TrfBtn_1")->isEnabled());
    QVERIFY(!Control<QPushButton>(&window, "CatCmd_0")->isEnabled());
    controls.TrfBtn[1].SetEnabled(true);
    QVERIFY(Control<QPushButton>(&window, "TrfBtn_1")->isEnabled());

    // A double click on an aircraft line is the picture viewer's, with the pane.
    QList<int> opened;
    MainControls other;
    MainFormActions actions;
    actions.PlanesDblClick = [&opened](int pane) { opened << pane; };
    // A second window with its own controls, whose only action is PlanesDblClick.
    MainForm second(other, actions, QStringLiteral("Korvane"));
    other.PlanesLst[1].AddItem("Cessna", 0);
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    auto* planes = Control<ListBoxView>(&second, "PlanesLst_1");
    const QPoint line = planes->visualRect(planes->model()->index(0, 0)).center();
    // As the system sends it: the first press, then the double click.
    QTest::mousePress(planes->viewport(), Qt::LeftButton, {}, line);
    QTest::mouseDClick(planes->viewport(), Qt::LeftButton, {}, line);
    QTest::mouseRelease(planes->viewport(), Qt::LeftButton, {}, line);
    // The double click on the right aircraft list must call PlanesDblClick once, with pane 1.
    QCOMPARE(opened, QList<int>{1});
}

// A plain top-level QWidget stands for a help window. Pressing Exit must hide it along with the
// main window.
void MainFormTest::exitClosesEveryWindow() {
    MainControls controls;
    MainForm window(controls, {}, QStringLiteral("Korvane"));
    QWidget help;
    window.show();
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QTest::mouseClick(Control<QPushButton>(&window, "PrgCmd_0"), Qt::LeftButton);
    QVERIFY(!help.isVisible());
    QVERIFY(!window.isVisible());
}

// A full QApplication is needed because real widgets are shown and clicked.
QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
