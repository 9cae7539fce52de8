// The FS2000 folder prompt: the start-up loop through the real dialog and message windows, the
// file dialog behind "Select Path >>>", and the dialog's own texts.

#include "Fs2kPathDlg.h"
#include "AppState.h"
#include "Artwork.h"
#include "FileSystem.h"
#include "ModalScript.h"
#include "MsgDialog.h"
#include "QtUserInterface.h"
#include "SettingsStore.h"
#include "StartUp.h"
#include "TempDir.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using korvane::StartUpResult;
using korvane::test::ModalScript;
using korvane::test::TempDir;
using korvane::ui::Fs2kPathDlg;
using korvane::ui::MsgDialog;

// Registers StartUpResult with Qt's meta-type system so that Qt can hold it in a QVariant.
Q_DECLARE_METATYPE(StartUpResult)

namespace {

// The program's path separator as a one-character QString. The expected folder texts are built
// with it because an accepted FS2000 folder ends in a separator.
const QString kSep = QString(QLatin1Char(korvane::kSep));

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Looks the child up by object name through all descendants. The result is null when no such child
// exists.
template <class T> T* Child(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

QString PathText(QWidget* window) {
    return Child<QLineEdit>(window, "PathTxt")->text();
}

void Click(QWidget* window, const char* button) {
    QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton);
}

// The texts of the start-up messages, as the user reads them.
QString MissingFolderPrompt(const QString& path) {
    // The raw message, with its CRLF breaks, goes through MsgDialog::PromptText so that it can be
    // compared with the label text as the warning window shows it.
    return MsgDialog::PromptText("\r\n\"" + path.toStdString() +
                                 "\" doesn't exists !\r\n\r\nPlease select the right drive path "
                                 "for FS2000 !");
}
// Builds the "FS2000 is NOT in" warning text the same way, with the path the user typed placed
// between the blank lines.
QString NoProgramPrompt(const QString& path) {
    return MsgDialog::PromptText("FS2000 is NOT in \r\n\r\n" + path.toStdString() +
                                 "\r\n\r\nPlease select the right drive path for FS2000 !");
}

// The folder dialog, expected to show text; the user leaves typed in it and presses OK. With
// enterFirst the user presses Enter in the text box first, with either Enter key, which is bound
// to no button: the dialog stays.
ModalScript::Step AnswerPathDialog(const QString& shown, const QString& typed,
                                   bool enterFirst = false) {
    // Each step first checks that the window is the path dialog and that it still shows the text
    // the previous try left. The Enter keys are sent to the window handle, which reaches the focus
    // widget only while the window is active, hence the wait. processEvents lets them be handled
    // before the dialog is checked to be still open with its text unchanged.
    return [=](QWidget* window) {
        QCOMPARE(window->objectName(), QStringLiteral("Fs2kPathDlg"));
        auto* edit = Child<QLineEdit>(window, "PathTxt");
        QCOMPARE(edit->text(), shown);
        edit->setText(typed);
        if (enterFirst) {
            QTRY_VERIFY(window->isActiveWindow());
            QCOMPARE(QApplication::focusWidget(), edit);
            QTest::keyClick(window->windowHandle(), Qt::Key_Return);
            QTest::keyClick(window->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
            QCoreApplication::processEvents();
            QVERIFY(window->isVisible());
            QCOMPARE(edit->text(), typed);
        }
        Click(window, "OKButton");
    };
}

// The start-up warning with prompt, answered with its one Ok button.
ModalScript::Step AcknowledgeWarning(const QString& prompt) {
    // The error icon is compared as an image drawn at the window's own device pixel ratio, so the
    // check also holds on scaled screens. Only DlgBtn_0 may be visible, and its caption must be
    // "Ok".
    return [=](QWidget* window) {
        QCOMPARE(window->objectName(), QStringLiteral("MsgDialog"));
        QCOMPARE(Child<QLabel>(window, "lblTitle")->text(),
                 QStringLiteral("Korvane - BE CAREFULL !!!"));
        QCOMPARE(Child<QLabel>(window, "lblPrompt")->text(), prompt);
        const QImage error =
            korvane::art::PicturePixmap(korvane::art::Picture::Error, window->devicePixelRatioF())
                .toImage();
        QCOMPARE(Child<QLabel>(window, "IconPct_1")->pixmap().toImage(), error);
        QVERIFY(Child<QPushButton>(window, "DlgBtn_1")->isHidden());
        QVERIFY(Child<QPushButton>(window, "DlgBtn_2")->isHidden());
        QCOMPARE(Child<QPushButton>(window, "DlgBtn_0")->text(), QStringLiteral("Ok"));
        Click(window, "DlgBtn_0");
    };
}

// A first start: an FS2000 folder on disk, nothing stored yet.
struct FirstStart {
    // Members are built in the order they are declared, so the file system, UI and settings all
    // exist before AppState is built from them, with the temporary folder as its data folder.
    TempDir dir;
    std::unique_ptr<korvane::FileSystem> fso = korvane::CreateDiskFileSystem();
    korvane::MemorySettingsStore settings;
    korvane::ui::QtUserInterface ui;
    korvane::AppState state{*fso, ui, settings, dir.str()};

    // The program file is written with the spelling under test, next to a configuration file, so
    // the FS2000 folder exists and holds the program.
    explicit FirstStart(const std::string& programFile = "FS2000.exe") {
        dir.WriteFile("FS2000/" + programFile, "MZ");
        dir.WriteFile("FS2000/fs2000.cfg", "[Main]\r\n");
    }
    // The folder under the temporary root that is never created, given with a trailing separator
    // as a typed path would have it.
    QString Missing() const { return Q(dir.str()) + "NoSuchFolder" + kSep; }
    QString WithoutSeparator() const { return Q(dir.str()) + "FS2000"; }
    // The FS2000 folder in the form AskFsPath is expected to keep and store, with its trailing
    // separator.
    QString Fs2000() const { return WithoutSeparator() + kSep; }
    // Returns an empty string while nothing has been saved, which the cancel tests rely on.
    std::string Stored() { return settings.GetSetting("QOR", "Settings", "FsPath"); }
};

// The names in a folder that the file dialog offers for picking.
QStringList PickableNames(const QFileSystemModel& model, const QString& folder) {
    QStringList names;
    const QModelIndex root = model.index(folder);
    for (int row = 0; row < model.rowCount(root); ++row) {
        const QModelIndex item = model.index(row, 0, root);
        if (item.flags().testFlag(Qt::ItemIsEnabled))
            names << item.data().toString();
    }
    return names;
}

} // namespace

// Drives the FS2000 folder prompt through AskFsPath. ModalScript answers each modal window in
// turn, and after each run Remaining() and Unexpected() prove that every step was used and that no
// other window opened.
class Fs2kPathDlgTest : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls this before the application object exists, which is the last point at which
    // the platform can still be chosen. An explicit QT_QPA_PLATFORM from the environment is left
    // as it is.
    static void initMain() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private slots:
    void asksUntilTheFolderHoldsFs2000_data();
    void asksUntilTheFolderHoldsFs2000();
    void cancelOnTheSecondTryEndsWithoutStoring_data();
    void cancelOnTheSecondTryEndsWithoutStoring();
    void selectPathPutsTheChosenFilesFolder_data();
    void selectPathPutsTheChosenFilesFolder();
    void dialogShowsItsDesign();
    void folderOfFileKeepsTheSeparator_data();
    void folderOfFileKeepsTheSeparator();
    void defaultTextIsTheWinePrefixFolder();
    void filterFindsTheProgramInAnyCase_data();
    void filterFindsTheProgramInAnyCase();
};

