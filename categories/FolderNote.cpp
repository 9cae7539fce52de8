/*
 * Keeps a small text note naming category folders while a command that creates or deletes
 * categories runs, and clears up after a stopped run at start-up. WriteFolderNote writes the
 * header, one fs line, one line per folder and the end line; RemoveFolderNote deletes the note.
 * RecoverFolderNote reads the note with a size cap and decodes it. It then deletes each named
 * folder only when three things hold: the name follows the program's QOR pattern, no category in
 * use owns that number, and the folder holds only marker files. The note is removed unless the
 * catalog could not be read or a folder deletion failed, and the user is told what was removed or
 * kept.
 */
#include "FolderNote.h"

#include "AircraftLists.h"
#include "AppState.h"
#include "Catalog.h"
#include "CategoryName.h"
#include "FileSystem.h"
#include "Text.h"
#include "UserInterface.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace korvane {

namespace {

constexpr std::string_view kHeader = "KORVANE FOLDERS 1";
constexpr std::string_view kEnd = "end";
// A note names a few folders; anything much larger is not one.
constexpr std::uint64_t kMaxNoteBytes = 64 * 1024;

struct Note {
    std::string FsPath;
    std::vector<std::string> Folders;
};

// Each line must end in '\n', so a note cut off mid-write is refused. Exactly one non-empty fs
// line is allowed, and a second fs line fails. There may be no folder lines at all. For example,
// "KORVANE FOLDERS 1\nfs\tC:\FS\\nfolder\tQOR07\nend\n" gives four lines, FsPath "C:\FS\" and
// Folders {"QOR07"}.
std::optional<Note> Decode(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            return std::nullopt; // the last line is not whole
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // At least three lines are needed because the header and end leave room for the required fs
    // line.
    if (lines.size() < 3 || lines.front() != kHeader || lines.back() != kEnd)
        return std::nullopt;
    Note note;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = line.substr(0, tab);
        const std::string value(line.substr(tab + 1));
        if (key == "fs" && note.FsPath.empty() && !value.empty())
            note.FsPath = value;
        else if (key == "folder" && !value.empty())
            note.Folders.push_back(value);
        else
            return std::nullopt;
    }
    if (note.FsPath.empty())
        return std::nullopt;
    return note;
}

// The category number of a folder named in the program's own way ("QOR" and two or more digits,
// as CategoryFolderName writes it); 0 for any other name, which is never touched.
int CategoryNumberOf(const std::string& name) {
    // Lengths 5 to 8 allow "QOR" plus two to five digits, so the number cannot overflow an int.
    if (name.size() < 5 || name.size() > 8 || name.compare(0, 3, "QOR") != 0)
        return 0;
    int n = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return 0;
        n = n * 10 + (name[i] - '0');
    }
    // The round trip through CategoryFolderName accepts only the exact spelling it produces, so a
    // differently padded name for the same number returns 0. n >= 1 rules out all zeros.
    return n >= 1 && CategoryFolderName(n) == name ? n : 0;
}

