#include "RestoreAircraftFolder.h"

#include "AircraftLists.h"
#include "FileSystem.h"
#include "FolderNote.h"
#include "Fs2000Guard.h"
#include "Text.h"
#include "UserInterface.h"

#include <cctype>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace korvane {

namespace {

constexpr const char* kProgressWhat = "Restoring the FS Aircraft folder";
// The message dialog cuts off what does not fit; past this many the rest is counted.
constexpr std::size_t kMaxNamed = 8;

std::string Prompt(bool deleteCategories) {
    std::string prompt = std::string(kCrLf) +
                         "Are you sure that you want to restore the FS Aircraft folder ?" + kCrLf +
                         kCrLf + "This will send all the aircraft in the main FS Aircraft folder";
    if (deleteCategories)
        return prompt + kCrLf + "and delete all the categories.";
    return prompt + ".";
}

// A category folder and the aircraft folders found in it.
struct CategoryContent {
    FolderEntry Folder;
    std::vector<FolderEntry> Aircraft;
};

// Something that stayed where it was, and the reason in words.
struct Stayed {
    std::string What;
    std::string Why;
};

// "Jets" for QOR03 when the catalog names it, else the folder's own name: the user knows the
// categories by name, not by folder.
std::string CategoryLabel(const AppState& state, const std::string& folderName) {
    const std::string prefix = "QOR";
    if (folderName.size() > prefix.size() && folderName.compare(0, prefix.size(), prefix) == 0 &&
        folderName.size() - prefix.size() <= 4) {
        int n = 0;
        for (std::size_t i = prefix.size(); i < folderName.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(folderName[i])))
                return folderName;
            n = n * 10 + (folderName[i] - '0');
        }
        if (CategoryFolderName(n) == folderName && state.Categories.Has(n) &&
            state.Categories(n).Deleted == 0)
            return "\"" + TrimRight(state.Categories(n).Name) + "\"";
    }
    return folderName;
}

// Groups the entries by reason, so that the usual case (several name clashes) reads as one line.
std::string DescribeStayed(const std::vector<Stayed>& stayed) {
    std::vector<std::pair<std::string, std::vector<std::string>>> byReason;
    for (const Stayed& s : stayed) {
        auto group = byReason.begin();
        while (group != byReason.end() && group->first != s.Why)
            ++group;
        if (group == byReason.end())
            group = byReason.insert(byReason.end(), {s.Why, {}});
        group->second.push_back(s.What);
    }
    std::string text;
    std::size_t named = 0;
    for (const auto& [why, whats] : byReason) {
        if (named == kMaxNamed)
            break;
        std::string line;
        for (const std::string& what : whats) {
            if (named == kMaxNamed)
                break;
            line += (line.empty() ? "" : ", ") + what;
            ++named;
        }
        text += std::string(kCrLf) + line + ": " + why + ".";
    }
    if (stayed.size() > named)
        text += std::string(kCrLf) + "And " + std::to_string(stayed.size() - named) + " more.";
    return text;
}

void TellStayed(AppState& state, const std::vector<Stayed>& stayed, bool deleteCategories) {
    state.MsgText = std::string(kCrLf) +
                    "These aircraft could not be moved into the AIRCRAFT folder and stayed in "
                    "their categories:" +
                    kCrLf + DescribeStayed(stayed);
    if (deleteCategories)
        state.MsgText +=
            std::string(kCrLf) + kCrLf + "No category was deleted and the catalog was kept.";
    state.Ui.ShowMessage(MessageTitle(" - Be Careful !"), state.MsgText, kIconError, kButtonsOk);
}

// Lists the category folders of the FS2000 folder with their aircraft. A category whose folder
// cannot be listed is added to stayed, since nothing of it can be moved.
bool FindCategories(AppState& state, std::vector<CategoryContent>& categories,
                    std::vector<Stayed>& stayed) {
    auto top = state.Fso.SubFolders(state.FsPath);
    if (!top) {
        state.MsgText = std::string(kCrLf) + "The FS2000 folder could not be looked through." +
                        kCrLf + kCrLf + top.error().Describe() + kCrLf + kCrLf +
                        "Nothing was moved.";
        state.Ui.ShowMessage(MessageTitle(" - Be Careful !"), state.MsgText, kIconError,
                             kButtonsOk);
        return false;
    }
    for (FolderEntry& folder : *top) {
        if (!IsCategoryFolderName(folder.Name))
            continue;
        auto aircraft = state.Fso.SubFolders(folder.Path);
        if (!aircraft) {
            stayed.push_back({"the aircraft of " + CategoryLabel(state, folder.Name),
                              "its folder could not be listed (" + aircraft.error().Reason + ")"});
            categories.push_back({std::move(folder), {}});
            continue;
        }
        categories.push_back({std::move(folder), std::move(*aircraft)});
    }
    return true;
}

void MoveAllIntoAircraft(AppState& state, const std::vector<CategoryContent>& categories,
                         std::vector<Stayed>& stayed) {
    long total = 0;
    for (const CategoryContent& category : categories)
        total += static_cast<long>(category.Aircraft.size());
    // AIRCRAFT is listed once for all the moves, not searched again for every aircraft.
    auto intake = state.Fso.OpenIntake(state.FsPath + kAircraftFolder);
    long done = 0;
    for (const CategoryContent& category : categories) {
        for (const FolderEntry& aircraft : category.Aircraft) {
            state.Ui.Progress(kProgressWhat, done++, total);
            const FsStatus moved =
                intake ? MoveInto(state, **intake, aircraft.Path) : intake.status();
            if (!moved)
                stayed.push_back(
                    {aircraft.Name + " in " + CategoryLabel(state, category.Folder.Name),
                     moved.error().Reason});
        }
    }
    state.Ui.Progress(kProgressWhat, 0, 0);
}

