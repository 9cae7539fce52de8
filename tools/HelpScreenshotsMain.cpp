// korvane-help-shots: takes the pictures of the help page (resources/help) from the program's
// real windows on a demo FS2000 folder made by the generator, from the first start's folder
// prompt to the About box. Every window is opened as the user opens it (its button clicked) and
// photographed as the window system shows it. Run by tools/help-screenshots.sh, which starts a
// virtual X server:
//
//   korvane-help-shots OUTDIR
//
// Prints each picture written; ends with 1 when a window did not open.

#include "ActivationJournal.h"
#include "AircraftLists.h"
#include "AppState.h"
#include "CategoryCommands.h"
#include "DialogFont.h"
#include "FileSystem.h"
#include "Fs2000Process.h"
#include "InstanceLock.h"
#include "ListModel.h"
#include "MainForm.h"
#include "OptFrm.h"
#include "PctForm.h"
#include "PictureFiles.h"
#include "ProgramFolders.h"
#include "ProgramIdentity.h"
#include "QtSettingsStore.h"
#include "QtUserInterface.h"
#include "StartUp.h"
#include "Text.h"
#include "Transfer.h"
#include "Trash.h"
#include "frmAbout.h"
#include "frmBrowser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>

namespace {

using namespace korvane;

std::string FolderText(const QString& folder) {
    QString text = QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absolutePath()));
    if (!text.endsWith(QDir::separator()))
        text += QDir::separator();
    return text.toStdString();
}

// The steps of the tour, each run from the event loop (also inside a modal window's own loop)
// until it says it is done; a step that waits for a window gives up after a while.
class Tour : public QObject {
public:
    using Step = std::function<bool()>;

    explicit Tour(QString outDir) : outDir_(std::move(outDir)) {
        timer_.setInterval(100);
        connect(&timer_, &QTimer::timeout, this, &Tour::Run);
    }
    void Add(const char* what, Step step) { steps_.push_back({what, std::move(step), 0}); }
    void Start() { timer_.start(); }
    bool Failed() const { return failed_; }
    bool Done() const { return steps_.empty(); }

    // The picture of a window as it is drawn, saved as name.png.
    void Save(const QPixmap& picture, const char* name) {
        const QString file = QDir(outDir_).filePath(QString::fromLatin1(name) + ".png");
        if (picture.isNull() || !picture.save(file)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            failed_ = true;
            return;
        }
        std::printf("%s (%d x %d)\n", qPrintable(file), picture.width(), picture.height());
    }
    // The part of the screen that the windows cover, as the window system shows it.
    static QPixmap Screen(std::initializer_list<const QWidget*> windows) {
        QRect area;
        for (const QWidget* window : windows)
            area = area.united(window->frameGeometry());
        return (*windows.begin())
            ->screen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    }

private:
    struct Pending {
        const char* What;
        Step Run;
        int Tries;
    };