// The program file in three spellings. Each one must be accepted as FS2000 being present.
void Fs2kPathDlgTest::asksUntilTheFolderHoldsFs2000_data() {
    QTest::addColumn<QString>("programFile");
    QTest::newRow("FS2000.exe") << "FS2000.exe";
    QTest::newRow("fs2000.exe") << "fs2000.exe";
    QTest::newRow("FS2000.EXE") << "FS2000.EXE";
}

// Five modal windows in a row: three path dialogs with two warnings between them. The last answer
// also sends both Enter keys before pressing OK. AskFsPath returns only when the script has run
// out. The accepted folder must then be both the state's FsPath and the stored setting, with its
// separator.
void Fs2kPathDlgTest::asksUntilTheFolderHoldsFs2000() {
    QFETCH(QString, programFile);
    FirstStart start(programFile.toStdString());

    // A folder that is not there, then FS2000's folder without its trailing separator, then
    // the right one. Every try starts from the text the last one left.
    ModalScript script({
        AnswerPathDialog(Fs2kPathDlg::DefaultFolderText(), start.Missing()),
        AcknowledgeWarning(MissingFolderPrompt(start.Missing())),
        AnswerPathDialog(start.Missing(), start.WithoutSeparator()),
        AcknowledgeWarning(NoProgramPrompt(start.WithoutSeparator())),
        AnswerPathDialog(start.WithoutSeparator(), start.Fs2000(), /*enterFirst=*/true),
    });

    const StartUpResult result = korvane::AskFsPath(start.state);

    QCOMPARE(script.Remaining(), std::size_t{0});
    QCOMPARE(script.Unexpected(), 0);
    QCOMPARE(result, StartUpResult::Ready);
    QCOMPARE(Q(start.state.FsPath), start.Fs2000());
    QCOMPARE(Q(start.Stored()), start.Fs2000());
    // The dialog stays, hidden, with the accepted text.
    QVERIFY(start.ui.PathDialog() && start.ui.PathDialog()->isHidden());
    QCOMPARE(PathText(start.ui.PathDialog()), start.Fs2000());
}