// Index 1 after every category was emptied: the catalog goes first, so that a catalog that
// cannot be deleted keeps every category folder it names, all of them empty.
void DeleteCategories(AppState& state, const std::vector<CategoryContent>& categories) {
    // A folder that still holds a subfolder is never deleted, whatever the moves reported.
    std::vector<Stayed> stayed;
    for (const CategoryContent& category : categories) {
        auto left = state.Fso.SubFolders(category.Folder.Path);
        if (!left) {
            stayed.push_back({"the content of " + CategoryLabel(state, category.Folder.Name),
                              "its folder could not be checked (" + left.error().Reason + ")"});
            continue;
        }
        for (const FolderEntry& sub : *left)
            stayed.push_back({sub.Name + " in " + CategoryLabel(state, category.Folder.Name),
                              "it is still in the category's folder"});
    }
    if (!stayed.empty()) {
        TellStayed(state, stayed, true);
        return;
    }

    // The catalog goes before the folders, and the note naming the folders before both: a run
    // stopped in between leaves folders without records, which the next start removes, where
    // they would stand in the way of every new category of their number.
    std::vector<std::string> names;
    for (const CategoryContent& category : categories)
        names.push_back(category.Folder.Name);
    if (auto noted = WriteFolderNote(state, names); !noted) {
        std::string outcome = "The categories were kept; all but the FS active one are empty.";
        if (auto gone = RemoveFolderNote(state); !gone)
            outcome += std::string(kCrLf) + gone.error().Describe();
        state.MsgText = std::string(kCrLf) +
                        "Every aircraft is now in the AIRCRAFT folder, but the categories could "
                        "not be deleted:" +
                        kCrLf + kCrLf + noted.error().Describe() + kCrLf + kCrLf + outcome;
        state.Ui.ShowMessage(MessageTitle(" - Be Careful !"), state.MsgText, kIconError,
                             kButtonsOk);
        return;
    }

    // A deletion that reported failure may have happened all the same; the disk decides.
    if (auto deleted = state.Fso.DeleteFile(state.CatalogPath());
        !deleted && state.Fso.FileExists(state.CatalogPath())) {
        // Every category keeps its record, so the note has nothing left to do.
        std::string noteLeft;
        if (auto gone = RemoveFolderNote(state); !gone)
            noteLeft = std::string(kCrLf) + gone.error().Describe();
        state.MsgText = std::string(kCrLf) +
                        "Every aircraft is now in the AIRCRAFT folder, but "
                        "the category catalog could not be deleted:" +
                        kCrLf + kCrLf + deleted.error().Describe() + kCrLf + kCrLf +
                        "The categories were kept; all but the FS active one are empty." + noteLeft;
        state.Ui.ShowMessage(MessageTitle(" - Be Careful !"), state.MsgText, kIconError,
                             kButtonsOk);
        return;
    }

    std::vector<Stayed> kept;
    for (const CategoryContent& category : categories)
        if (auto deleted = state.Fso.DeleteFolder(category.Folder.Path);
            !deleted && state.Fso.FolderExists(category.Folder.Path))
            kept.push_back({category.Folder.Path, deleted.error().Reason});
    if (kept.empty()) {
        if (auto gone = RemoveFolderNote(state); !gone) {
            state.MsgText = std::string(kCrLf) +
                            "Every aircraft is now in the AIRCRAFT folder and the categories "
                            "were deleted, but the note kept while they were removed could not "
                            "be removed:" +
                            kCrLf + gone.error().Describe() + kCrLf + kCrLf +
                            "Korvane will remove it at its next start.";
            state.Ui.ShowMessage(MessageTitle(" - Be Careful !"), state.MsgText, kIconWarning,
                                 kButtonsOk);
        }
        return;
    }
    // The note stays: the next start removes what is left of the folders it names.
    state.MsgText = std::string(kCrLf) +
                    "Every aircraft is now in the AIRCRAFT folder and the "
                    "categories were deleted, but these empty category "
                    "folders could not be removed:" +
                    kCrLf + DescribeStayed(kept) + kCrLf + kCrLf +
                    "Korvane will try again to remove them at its next start.";
    state.Ui.ShowMessage(MessageTitle(" - Be Careful !"), state.MsgText, kIconWarning, kButtonsOk);
}

} // namespace

bool IsCategoryFolderName(const std::string& name) {
    // Only the program's own naming: a folder the user made ("QOR02 copy", "MyQORnotes") is
    // emptied and deleted by this command, so anything looser loses the user's files.
    const std::string prefix = "QOR";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

StartUpResult AFBtnClick(AppState& state, int index) {
    const bool deleteCategories = index == 1;
    state.MsgText = Prompt(deleteCategories);
    int answer = state.Ui.ShowMessage(MessageTitle(" - Be Careful !"), state.MsgText, kIconWarning,
                                      kButtonsOkCancel);
    if (answer == kAnswerOk && !RefuseWhileFs2000Runs(state)) {
        std::vector<CategoryContent> categories;
        std::vector<Stayed> stayed;
        if (FindCategories(state, categories, stayed)) {
            MoveAllIntoAircraft(state, categories, stayed);
            if (!stayed.empty())
                TellStayed(state, stayed, deleteCategories);
            else if (deleteCategories)
                DeleteCategories(state, categories);
        }
    }
    return StartUp(state);
}

} // namespace korvane
