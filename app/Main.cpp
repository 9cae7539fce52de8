// korvane: the program. Sets up the services, runs the start-up and then the main window.

#include "AircraftLists.h"
#include "AppState.h"
#include "CategoryCommands.h"
#include "CommandLine.h"
#include "DialogFont.h"
#include "FileSystem.h"
#include "Fs2000Process.h"
#include "InstanceLock.h"
#include "MainWindow.h"
#include "OptFrm.h"
#include "PctForm.h"
#include "ProgramFolders.h"
#include "ProgramIdentity.h"
#include "QtSettingsStore.h"
#include "QtUserInterface.h"
#include "StartUp.h"
#include "StoppedWork.h"
#include "Text.h"
#include "Transfer.h"
#include "Trash.h"
#include "frmAbout.h"
#include "frmBrowser.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <memory>

namespace {

using namespace korvane;

// Problems found before the catalog is touched, told in the program's own message dialog.
void TellAndEnd(QtUserInterface& ui, const QString& problem) {
    ui.ShowMessage(std::string(kAppTitle) + " - BE CAREFULL !!!",
                   std::string(kCrLf) + problem.toStdString() + kCrLf + kCrLf +
                       "Korvane will close.",
                   kIconError, kButtonsOk);
}

// A folder as the logic expects it: native separators, ending with one.
std::string FolderText(const QString& folder) {
    QString text = QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absolutePath()));
    if (!text.endsWith(QDir::separator()))
        text += QDir::separator();
    return text.toStdString();
}

// The program's windows that stay open beside the main window.
struct Viewers {
    explicit Viewers(AppState& state) : Pictures(state), Help(state), About(state) {}
    void SetOwner(QWidget* owner) {
        Pictures.SetOwner(owner);
        Help.SetOwner(owner);
        About.SetOwner(owner);
    }
    ui::PictureViewer Pictures;
    ui::HelpViewer Help;
    ui::AboutBox About;
};

ui::MainWindowActions Actions(AppState& state, Viewers& viewers,
                              std::unique_ptr<ui::MainWindow>& window) {
    ui::MainWindowActions actions;
    actions.CatCmd = [&state](int index) { CatCmdClick(state, index); };
    actions.TrfBtn = [&state](int pane) { TrfBtnClick(state, pane); };
    actions.TrashBtn = [&state](int index) { TrashBtnClick(state, index); };
    actions.PlanesDblClick = [&viewers](int pane) { viewers.Pictures.PlanesLstDblClick(pane); };
    actions.Unload = [&viewers] { viewers.Pictures.Close(); };
    actions.PrgCmd = [&state, &viewers, &window](int index) {
        switch (index) {
        case 1:
            viewers.Help.Show();
            break;
        case 2:
            viewers.About.Show();
            break;
        case 3:
            // A restore of the FS Aircraft folder runs start-up again; when that cannot go on
            // (the user cancelled the folder prompt), the program ends.
            if (OptFrm::Show(window.get(), state) != StartUpResult::Ready) {
                window->EndProgram();
                return;
            }
            break;
        default:
            return;
        }
        window->repaint();
    };
    return actions;
}

int Print(const app::ParsedCommandLine& parsed) {
    const QByteArray text = parsed.Output.toLocal8Bit();
    std::fputs(text.constData(), parsed.ToStdErr ? stderr : stdout);
    return parsed.ExitCode;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("korvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVANE_VERSION));
    // Read before the application object exists, which needs a display: --help, --version and a
    // wrong argument answer in a terminal without one.
    if (const app::ParsedCommandLine early =
            app::ParseCommandLine(app::ProgramArguments(argc, argv));
        !early.Options)
        return Print(early);

    QApplication application(argc, argv);
    ui::SetProgramIdentity();
    // The installed menu entry, korvane.desktop: a Wayland desktop takes the window's name and
    // icon from it.
    QGuiApplication::setDesktopFileName(QStringLiteral("korvane"));

    // Again from the application's own arguments, which keep every character of a folder's name
    // on every system.
    const app::ParsedCommandLine parsed = app::ParseCommandLine(QCoreApplication::arguments());
    if (!parsed.Options)
        return Print(parsed);
    const app::CommandLine& options = *parsed.Options;

    QtUserInterface ui;
    std::unique_ptr<FileSystem> fso = CreateDiskFileSystem();
    // Before the first window, messages included.
    ui::InstallDialogFont(*fso);

    QString settingsFile = options.SettingsFile;
    QString dataDir = options.DataDir;
    QString demoFs2000;
    if (options.Demo) {
        const app::DemoFolder demo =
            app::DemoFolderAt(options.DemoDir.isEmpty() ? app::DefaultDemoRoot() : options.DemoDir);
        if (const QString problem = app::PrepareDemo(demo); !problem.isEmpty()) {
            TellAndEnd(ui, problem);
            return 1;
        }
        settingsFile = settingsFile.isEmpty() ? demo.SettingsFile : settingsFile;
        dataDir = dataDir.isEmpty() ? demo.DataDir : dataDir;
        demoFs2000 = demo.Fs2000;
    }
    if (dataDir.isEmpty())
        dataDir = app::DefaultDataDir();
    if (!QDir().mkpath(dataDir) || !app::FolderIsWritable(dataDir)) {
        TellAndEnd(ui, QStringLiteral("Korvane cannot write its catalog in the folder \"%1\".")
                           .arg(QDir::toNativeSeparators(dataDir)));
        return 1;
    }

    auto settings = settingsFile.isEmpty() ? std::make_unique<ui::QtSettingsStore>()
                                           : std::make_unique<ui::QtSettingsStore>(settingsFile);
    settings->SetWriteFailed([&ui](const QString& location) {
        ui.ShowMessage(std::string(kAppTitle) + " - Carefull !",
                       std::string(kCrLf) + "Korvane could not save its settings in" + kCrLf +
                           kCrLf + QDir::toNativeSeparators(location).toStdString() + kCrLf +
                           kCrLf + "They will be asked for again at the next start.",
                       kIconWarning, kButtonsOk);
    });
    if (!demoFs2000.isEmpty())
        settings->SaveSetting(kSettingsApp, kSettingsSection, "FsPath", FolderText(demoFs2000));

    // Held from start-up to the end of the run; the system lets go of it when the process ends.
    InstanceLock lock;
    AppState state(*fso, ui, *settings, FolderText(dataDir));
    state.Lock = &lock;
    state.Fs2000Running = FindRunningFs2000;
    state.RecoverInterruptedWork = [](AppState& s) { return RecoverStoppedWork(s); };

    Viewers viewers(state);
    // Declared after the state and the viewers, so that it goes first: its controls are the
    // state's.
    std::unique_ptr<ui::MainWindow> window;
    auto loadWindow = [&] {
        if (window)
            return;
        window = std::make_unique<ui::MainWindow>(
            state.Controls, Actions(state, viewers, window),
            QString::fromStdString(state.AppTitle.empty() ? kAppTitle : state.AppTitle));
        viewers.SetOwner(window.get());
    };
    ui.SetOwner([&window]() -> QWidget* { return window.get(); });
    ui.SetForeColorSource([&state] { return state.ForeColor; });
    // The first use of the main window is its load.
    ui.SetApplyForeColor([&](std::int32_t color) {
        loadWindow();
        window->ApplyForeColor(color);
    });
    ConnectListClicks(state);

    switch (StartUp(state)) {
    case StartUpResult::Cancelled:
        return 0;
    case StartUpResult::Failed:
    case StartUpResult::Busy:
        return 1;
    case StartUpResult::Ready:
        break;
    }
    loadWindow();
    window->show();
    return QApplication::exec();
}
