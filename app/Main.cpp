// korvane: the program. Sets up the services, runs the start-up and then the main window.

#include "AircraftLists.h"
#include "AppState.h"
#include "CategoryCommands.h"
#include "CommandLine.h"
#include "DialogFont.h"
#include "FileSystem.h"
#include "Fs2000Process.h"
#include "InstanceLock.h"
#include "MainForm.h"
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
#include <optional>

namespace {

using namespace korvane;

// Problems found before the catalog is touched, told in the program's own message dialog.
void TellAndEnd(ui::QtUserInterface& ui, const QString& problem) {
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

ui::MainFormActions Actions(AppState& state, Viewers& viewers,
                            std::unique_ptr<ui::MainForm>& window) {
    ui::MainFormActions actions;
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
            if (ui::OptFrm::Show(window.get(), state) != StartUpResult::Ready) {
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

// The names the system and the settings know the program by.
void SetProgramNames() {
    QCoreApplication::setApplicationName(QStringLiteral("korvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVANE_VERSION));
}

void SetDesktopIdentity() {
    ui::SetProgramIdentity();
    // The installed menu entry, korvane.desktop: a Wayland desktop takes the window's name and
    // icon from it.
    QGuiApplication::setDesktopFileName(QStringLiteral("korvane"));
}

// Where this run keeps its settings and catalog, and the demo's FS2000 folder in a demo.
struct ProgramPlaces {
    QString SettingsFile; // empty: the user's usual settings
    QString DataDir;
    QString DemoFs2000; // empty: not a demo
};

// The places the command line asks for, with the demo's folders made first when it asks for
// the demo. When one of them cannot be used the user is told and there are none.
std::optional<ProgramPlaces> PreparePlaces(ui::QtUserInterface& ui,
                                           const app::CommandLine& options) {
    ProgramPlaces places{options.SettingsFile, options.DataDir, {}};
    if (options.Demo) {
        const app::DemoFolder demo =
            app::DemoFolderAt(options.DemoDir.isEmpty() ? app::DefaultDemoRoot() : options.DemoDir);
        if (const QString problem = app::PrepareDemo(demo); !problem.isEmpty()) {
            TellAndEnd(ui, problem);
            return std::nullopt;
        }
        places.SettingsFile =
            places.SettingsFile.isEmpty() ? demo.SettingsFile : places.SettingsFile;
        places.DataDir = places.DataDir.isEmpty() ? demo.DataDir : places.DataDir;
        places.DemoFs2000 = demo.Fs2000;
    }
    if (places.DataDir.isEmpty())
        places.DataDir = app::DefaultDataDir();
    if (!QDir().mkpath(places.DataDir) || !app::FolderIsWritable(places.DataDir)) {
        TellAndEnd(ui, QStringLiteral("Korvane cannot write its catalog in the folder \"%1\".")
                           .arg(QDir::toNativeSeparators(places.DataDir)));
        return std::nullopt;
    }
    return places;
}

// The settings store of this run, which tells the user when it cannot save; a demo's points
// at the demo's FS2000 folder.
std::unique_ptr<ui::QtSettingsStore> OpenSettings(ui::QtUserInterface& ui,
                                                  const ProgramPlaces& places) {
    auto settings = places.SettingsFile.isEmpty()
                        ? std::make_unique<ui::QtSettingsStore>()
                        : std::make_unique<ui::QtSettingsStore>(places.SettingsFile);
    settings->SetWriteFailed([&ui](const QString& location) {
        ui.ShowMessage(std::string(kAppTitle) + " - Carefull !",
                       std::string(kCrLf) + "Korvane could not save its settings in" + kCrLf +
                           kCrLf + QDir::toNativeSeparators(location).toStdString() + kCrLf +
                           kCrLf + "They will be asked for again at the next start.",
                       kIconWarning, kButtonsOk);
    });
    if (!places.DemoFs2000.isEmpty())
        settings->SaveSetting(kSettingsApp, kSettingsSection, "FsPath",
                              FolderText(places.DemoFs2000));
    return settings;
}

// What the logic asks of the system beyond the file system: the lock of one running Korvane,
// whether FS2000 runs, and the recovery of work a previous run left unfinished.
void ConnectSystemServices(AppState& state, InstanceLock& lock) {
    state.Lock = &lock;
    state.Fs2000Running = FindRunningFs2000;
    state.RecoverInterruptedWork = [](AppState& s) { return RecoverStoppedWork(s); };
}

// The main window, made on its first use, and the windows beside it.
class ProgramWindows {
public:
    explicit ProgramWindows(AppState& state) : state_(state), viewers_(state) {}
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    ui::MainForm& Main() {
        if (!window_) {
            window_ = std::make_unique<ui::MainForm>(
                state_.Controls, Actions(state_, viewers_, window_),
                QString::fromStdString(state_.AppTitle.empty() ? kAppTitle : state_.AppTitle));
            viewers_.SetOwner(window_.get());
        }
        return *window_;
    }
    // The main window if it is made already, else null.
    QWidget* MainIfMade() const { return window_.get(); }

private:
    AppState& state_;
    Viewers viewers_;
    // Declared after the viewers, so that it goes first: its controls are the state's.
    std::unique_ptr<ui::MainForm> window_;
};

// The user interface's dialogs are owned by the main window and take its colours; the first
// use of the main window is its load.
void ConnectUserInterface(ui::QtUserInterface& ui, AppState& state, ProgramWindows& windows) {
    ui.SetOwner([&windows]() -> QWidget* { return windows.MainIfMade(); });
    ui.SetForeColorSource([&state] { return state.ForeColor; });
    ui.SetApplyForeColor([&windows](std::int32_t color) { windows.Main().ApplyForeColor(color); });
}

// The start-up, then the main window until the user closes it; the program's exit code.
int Run(AppState& state, ProgramWindows& windows) {
    switch (StartUp(state)) {
    case StartUpResult::Cancelled:
        return 0;
    case StartUpResult::Failed:
    case StartUpResult::Busy:
        return 1;
    case StartUpResult::Ready:
        break;
    }
    windows.Main().show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    SetProgramNames();
    // Read before the application object exists, which needs a display: --help, --version and a
    // wrong argument answer in a terminal without one.
    if (const app::ParsedCommandLine early =
            app::ParseCommandLine(app::ProgramArguments(argc, argv));
        !early.Options)
        return Print(early);

    QApplication application(argc, argv);
    SetDesktopIdentity();
    // Again from the application's own arguments, which keep every character of a folder's name
    // on every system.
    const app::ParsedCommandLine parsed = app::ParseCommandLine(QCoreApplication::arguments());
    if (!parsed.Options)
        return Print(parsed);

    ui::QtUserInterface ui;
    std::unique_ptr<FileSystem> fso = CreateDiskFileSystem();
    // Before the first window, messages included.
    ui::InstallDialogFont(*fso);

    const std::optional<ProgramPlaces> places = PreparePlaces(ui, *parsed.Options);
    if (!places)
        return 1;
    const std::unique_ptr<ui::QtSettingsStore> settings = OpenSettings(ui, *places);

    // Held from start-up to the end of the run; the system lets go of it when the process ends.
    InstanceLock lock;
    AppState state(*fso, ui, *settings, FolderText(places->DataDir));
    ConnectSystemServices(state, lock);
    // Declared after the state, so that the windows go first.
    ProgramWindows windows(state);
    ConnectUserInterface(ui, state, windows);
    ConnectListClicks(state);
    return Run(state, windows);
}
