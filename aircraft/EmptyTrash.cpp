#include "EmptyTrash.h"

#include "AircraftLists.h"
#include "FileSystem.h"
#include "Fs2000Guard.h"
#include "Text.h"
#include "UserInterface.h"

#include <cstddef>
#include <string>
#include <vector>

namespace korvane {

namespace {

constexpr const char* kProgressWhat = "Emptying the aircraft trash";
// The message dialog cuts off what does not fit; past this many folders the rest is counted.
constexpr std::size_t kMaxNamedFolders = 8;

// What is left, in words: the trash folder and the aircraft folders still in it, the first few
// by name, since the message dialog cuts off what does not fit.
std::string LeftInTrash(const std::string& trash, const std::vector<FolderEntry>& aircraft,
                        std::size_t firstLeft) {
    if (firstLeft >= aircraft.size())
        return "No aircraft is left in the trash, but the folder " + trash + " is still there.";
    std::string text = "Still in " + trash + ": ";
    std::size_t named = 0;
    for (std::size_t i = firstLeft; i < aircraft.size() && named < kMaxNamedFolders; ++i, ++named)
        text += (named == 0 ? "" : ", ") + aircraft[i].Name;
    if (std::size_t more = aircraft.size() - firstLeft - named; more > 0)
        text += " and " + std::to_string(more) + " more";
    return text + ".";
}

void TellFailure(AppState& state, const FsError& error, const std::string& left) {
    state.MsgText = std::string(kCrLf) + "The aircraft trash could not be emptied completely." +
                    kCrLf + kCrLf + error.Describe() + kCrLf + kCrLf + left;
    state.Ui.ShowMessage(MessageTitle(" - Delete the aircraft trash"), state.MsgText, kIconError,
                         kButtonsOk);
}

} // namespace

void EmptyCmdClick(AppState& state) {
    state.MsgText = std::string(kCrLf) + "ARE YOU SURE THAT YOU WANT" + kCrLf +
                    "TO EMPTY THE AIRCRAFT TRASH ?" + kCrLf +
                    "This operation will delete all the aircraft currently in the trash." + kCrLf +
                    "(NO UNDO FUNCTION)";
    int answer = state.Ui.ShowMessage(MessageTitle(" - BE EXTREMELY CAREFUL !"), state.MsgText,
                                      kIconWarning, kButtonsOkCancel);
    if (answer != kAnswerOk)
        return;

    const std::string trash = state.FsPath + kTrashFolder;
    if (!state.Fso.FolderExists(trash)) {
        state.MsgText = std::string(kCrLf) + kCrLf +
                        "The aircraft trash has already been deleted !" + kCrLf + kCrLf +
                        "Operation aborted.";
        state.Ui.ShowMessage(MessageTitle(" - Delete the aircraft trash"), state.MsgText,
                             kIconInformation, kButtonsOk);
        return;
    }
    if (RefuseWhileFs2000Runs(state))
        return;

    // One aircraft folder at a time, so that a trash of thousands shows its progress and a
    // failure can say exactly which folders are left.
    auto aircraft = state.Fso.SubFolders(trash);
    if (!aircraft) {
        TellFailure(state, aircraft.error(),
                    "Nothing was deleted: every aircraft is still in " + trash + ".");
        return;
    }
    const auto total = static_cast<long>(aircraft->size());
    for (long done = 0; done < total; ++done) {
        state.Ui.Progress(kProgressWhat, done, total);
        const FolderEntry& folder = (*aircraft)[static_cast<std::size_t>(done)];
        // A deletion that reported failure may have happened all the same; the disk decides.
        if (auto deleted = state.Fso.DeleteFolder(folder.Path, true);
            !deleted && state.Fso.FolderExists(folder.Path)) {
            state.Ui.Progress(kProgressWhat, 0, 0);
            TellFailure(state, deleted.error(),
                        LeftInTrash(trash, *aircraft, static_cast<std::size_t>(done)));
            return;
        }
    }
    state.Ui.Progress(kProgressWhat, 0, 0);
    // What is left are loose files and the folder itself.
    if (auto deleted = state.Fso.DeleteFolder(trash, true);
        !deleted && state.Fso.FolderExists(trash))
        TellFailure(state, deleted.error(), LeftInTrash(trash, *aircraft, aircraft->size()));
}

} // namespace korvane