    void Run() {
        if (running_ || steps_.empty())
            return;
        running_ = true;
        Pending& step = steps_.front();
        if (step.Run()) {
            steps_.pop_front();
        } else if (++step.Tries > 100) {
            std::fprintf(stderr, "gave up: %s\n", step.What);
            failed_ = true;
            steps_.clear();
        }
        running_ = false;
        if (steps_.empty()) {
            timer_.stop();
            // Whatever is still open goes, and with the main window the program.
            for (QWidget* window : QApplication::topLevelWidgets())
                window->close();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }

    QString outDir_;
    std::deque<Pending> steps_;
    QTimer timer_;
    bool running_ = false;
    bool failed_ = false;
};

// The modal window of that name when it is open and shown.
QWidget* Modal(const char* name) {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() && modal->objectName() == QLatin1String(name) ? modal
                                                                                     : nullptr;
}

// A click on the child button of that name, posted so that a modal window it opens runs its
// loop outside this step.
void Click(QWidget* window, const char* button) {
    auto* found = window->findChild<QAbstractButton*>(QString::fromLatin1(button));
    if (!found) {
        std::fprintf(stderr, "no button %s in %s\n", button, qPrintable(window->objectName()));
        return;
    }
    QTimer::singleShot(0, found, &QAbstractButton::click);
}

// The line of the list whose text starts with text, or -1.
int LineStarting(const ListModel& list, const std::string& text) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.Text(i).rfind(text, 0) == 0)
            return i;
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ui::SetProgramIdentity();
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvane-help-shots OUTDIR\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outDir);

    QTemporaryDir temp;
    const app::DemoFolder demo = app::DemoFolderAt(temp.path() + QStringLiteral("/demo"));
    if (const QString problem = app::PrepareDemo(demo); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }

    // The help page beside the catalog, where the help window looks first, so that its address
    // shows the demo's folder rather than the build's.
    const QDir programDir(QCoreApplication::applicationDirPath());
    QDir().mkpath(demo.DataDir + QStringLiteral("/help"));
    QFile::copy(programDir.filePath(QStringLiteral("qor.htm")),
                QDir(demo.DataDir).filePath(QStringLiteral("qor.htm")));
    for (const QString& picture :
         QDir(programDir.filePath(QStringLiteral("help"))).entryList({QStringLiteral("*.png")}))
        QFile::copy(programDir.filePath(QStringLiteral("help/") + picture),
                    QDir(demo.DataDir).filePath(QStringLiteral("help/") + picture));

    // The program as its main sets it up, with the demo's own settings: no FS2000 folder is
    // stored yet, so the start asks for it as at a user's first start.
    ui::QtUserInterface ui;
    std::unique_ptr<FileSystem> fso = CreateDiskFileSystem();
    ui::InstallDialogFont(*fso);
    ui::QtSettingsStore settings(demo.SettingsFile);
    InstanceLock lock;
    AppState state(*fso, ui, settings, FolderText(demo.DataDir));
    state.Lock = &lock;
    state.Fs2000Running = FindRunningFs2000;
    state.RecoverInterruptedWork = [](AppState& s) { return RecoverActivationJournal(s); };
    ui::PictureViewer pictures(state);
    ui::HelpViewer help(state);
    ui::AboutBox about(state);
    std::unique_ptr<ui::MainForm> window;
    auto loadWindow = [&] {
        if (window)
            return;
        ui::MainFormActions actions;
        actions.CatCmd = [&state](int index) { CatCmdClick(state, index); };
        actions.TrfBtn = [&state](int pane) { TrfBtnClick(state, pane); };
        actions.TrashBtn = [&state](int index) { TrashBtnClick(state, index); };
        actions.PlanesDblClick = [&pictures](int pane) { pictures.PlanesLstDblClick(pane); };
        actions.Unload = [&pictures] { pictures.Close(); };
        actions.PrgCmd = [&](int index) {
            if (index == 1)
                help.Show();
            else if (index == 2)
                about.Show();
            else if (index == 3)
                (void)ui::OptFrm::Show(window.get(), state);
        };
        window = std::make_unique<ui::MainForm>(
            state.Controls, std::move(actions),
            QString::fromStdString(state.AppTitle.empty() ? kAppTitle : state.AppTitle));
        pictures.SetOwner(window.get());
        help.SetOwner(window.get());
        about.SetOwner(window.get());
    };
    ui.SetOwner([&window]() -> QWidget* { return window.get(); });
    ui.SetForeColorSource([&state] { return state.ForeColor; });
    ui.SetApplyForeColor([&](std::int32_t color) {
        loadWindow();
        window->ApplyForeColor(color);
    });
    ConnectListClicks(state);

    Tour tour(outDir);
    auto& catLst = state.Controls.CatLst;
    auto& planesLst = state.Controls.PlanesLst;

    // The first start: the folder prompt, with the demo's folder typed in.
    tour.Add("the FS2000 folder prompt", [&] {
        QWidget* prompt = Modal("Fs2kPathDlg");
        if (!prompt)
            return false;
        prompt->findChild<QLineEdit*>(QStringLiteral("PathTxt"))
            ->setText(QString::fromStdString(FolderText(demo.Fs2000)));
        tour.Save(prompt->grab(), "fs2000-folder");
        Click(prompt, "OKButton");
        return true;
    });
    // The main window: the FS active category on the left with an aircraft selected, another
    // category on the right.
    tour.Add("the main window", [&] {
        if (!window || !window->isVisible())
            return false;
        const int right = LineStarting(catLst[1], "Warbirds") >= 0
                              ? LineStarting(catLst[1], "Warbirds")
                              : catLst[1].ListCount() - 1;
        catLst[1].SetListIndex(right);
        catLst[0].SetListIndex(LineStarting(catLst[0], "FS Aircraft"));
        // An aircraft with pictures, for the viewer below.
        for (int i = 0; i < planesLst[0].ListCount(); ++i) {
            planesLst[0].SetListIndex(i);
            planesLst[0].SetSelected(i, true);
            const auto folder = CurrentAircraftFolder(state, 0);
            if (folder) {
                auto files = ListPictureFiles(*fso, *folder);
                if (files && !files->empty() && i > 4)
                    break;
            }
            planesLst[0].SetSelected(i, false);
        }
        QApplication::processEvents();
        tour.Save(window->grab(), "main-window");
        return true;
    });
    tour.Add("the picture viewer", [&] {
        pictures.PlanesLstDblClick(0);
        return true;
    });
    tour.Add("the picture viewer shown", [&] {
        if (!pictures.Window() || !pictures.Window()->isVisible())
            return false;
        // As it opens, beside the main window.
        tour.Save(Tour::Screen({window.get(), pictures.Window()}), "picture-viewer");
        pictures.Close();
        return true;
    });
    tour.Add("Create Category", [&] {
        Click(window.get(), "CatCmd_0");
        return true;
    });
    tour.Add("the category name", [&] {
        QWidget* dialog = Modal("CatDialog");
        if (!dialog)
            return false;
        dialog->findChild<QLineEdit*>(QStringLiteral("CatTxt"))
            ->setText(QStringLiteral("Helicopters"));
        tour.Save(dialog->grab(), "create-category");
        Click(dialog, "CancelButton");
        return true;
    });
    tour.Add("Delete", [&] {
        Click(window.get(), "TrashBtn_1");
        return true;
    });
    tour.Add("the trash window", [&] {
        QWidget* dialog = Modal("TrashFrm");
        if (!dialog)
            return false;
        tour.Save(dialog->grab(), "trash-dialog");
        Click(dialog, "CancelButton");
        return true;
    });
    // Delete Category on the FS active category: the refusal.
    tour.Add("Delete Category", [&] {
        catLst[0].SetListIndex(LineStarting(catLst[0], "FS Aircraft"));
        Click(window.get(), "CatCmd_2");
        return true;
    });
    tour.Add("the message", [&] {
        QWidget* message = Modal("MsgDialog");
        if (!message)
            return false;
        tour.Save(message->grab(), "message");
        Click(message, "DlgBtn_0");
        return true;
    });
    tour.Add("Options", [&] {
        Click(window.get(), "PrgCmd_3");
        return true;
    });
    const char* const pages[] = {"options-colour", "options-restore", "options-trash"};
    for (int page = 0; page < 3; ++page)
        tour.Add(pages[page], [&, page] {
            QWidget* options = Modal("OptFrm");
            if (!options)
                return false;
            if (page > 0) {
                options->findChild<QAbstractButton*>(QStringLiteral("OptOpt_%1").arg(page))
                    ->click();
                QApplication::processEvents();
            }
            tour.Save(options->grab(), pages[page]);
            if (page == 2)
                Click(options, "CancelButton");
            return true;
        });
    tour.Add("Help", [&] {
        Click(window.get(), "PrgCmd_1");
        return true;
    });
    tour.Add("the help window", [&] {
        ui::frmBrowser* browser = help.Window();
        if (!browser || !browser->isVisible() ||
            browser->windowTitle() == QLatin1String("Working..."))
            return false;
        tour.Save(browser->grab(), "help-window");
        browser->close();
        return true;
    });
    tour.Add("About", [&] {
        Click(window.get(), "PrgCmd_2");
        return true;
    });
    tour.Add("the About box", [&] {
        ui::frmAbout* box = about.Window();
        if (!box || !box->isVisible())
            return false;
        tour.Save(box->grab(), "about-box");
        box->close();
        return true;
    });

    tour.Start();
    if (StartUp(state) != StartUpResult::Ready) {
        std::fprintf(stderr, "the start did not finish\n");
        return 1;
    }
    loadWindow();
    window->show();
    QApplication::exec();
    return tour.Failed() || !tour.Done() ? 1 : 0;
}
