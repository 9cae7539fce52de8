// The logic's user interface on the real windows: messages get the owner window and the current
// display colour, the colour reaches the application, long work shows a modal progress window
// that the user cannot close, and Repaint paints the owner at once.

#include "QtUserInterface.h"
#include "ModalScript.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <climits>
#include <vector>

using korvane::test::ModalScript;
using korvane::ui::QtUserInterface;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int Count = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};

} // namespace

class QtUserInterfaceTest : public QObject {
    Q_OBJECT

public:
    static void initMain() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private slots:
    void messageTakesTheOwnerAndTheCurrentColour_data();
    void messageTakesTheOwnerAndTheCurrentColour();
    void messageOverAModalWindowBelongsToIt();
    void applyForeColorReachesTheApplication();
    void progressShowsAModalWindowThatOnlyTheWorkCloses();
    void progressScalesTotalsBeyondTheBar();
    void repaintPaintsTheOwnerAtOnce();
};

void QtUserInterfaceTest::messageTakesTheOwnerAndTheCurrentColour_data() {
    QTest::addColumn<bool>("withSource");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("colour chosen in the options") << true << QColor(0x56, 0x34, 0x12);
    QTest::newRow("no colour yet: cyan") << false << QColor(0, 255, 255);
}

void QtUserInterfaceTest::messageTakesTheOwnerAndTheCurrentColour() {
    QFETCH(bool, withSource);
    QFETCH(QColor, expected);

    QWidget owner;
    owner.show();
    QtUserInterface ui;
    ui.SetOwner([&] { return &owner; });
    std::int32_t colour = 0x00654321;
    if (withSource)
        ui.SetForeColorSource([&] { return colour; });
    // The colour is read when the message opens, not when the source is set.
    colour = 0x00123456;

    QWidget* parent = nullptr;
    QColor promptColour;
    ModalScript script({[&](QWidget* dialog) {
        parent = dialog->parentWidget();
        promptColour = dialog->findChild<QLabel*>(QStringLiteral("lblPrompt"))
                           ->palette()
                           .color(QPalette::WindowText);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("DlgBtn_1")),
                          Qt::LeftButton);
    }});

    const int answer = ui.ShowMessage("Korvane - Be Careful !", "Restore?", 2, 1);

    QCOMPARE(script.Remaining(), std::size_t{0});
    QCOMPARE(answer, 1);
    QCOMPARE(parent, &owner);
    QCOMPARE(promptColour, expected);
}

void QtUserInterfaceTest::messageOverAModalWindowBelongsToIt() {
    QWidget mainWindow;
    mainWindow.show();
    QtUserInterface ui;
    ui.SetOwner([&] { return &mainWindow; });
    QDialog nameDialog(&mainWindow);

    QWidget* parent = nullptr;
    int answer = 0;
    ModalScript script({
        [&](QWidget* dialog) {
            QCOMPARE(dialog, &nameDialog);
            answer = ui.ShowMessage("Korvane - Carefull", "Empty name", 2, 0);
            nameDialog.accept();
        },
        [&](QWidget* dialog) {
            parent = dialog->parentWidget();
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("DlgBtn_0")),
                              Qt::LeftButton);
        },
    });
    nameDialog.exec();

    QCOMPARE(script.Remaining(), std::size_t{0});
    QCOMPARE(answer, 1);
    QCOMPARE(parent, &nameDialog);
}

void QtUserInterfaceTest::applyForeColorReachesTheApplication() {
    QtUserInterface ui;
    ui.ApplyForeColor(0x0000FF00); // before the application listens: nothing to do, no harm
    std::vector<std::int32_t> applied;
    ui.SetApplyForeColor([&](std::int32_t colour) { applied.push_back(colour); });
    ui.ApplyForeColor(0x00FFFF00);
    ui.ApplyForeColor(0x000000FF);
    QCOMPARE(applied, (std::vector<std::int32_t>{0x00FFFF00, 0x000000FF}));
}

void QtUserInterfaceTest::progressShowsAModalWindowThatOnlyTheWorkCloses() {
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QtUserInterface ui;
    ui.SetOwner([&] { return &owner; });

    ui.Progress("Moving the aircraft", 0, 10);
    auto* progress = owner.findChild<QProgressDialog*>();
    QVERIFY(progress);
    // Work that has lasted a while shows its window at the next step.
    QTest::qWait(400);
    ui.Progress("Moving the aircraft", 1, 10);
    QVERIFY(progress->isVisible());
    QVERIFY(progress->isModal());
    QCOMPARE(progress->labelText(), QStringLiteral("Moving the aircraft"));
    QCOMPARE(progress->value(), 1);
    QCOMPARE(progress->maximum(), 10);
    // The count, not only a share.
    auto* bar = progress->findChild<QProgressBar*>();
    QVERIFY(bar);
    QCOMPARE(bar->text(), QStringLiteral("1 of 10"));

    // Neither closing the window nor Escape stops the work's window.
    QVERIFY(!progress->close());
    QTest::keyClick(progress, Qt::Key_Escape);
    QVERIFY(progress->isVisible());

    ui.Progress("Moving the aircraft", 10, 10);
    QVERIFY(progress->isVisible());
    ui.Progress("", 0, 0);
    QVERIFY(!owner.findChild<QProgressDialog*>());
}

void QtUserInterfaceTest::progressScalesTotalsBeyondTheBar() {
    QWidget owner;
    QtUserInterface ui;
    ui.SetOwner([&] { return &owner; });
    const long total = static_cast<long>(INT_MAX) * 3;
    ui.Progress("Counting", 0, total);
    ui.Progress("Counting", total / 2, total);
    auto* progress = owner.findChild<QProgressDialog*>();
    QVERIFY(progress);
    QCOMPARE(progress->maximum(), 1'000'000);
    QCOMPARE(progress->value(), 500'000);
    ui.Progress("", 0, 0);
}

void QtUserInterfaceTest::repaintPaintsTheOwnerAtOnce() {
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    PaintCounter counter;
    owner.installEventFilter(&counter);
    QtUserInterface ui;
    ui.SetOwner([&] { return &owner; });

    ui.Repaint(); // no event loop runs between the call and the check
    QCOMPARE(counter.Count, 1);
}

QTEST_MAIN(QtUserInterfaceTest)
#include "QtUserInterfaceTest.moc"