// Either way of cancelling the second path dialog must end start-up in the same way.
void Fs2kPathDlgTest::cancelOnTheSecondTryEndsWithoutStoring_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape") << true;
}

// The first try has already been refused with a warning. Cancelling the retry must give Cancelled
// and store nothing. Escape is only delivered once the dialog is the active window.
void Fs2kPathDlgTest::cancelOnTheSecondTryEndsWithoutStoring() {
    QFETCH(bool, byEscape);
    FirstStart start;

    ModalScript script({
        AnswerPathDialog(Fs2kPathDlg::DefaultFolderText(), start.Missing()),
        AcknowledgeWarning(MissingFolderPrompt(start.Missing())),
        [&](QWidget* window) {
            QCOMPARE(PathText(window), start.Missing());
            if (byEscape) {
                QTRY_VERIFY(window->isActiveWindow());
                QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
            } else {
                Click(window, "CancelButton");
            }
        },
    });

    const StartUpResult result = korvane::AskFsPath(start.state);

    QCOMPARE(script.Remaining(), std::size_t{0});
    QCOMPARE(script.Unexpected(), 0);
    QCOMPARE(result, StartUpResult::Cancelled);
    QCOMPARE(start.Stored(), std::string());
}

// Whether the file dialog behind "Select Path >>>" is accepted with the program file or cancelled.
void Fs2kPathDlgTest::selectPathPutsTheChosenFilesFolder_data() {
    QTest::addColumn<bool>("pick");
    QTest::newRow("file picked") << true;
    QTest::newRow("file dialog cancelled") << false;
}

// The file dialog is modal, so clicking PathCmd in the first step runs the second step and returns
// only after the file dialog has closed. The first step can then check the path text. A picked
// file puts its folder, with the separator, into the text. A cancelled pick leaves the typed text
// alone, and the path dialog is then cancelled too.
void Fs2kPathDlgTest::selectPathPutsTheChosenFilesFolder() {
    QFETCH(bool, pick);
    // The program file spelled as an old installation may have it.
    FirstStart start("FS2000.EXE");
    start.dir.WriteFile("FS2000/readme.txt", "");
    const QString typed = Q(start.dir.str());

    // Values from inside the file dialog are copied out here and checked after AskFsPath has
    // returned.
    QString title;
    QString filterShown;
    QStringList pickable;
    ModalScript script({
        [&](QWidget* window) {
            Child<QLineEdit>(window, "PathTxt")->setText(typed);
            Click(window, "PathCmd"); // returns when the file dialog has closed
            QCOMPARE(PathText(window), pick ? start.Fs2000() : typed);
            Click(window, pick ? "OKButton" : "CancelButton");
        },
        [&](QWidget* window) {
            auto* fileDialog = qobject_cast<QFileDialog*>(window);
            QVERIFY(fileDialog);
            title = fileDialog->windowTitle();
            filterShown = Child<QComboBox>(fileDialog, "fileTypeCombo")->currentText();
            fileDialog->setDirectory(start.Fs2000());
            auto* model = fileDialog->findChild<QFileSystemModel*>();
            QVERIFY(model);
            // QFileSystemModel fills its rows in the background, so the names are polled until
            // only the program file is offered and readme.txt and fs2000.cfg are not.
            QTRY_COMPARE(PickableNames(*model, start.WithoutSeparator()),
                         QStringList{"FS2000.EXE"});
            pickable = PickableNames(*model, start.WithoutSeparator());
            if (pick) {
                // Typed into the name box, which has the focus, as the user would.
                Child<QLineEdit>(fileDialog, "fileNameEdit")->setText("FS2000.EXE");
                static_cast<QDialog*>(fileDialog)->accept(); // as its Open button does
            } else {
                fileDialog->reject();
            }
        },
    });

    const StartUpResult result = korvane::AskFsPath(start.state);

    QCOMPARE(script.Remaining(), std::size_t{0});
    QCOMPARE(script.Unexpected(), 0);
    QCOMPARE(title, QStringLiteral("Select the drive path for FS2000"));
    QCOMPARE(filterShown, QStringLiteral("FS2000 Program (fs2000.exe)"));
    QCOMPARE(pickable, QStringList{"FS2000.EXE"});
    QCOMPARE(result, pick ? StartUpResult::Ready : StartUpResult::Cancelled);
    QCOMPARE(Q(start.Stored()), pick ? start.Fs2000() : QString());
}

