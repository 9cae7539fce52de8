/*
 * Runs one korvane-cli call from its argument list to its exit code. RunCli parses the arguments
 * and answers --help and --version at once. Otherwise it prepares the data folder, the settings
 * store, a console user interface and the instance lock, starts the application state as the
 * window does, and runs the command. After parsing, every return path goes through Finish. Finish
 * either prints the plain text, or closes the JSON object opened at the start with the exit code,
 * the result word, any error and the window's collected messages.
 */
#include "CliProgram.h"

#include "AircraftLists.h"
#include "AppState.h"
#include "CliCommand.h"
#include "CliFolders.h"
#include "CliOptions.h"
#include "CliSettingsStore.h"
#include "CliUserInterface.h"
#include "ExitCodes.h"
#include "FileSystem.h"
#include "Fs2000Process.h"
#include "InstanceLock.h"
#include "JsonWriter.h"
#include "StartUp.h"
#include "StoppedWork.h"
#include "UserInterface.h"

#include <memory>
#include <optional>

#ifndef KORVANE_VERSION
#error "KORVANE_VERSION comes from the project version"
#endif

namespace korvane::cli {

namespace {

// Any icon value not listed here is reported as "error".
const char* IconWord(int icon) {
    switch (icon) {
    case kIconQuestion:
        return "question";
    case kIconInformation:
        return "information";
    case kIconWarning:
        return "warning";
    default:
        return "error";
    }
}

// What the run ends with: its exit code, the output without --json, and the members that
// close the JSON document.
struct Ending {
    int ExitCode = kExitDone;
    std::string Text;
    std::string Error;
};

// Expects json to hold one open object; it adds the closing members and closes it. ui is null when
// no user interface exists yet, and "messages" is then an empty array.
int Finish(const Ending& ending, bool asJson, JsonWriter& json, const CliUserInterface* ui,
           std::ostream& out) {
    if (!asJson) {
        out << ending.Text;
        out.flush();
        return ending.ExitCode;
    }
    json.Key("exit_code").Number(ending.ExitCode);
    json.Key("result").String(ResultWord(ending.ExitCode));
    if (!ending.Error.empty())
        json.Key("error").String(ending.Error);
    json.Key("messages").BeginArray();
    if (ui != nullptr) {
        for (const CliMessage& message : ui->Messages()) {
            json.BeginObject()
                .Key("title")
                .String(message.Title)
                .Key("text")
                .String(message.Text)
                .Key("icon")
                .String(IconWord(message.Icon))
                .EndObject();
        }
    }
    json.EndArray();
    json.EndObject();
    out << json.Text();
    out.flush();
    return ending.ExitCode;
}

// The exit code defaults to kExitRefused; a bad command line passes kExitBadCommand.
Ending Refusal(std::ostream& errors, const std::string& why, int exitCode = kExitRefused) {
    errors << "korvane-cli: " << why << '\n';
    errors.flush();
    return {exitCode, {}, why};
}

} // namespace

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
    const ParsedArguments parsed = ParseArguments(arguments);
    // Help and version print and return before any folder, setting or lock is touched, and they
    // print plain text even when --json was given.
    if (parsed.Help) {
        out << HelpText();
        return kExitDone;
    }
    if (parsed.Version) {
        out << "korvane-cli " << KORVANE_VERSION << '\n';
        return kExitDone;
    }

    JsonWriter json;
    json.BeginObject();
    // For a bad command line, "command" is null when no command word was recognised and is that
    // word otherwise; the JSON is printed only when --json was seen.
    if (!parsed.Options) {
        json.Key("command");
        if (parsed.CommandName.empty())
            json.Null();
        else
            json.String(parsed.CommandName);
        Ending ending = Refusal(errors, parsed.Error, kExitBadCommand);
        errors << "Try 'korvane-cli --help'.\n";
        return Finish(ending, parsed.Json, json, nullptr, out);
    }
    const CliOptions& options = *parsed.Options;
    json.Key("command").String(options.CommandName);

    std::unique_ptr<FileSystem> fso = CreateDiskFileSystem();

    // The catalog's folder, by the window's rule, and made when missing as the window does.
    const std::string dataDir =
        options.DataDir ? FolderText(*options.DataDir) : DefaultDataDir(*fso);
    // MakeFolders runs first, because FolderIsWritable is false for a folder that does not exist.
    if (!MakeFolders(dataDir) || !FolderIsWritable(*fso, dataDir))
        return Finish(
            Refusal(errors, "Korvane cannot write its catalog in the folder \"" + dataDir + "\"."),
            options.Json, json, nullptr, out);

    std::string settingsProblem;
    // A --settings file is read as INI; otherwise the user's own store is used. A read problem is
    // reported, but the run goes on.
    CliSettingsStore settings(
        options.SettingsFile ? IniFileSource(*fso, FileText(*options.SettingsFile), settingsProblem)
                             : UserSettingsSource(*fso, kSettingsApp, settingsProblem));
    if (!settingsProblem.empty())
        errors << "korvane-cli: the settings cannot be read: " << settingsProblem << '\n';

    CliUserInterface ui(errors, options.Yes);
    // With --fs, the stored FSPath is ignored, and the answer the interface gives to the folder
    // question is the given path in folder form.
    if (options.FsPath) {
        // Given as the folder dialog would give it, so that it passes the dialog's checks.
        settings.Ignore(kSettingsApp, kSettingsSection, "FSPath");
        ui.SetFsPathAnswer(FolderText(*options.FsPath));
    }

    // The window's lock and its check for a running FS2000: the two programs keep out of each
    // other's way.
    InstanceLock lock;
    // state keeps a pointer to lock, which is declared first and so outlives state until RunCli
    // returns.
    AppState state(*fso, ui, settings, dataDir);
    state.Lock = &lock;
    state.Fs2000Running = FindRunningFs2000;
    state.RecoverInterruptedWork = [](AppState& s) { return RecoverStoppedWork(s); };
    ConnectListClicks(state);

    // The message for Cancelled depends on whether --fs was given. Busy gives kExitLocked, exit
    // code 4, and Failed gives a plain refusal.
    switch (StartUp(state)) {
    case StartUpResult::Cancelled:
        return Finish(
            Refusal(errors, options.FsPath
                                ? "the folder given with --fs is not an FS2000 folder."
                                : "no FS2000 folder is known: give it with --fs PATH, or choose "
                                  "it once in the Korvane window."),
            options.Json, json, &ui, out);
    case StartUpResult::Failed:
        return Finish(Ending{kExitRefused, {}, "Korvane could not start."}, options.Json, json, &ui,
                      out);
    case StartUpResult::Busy:
        return Finish(Ending{kExitLocked, {}, "another Korvane is working on these folders."},
                      options.Json, json, &ui, out);
    case StartUpResult::Ready:
        break;
    }

    CommandContext context{state, ui, errors};
    // The command writes its own members into the still-open object before Finish closes it.
    const CommandOutcome outcome = RunCommand(context, options, json);
    return Finish(Ending{outcome.ExitCode, outcome.Text, outcome.Error}, options.Json, json, &ui,
                  out);
}

} // namespace korvane::cli
