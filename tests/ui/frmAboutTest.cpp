// The About box: its texts, colours and version, Enter and Escape, System Info, and the About
// button's one window.

#include "frmAbout.h"
#include "Fs2000Fixture.h"
#include "MainForm.h"
#include "SysInfo.h"
#include "ViewersTests.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace korvane::test {

namespace {

using korvane::ui::AboutBox;
using korvane::ui::frmAbout;

// The colour a label paints its text in, which is what these checks compare.
QColor TextColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

} // namespace

class FrmAboutTest : public QObject {
    Q_OBJECT

private slots:
    void textsColoursAndVersion() {
        Fs2000Harness h;
        h.State.AppTitle = "Korvane";
        // This green must reach the description and disclaimer, while the title and version keep
        // fixed colours of their own.
        h.State.ForeColor = 0x0000FF00; // green, as chosen in the options
        AboutBox about(h.State);
        about.Show();
        frmAbout* box = about.Window();
        QVERIFY(box && box->isVisible());
        // The box is shown without blocking, unlike the trash dialog.
        QVERIFY(!box->isModal());
        QCOMPARE(box->windowTitle(), QStringLiteral("About Korvane"));
        QVERIFY(box->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(box->geometry(), art::TwipsRect(2340, 1935, 6825, 3855));

        QCOMPARE(box->lblTitle(0)->text(), QStringLiteral("KORVANE"));
        QCOMPARE(TextColour(box->lblTitle(0)), QColor(255, 0, 0));
        QCOMPARE(box->lblVersion()->text(), QStringLiteral("Version 1.0.0"));
        QCOMPARE(TextColour(box->lblVersion()), QColor(0x80, 0x40, 0x00));
        QCOMPARE(box->lblDescription()->text(),
                 QStringLiteral("Flight Simulator 2000 Utility\n\nThe easy way to sort all your "
                                "aircraft.\nHelps FS 2000 loading airplanes quickly..."));
        // The disclaimer label holds four lines: the legal notice, the EMail line, an empty line
        // and one more non-empty line.
        const QStringList notice = box->lblDisclaimer()->text().split(QLatin1Char('\n'));
        QCOMPARE(notice.size(), 4);
        QCOMPARE(notice[0], ui::LegalNotice());
        QVERIFY(notice[1].startsWith(QStringLiteral("EMail: ")));
        QVERIFY(notice[1].contains(QLatin1Char('@')));
        QVERIFY(notice[2].isEmpty());
        QVERIFY(!notice[3].isEmpty());
        // The notice is built in the shared scratch text, which keeps it.
        QCOMPARE(QString::fromStdString(h.State.MsgText), notice.join(QStringLiteral("\r\n")));
        for (const QLabel* label : {box->lblDescription(), box->lblDisclaimer()})
            QCOMPARE(TextColour(label), QColor(0, 255, 0));
        QCOMPARE(box->cmdOK()->text(), QStringLiteral("OK"));
        QCOMPARE(box->cmdSysInfo()->text(), QStringLiteral("&System Info..."));
    }

    void versionLabelHasThreeNumbers_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("label");
        QTest::newRow("1.0.0") << "1.0.0"
                               << "Version 1.0.0";
        // A version with only two parts gets a ".0" added, so the label always shows three
        // numbers.
        QTest::newRow("1.5") << "1.5"
                             << "Version 1.5.0";
        QTest::newRow("2.12.3") << "2.12.3"
                                << "Version 2.12.3";
    }
    void versionLabelHasThreeNumbers() {
        QFETCH(QString, version);
        QFETCH(QString, label);
        QCOMPARE(ui::VersionLabel(version), label);
    }

    void enterAndEscapeBothClose_data() {
        QTest::addColumn<int>("key");
        // Each of the three keys must click cmdOK exactly once, so Escape also closes through the
        // OK button.
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void enterAndEscapeBothClose() {
        QFETCH(int, key);
        Fs2000Harness h;
        AboutBox about(h.State);
        about.Show();
        QPointer<frmAbout> box = about.Window();
        QApplication::setActiveWindow(box);
        QVERIFY(QTest::qWaitForWindowActive(box));
        // Counts clicks of the OK button, which is how each key must close the box.
        QSignalSpy pressed(box->cmdOK(), &QPushButton::clicked);
        // To the widget that has the focus, as the window system delivers it.
        QTest::keyClick(box->windowHandle(), Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(pressed.count(), 1);
        // The box is deleted later through deleteLater. Flushing the DeferredDelete events turns
        // the QPointer null, and AboutBox must also forget its window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!box);
        QVERIFY(!about.Window());
    }

    void aSecondPressShowsTheSameBox() {
        Fs2000Harness h;
        AboutBox about(h.State);
        about.Show();
        QPointer<frmAbout> first = about.Window();
        const QColor loaded = TextColour(first->lblDescription());
        // The colour changes while the box is open, and a second Show must reuse that window
        // without reloading its colours.
        h.State.ForeColor = 0x000000FF; // red, chosen while the box is open
        about.Show();
        QCOMPARE(about.Window(), first.data());
        // Still the texts of its load.
        QCOMPARE(TextColour(first->lblDescription()), loaded);
        // Makes sure the check above means something, because the colour loaded first differs from
        // the new red.
        QVERIFY(loaded != QColor(255, 0, 0));
        QTest::mouseClick(first->cmdOK(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        // The next press loads a new box, which takes the colour chosen meanwhile.
        about.Show();
        // A box loaded after the close takes the current ForeColor, which is now red.
        QCOMPARE(TextColour(about.Window()->lblDescription()), QColor(255, 0, 0));
    }

    void systemInfoTellsItIsUnavailable_data() {
        QTest::addColumn<bool>("byAccessKey");
        QTest::newRow("click") << false;
        QTest::newRow("Alt+S") << true;
    }
    void systemInfoTellsItIsUnavailable() {
        QFETCH(bool, byAccessKey);
#ifdef _WIN32
        // On Windows the button starts the system's own program, and no message box would appear.
        QSKIP("Windows starts the real system information program");
#endif
        Fs2000Harness h;
        h.State.AppTitle = "Korvane";
        AboutBox about(h.State);
        about.Show();
        QString text;
        QString title;
        // Answers the message as soon as it is up, however the button was pressed.
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            answer.stop();
            text = box->text();
            title = box->windowTitle();
            box->accept();
        });
        answer.start();
        if (byAccessKey) {
            QApplication::setActiveWindow(about.Window());
            QVERIFY(QTest::qWaitForWindowActive(about.Window()));
            // Alt+S works through the '&' before S in the button's "&System Info..." text.
            QTest::keyClick(about.Window()->windowHandle(), Qt::Key_S, Qt::AltModifier);
        } else {
            QTest::mouseClick(about.Window()->cmdSysInfo(), Qt::LeftButton);
        }
        // QTRY_COMPARE keeps processing events until the message has been seen, whichever way the
        // button was pressed.
        QTRY_COMPARE(text, QStringLiteral("System Information Is Unavailable At This Time"));
        QCOMPARE(title, QStringLiteral("Korvane"));
        // The box stays open.
        QVERIFY(about.Window() && about.Window()->isVisible());
    }
};

std::unique_ptr<QObject> MakeFrmAboutTest() {
    return std::make_unique<FrmAboutTest>();
}

} // namespace korvane::test

#include "frmAboutTest.moc"