// Whether the folder holds nothing but marker files: no subfolder, no other file.
bool HoldsOnlyMarkers(AppState& state, const std::string& folder) {
    // A listing that fails counts as holding something, so the folder is kept rather than deleted.
    auto subFolders = state.Fso.SubFolders(folder);
    if (!subFolders || !subFolders->empty())
        return false;
    auto files = state.Fso.Files(folder);
    if (!files)
        return false;
    for (const std::string& file : *files)
        if (!WildcardMatchNoCase(std::string("*") + kMarkerExtension, file))
            return false;
    return true;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace

std::string FolderNotePath(const AppState& state) {
    return state.DataDir + kFolderNoteName;
}

FsStatus WriteFolderNote(AppState& state, const std::vector<std::string>& folders) {
    std::string text = std::string(kHeader) + "\n";
    text += "fs\t" + state.FsPath + "\n";
    for (const std::string& folder : folders)
        text += "folder\t" + folder + "\n";
    text += std::string(kEnd) + "\n";
    return state.Fso.WriteFile(FolderNotePath(state), text);
}

FsStatus RemoveFolderNote(AppState& state) {
    const std::string path = FolderNotePath(state);
    FsStatus removed = state.Fso.DeleteFile(path);
    // A failed deletion whose file is gone anyway returns the default status, as a success.
    if (!removed && !state.Fso.FileExists(path))
        return {};
    return removed;
}

void RecoverFolderNote(AppState& state) {
    const std::string path = FolderNotePath(state);
    if (!state.Fso.FileExists(path))
        return;
    const std::string title = std::string(kAppTitle) + " - Unfinished category change";
    auto tell = [&](const std::string& what, int icon) {
        state.Ui.ShowMessage(title,
                             std::string(kCrLf) +
                                 "Korvane was stopped while it created or deleted categories." +
                                 kCrLf + kCrLf + what,
                             icon, kButtonsOk);
    };

    // The read is capped, so an oversized file fails here and is reported as unreadable.
    auto text = state.Fso.ReadFile(path, kMaxNoteBytes);
    if (!text) {
        tell("The note it kept of that work cannot be read, so nothing was removed; Korvane will "
             "look at it again at its next start." +
                 std::string(kCrLf) + text.error().Describe(),
             kIconError);
        return;
    }
    const auto note = Decode(*text);
    std::vector<std::string> removed;
    std::vector<std::string> kept;
    std::string trouble;
    // An undecodable note, or one for another FS2000 folder, touches no folder.
    if (note && note->FsPath == state.FsPath) {
        // A missing catalog owns nothing: start-up is about to make a new one with the single
        // category in AIRCRAFT.
        std::vector<CategoryRecord> records;
        bool known = true;
        // An unreadable catalog sets known to false, so every folder is skipped. The function then
        // returns before removing the note, so the next start tries again.
        if (state.Fso.FileExists(state.CatalogPath())) {
            auto read = ReadCatalog(state);
            known = read.ok();
            if (read)
                records = std::move(*read);
            else
                trouble = read.error().Describe();
        }
        for (const std::string& name : note->Folders) {
            const int n = CategoryNumberOf(name);
            const std::string folder = state.FsPath + name;
            if (!known || n == 0 || !state.Fso.FolderExists(folder))
                continue;
            // Record n sits at index n - 1. A number past the catalog's end has no record, so its
            // folder is treated as ownerless. For example, with 3 records, QOR05 gives 5 > 3 and
            // goes on to the marker check.
            if (n <= static_cast<int>(records.size()) &&
                records[static_cast<std::size_t>(n - 1)].Deleted == 0)
                continue; // its category is in use: the command got no further, or finished
            if (!HoldsOnlyMarkers(state, folder)) {
                kept.push_back(folder);
                continue;
            }
            // A deletion reported as failed but with the folder gone counts as removed.
            if (auto deleted = state.Fso.DeleteFolder(folder);
                !deleted && state.Fso.FolderExists(folder)) {
                kept.push_back(folder);
                trouble = deleted.error().Describe();
                continue;
            }
            removed.push_back(name);
        }
        if (!known) {
            tell("Its catalog cannot be read, so no folder was removed; Korvane will look again "
                 "at its next start." +
                     std::string(kCrLf) + trouble,
                 kIconError);
            return;
        }
    }
    // Kept for the next start only while a folder it names could not be removed.
    const bool again = !trouble.empty();
    std::string noteLeft;
    if (!again)
        if (auto gone = RemoveFolderNote(state); !gone)
            noteLeft = std::string(kCrLf) + kCrLf + gone.error().Describe();
    // A damaged or foreign note is still removed above, and the message adds any failure to remove
    // it.
    if (!note || note->FsPath != state.FsPath) {
        tell("The note it kept of that work is damaged or names another FS2000 folder, so "
             "nothing was removed." +
                 noteLeft,
             kIconWarning);
        return;
    }
    // When nothing was removed, nothing was kept and the note is gone, the user is not shown a
    // message.
    if (removed.empty() && kept.empty() && noteLeft.empty())
        return; // the command had finished, or not begun: nothing to tell
    std::string what;
    if (!removed.empty())
        what += "These empty folders of categories that no longer exist were removed: " +
                Joined(removed) + "." + kCrLf;
    if (!kept.empty())
        what += std::string(removed.empty() ? "" : kCrLf) +
                "These folders belong to no category but hold more than a category's marker "
                "file, so they were kept; please look through them, then move or delete them:" +
                kCrLf + Joined(kept) + kCrLf;
    if (again)
        what += std::string(kCrLf) + trouble + kCrLf + "Korvane will try again at its next start.";
    // The warning icon is used whenever any folder was kept, and the information icon otherwise.
    tell(what + noteLeft, kept.empty() ? kIconInformation : kIconWarning);
}

} // namespace korvane