// Checks the frameless dialog's size, its label texts and colours, its button captions and the
// cyan frame around the text box. The box must start with DefaultFolderText.
void Fs2kPathDlgTest::dialogShowsItsDesign() {
    Fs2kPathDlg dialog;
    QCOMPARE(dialog.size(), QSize(korvane::art::Px(7155), korvane::art::Px(2595)));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));

    struct Expected {
        const char* name;
        QString text;
        QColor colour;
    };
    const QColor red(255, 0, 0);
    const QColor cyan(0, 255, 255);
    const Expected labels[] = {
        {"lblTitle", "Korvane - START-UP PROCEDURE.", red},
        {"Label1", "Enter the path for FS2000:", cyan},
    };
    for (const Expected& e : labels) {
        auto* label = Child<QLabel>(&dialog, e.name);
        QVERIFY2(label, e.name);
        QCOMPARE(label->text(), e.text);
        QCOMPARE(label->palette().color(QPalette::WindowText), e.colour);
    }
    const std::pair<const char*, QString> buttons[] = {
        {"PathCmd", "Select Path >>>"}, {"OKButton", "OK"}, {"CancelButton", "Cancel"}};
    for (const auto& [name, text] : buttons) {
        auto* button = Child<QPushButton>(&dialog, name);
        QVERIFY2(button, name);
        QCOMPARE(button->text(), text);
    }

    auto* shape = Child<QWidget>(&dialog, "Shape1");
    auto* edit = Child<QLineEdit>(&dialog, "PathTxt");
    QVERIFY(shape && edit);
    QCOMPARE(edit->palette().color(QPalette::Base), cyan);
    // The text box lies inside the cyan frame, which is drawn behind it.
    QVERIFY(shape->geometry().contains(edit->geometry()));
    // Sibling widgets stack in the order they were created, so the frame must come before the text
    // box among the children to be drawn behind it.
    QVERIFY(dialog.children().indexOf(shape) < dialog.children().indexOf(edit));
    QCOMPARE(edit->text(), Fs2kPathDlg::DefaultFolderText());

    // The frame is painted cyan around the text box.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage image = dialog.grab().toImage();
    const QPoint insideFrame = shape->geometry().topLeft() + QPoint(shape->height() / 2, 3);
    // grab() returns device pixels, so the logical sample point is scaled by the image's pixel
    // ratio before it is read.
    QCOMPARE(image.pixelColor(insideFrame * image.devicePixelRatio()), cyan);
}

// FolderOfFile keeps everything up to and including the last separator. On Windows, "/" separators
// come back as "\\". A file in the root gives "/". A bare file name with no separator gives an
// empty folder.
void Fs2kPathDlgTest::folderOfFileKeepsTheSeparator_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
#ifdef Q_OS_WIN
    QTest::newRow("drive path") << "D:\\Games\\FS2000\\FS2000.EXE"
                                << "D:\\Games\\FS2000\\";
    QTest::newRow("Qt separators") << "D:/Games/FS2000/FS2000.EXE"
                                   << "D:\\Games\\FS2000\\";
#else
    QTest::newRow("absolute path") << "/games/FS2000/FS2000.EXE"
                                   << "/games/FS2000/";
    QTest::newRow("in the root") << "/fs2000.exe"
                                 << "/";
#endif
    QTest::newRow("no separator") << "FS2000.EXE"
                                  << "";
}

void Fs2kPathDlgTest::folderOfFileKeepsTheSeparator() {
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QCOMPARE(Fs2kPathDlg::FolderOfFile(file), folder);
}

// Without WINEPREFIX the default is ~/.wine, and with it the default follows that prefix. The
// variable is put back before any QCOMPARE, because a failing comparison returns from the test at
// once and would otherwise leave the environment changed for later tests. A prefix with a trailing
// slash, "/opt/wine-fs/", must still give a single slash before drive_c.
void Fs2kPathDlgTest::defaultTextIsTheWinePrefixFolder() {
#ifdef Q_OS_WIN
    QCOMPARE(Fs2kPathDlg::DefaultFolderText(),
             QStringLiteral("C:\\Program Files\\Microsoft Games\\FS2000\\"));
#else
    const QByteArray saved = qgetenv("WINEPREFIX");
    const bool hadPrefix = qEnvironmentVariableIsSet("WINEPREFIX");

    qputenv("WINEPREFIX", "/opt/wine-fs/");
    const QString fromPrefix = Fs2kPathDlg::DefaultFolderText();
    qunsetenv("WINEPREFIX");
    const QString fromHome = Fs2kPathDlg::DefaultFolderText();

    if (hadPrefix)
        qputenv("WINEPREFIX", saved);
    QCOMPARE(fromPrefix,
             QStringLiteral("/opt/wine-fs/drive_c/Program Files/Microsoft Games/FS2000/"));
    QCOMPARE(fromHome, QDir::homePath() +
                           QStringLiteral("/.wine/drive_c/Program Files/Microsoft Games/FS2000/"));
#endif
}

// Any mix of case in the program name must be offered. "fs2000.cfg", "fs2002.exe" and
// "xfs2000.exe" show that the pattern matches the whole name and nothing near it.
void Fs2kPathDlgTest::filterFindsTheProgramInAnyCase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("offered");
    QTest::newRow("fs2000.exe") << "fs2000.exe" << true;
    QTest::newRow("FS2000.EXE") << "FS2000.EXE" << true;
    QTest::newRow("Fs2000.Exe") << "Fs2000.Exe" << true;
    QTest::newRow("fs2000.cfg") << "fs2000.cfg" << false;
    QTest::newRow("fs2002.exe") << "fs2002.exe" << false;
    QTest::newRow("xfs2000.exe") << "xfs2000.exe" << false;
}

// The system's own file dialogs (GTK, the desktop portal) match the filter's pattern with case,
// unlike Qt's dialog above; the pattern itself must accept every spelling.
void Fs2kPathDlgTest::filterFindsTheProgramInAnyCase() {
    QFETCH(QString, name);
    QFETCH(bool, offered);

    const QString filter = Fs2kPathDlg::ProgramFileFilter();
    QVERIFY(filter.startsWith(QStringLiteral("FS2000 Program (fs2000.exe)")));
    // The pattern is the text between the last "(" and the final ")". For a filter of exactly
    // "FS2000 Program (fs2000.exe)" the "(" is at 15, so mid(16, 27 - 15 - 2) takes the 10
    // characters "fs2000.exe".
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    QVERIFY(open > 0 && filter.endsWith(QLatin1Char(')')));
    const QString pattern = filter.mid(open + 1, filter.size() - open - 2);
#ifdef Q_OS_WIN
    const auto sensitivity = QRegularExpression::CaseInsensitiveOption;
#else
    const auto sensitivity = QRegularExpression::NoPatternOption;
#endif
    // wildcardToRegularExpression anchors the pattern at both ends, so "xfs2000.exe" cannot match
    // by containing the name. Only Windows matches without regard to case here.
    const QRegularExpression matcher(QRegularExpression::wildcardToRegularExpression(pattern),
                                     sensitivity);
    QCOMPARE(matcher.match(name).hasMatch(), offered);
}

// A full QApplication is needed because real dialogs are shown. initMain runs before it is
// created.
QTEST_MAIN(Fs2kPathDlgTest)
#include "Fs2kPathDlgTest.moc"
