#include "CreateRenameCategory.h"

#include "AircraftLists.h"
#include "AppState.h"
#include "Catalog.h"
#include "CategoryName.h"
#include "CommandMessages.h"
#include "FileSystem.h"
#include "FolderNote.h"
#include "Text.h"
#include "UserInterface.h"

#include <vector>

namespace korvane {

namespace {

// The catalog never holds more records than a 16-bit number can address.
constexpr std::uint64_t kMaxCatalogBytes = kRecordSize * 32767;

// The typed answer, or nothing when the user cancelled or the name cannot be used (told).
std::optional<std::string> AskName(AppState& state, int mode, const std::string& current) {
    std::string answer = state.Ui.AskCategoryName(mode, current);
    if (answer == kCanceledAnswer)
        return std::nullopt;
    // The dialog refuses these already; a name must never reach the disk unchecked.
    if (auto problem = CategoryNameProblem(answer)) {
        ShowNameProblem(state.Ui, *problem);
        return std::nullopt;
    }
    return answer;
}

// The names of the marker files in a folder.
std::vector<std::string> MarkerFiles(const std::vector<std::string>& files) {
    std::vector<std::string> markers;
    for (const std::string& file : files)
        if (WildcardMatchNoCase(std::string("*") + kMarkerExtension, file))
            markers.push_back(file);
    return markers;
}

} // namespace

std::optional<int> CreateCategory(AppState& state) {
    auto name = AskName(state, kTrue, "");
    if (!name)
        return std::nullopt;
    const std::string what = "The category \"" + *name + "\" could not be created.";

    // The catalog as it is, to put back if the record cannot be written.
    auto before = state.Fso.ReadFile(state.CatalogPath(), kMaxCatalogBytes);
    if (!before) {
        ReportFailure(state, FailurePrompt(what, before.error(), "Nothing was changed."));
        return std::nullopt;
    }
    const int m = FirstFreeCategoryNumber(DecodeCatalog(*before));
    const std::string folderName = CategoryFolderName(m);
    const std::string folder = state.FsPath + folderName;
    if (state.Fso.FolderExists(folder)) {
        ReportFailure(state, std::string(kCrLf) + what + kCrLf + kCrLf +
                                 "The FS2000 folder already holds the folder" + kCrLf + folder +
                                 kCrLf +
                                 "which belongs to no category. Please move or delete it, "
                                 "then try again." +
                                 kCrLf + kCrLf + "Nothing was changed.");
        return 0;
    }

    // The folder and its marker come before the record, and the note naming the folder before
    // both: a run stopped on the way leaves at most a folder without its record, which the next
    // start removes, never a record without its folder.
    if (auto noted = WriteFolderNote(state, {folderName}); !noted) {
        UndoReport undo;
        undo.Add(RemoveFolderNote(state));
        ReportFailure(state, FailurePrompt(what, noted.error(), undo.Outcome()));
        return 0;
    }
    UndoReport undo;
    // Undoes a failed step: the catalog back when its write was tried, the folder gone when it
    // is there; the note goes only once nothing of the new category is left.
    auto fail = [&](const FsError& error, bool catalogTried) {
        if (catalogTried)
            undo.Add(state.Fso.WriteFile(state.CatalogPath(), *before));
        if (state.Fso.FolderExists(folder))
            undo.Add(RemoveFolder(state, folder));
        if (undo.Complete())
            undo.Add(RemoveFolderNote(state));
        ReportFailure(state, FailurePrompt(what, error, undo.Outcome()));
        return 0;
    };
    if (auto created = CreateCategoryFolder(state, m); !created)
        return fail(created.error(), false);
    if (auto marked = state.Fso.CreateEmptyFile(folder + kSep + *name + kMarkerExtension); !marked)
        return fail(marked.error(), false);
    const CategoryRecord record{FixedWidth(*name, kNameWidth), kFalse, kFalse};
    if (auto written = WriteCategory(state, m, record); !written)
        return fail(written.error(), true);
    if (auto removed = RemoveFolderNote(state); !removed)
        ReportFailure(state,
                      FailurePrompt("The category \"" + *name +
                                        "\" was created, but the note kept while it was "
                                        "made could not be removed.",
                                    removed.error(), "Korvane will remove it at its next start."));
    return 0;
}

std::optional<int> RenameCategory(AppState& state, int n, int p) {
    const CategoryRecord was = state.Categories(n);
    auto name = AskName(state, kFalse, TrimRight(was.Name));
    if (!name)
        return std::nullopt;
    CategoryRecord renamed = was;
    renamed.Name = FixedWidth(*name, kNameWidth);
    const std::string stored = TrimRight(renamed.Name);
    const std::string what =
        "The category \"" + TrimRight(was.Name) + "\" could not be renamed to \"" + stored + "\".";
    const std::string folder = CategoryFolder(state, n);

    if (!state.Fso.FolderExists(folder)) {
        ReportFailure(state, std::string(kCrLf) + what + kCrLf + kCrLf + "Its folder is missing:" +
                                 kCrLf + folder + kCrLf + kCrLf + "Nothing was changed.");
        return std::nullopt;
    }
    // The markers there now, to put back if the new one cannot be written.
    auto files = state.Fso.Files(folder);
    if (!files) {
        ReportFailure(state, FailurePrompt(what, files.error(), "Nothing was changed."));
        return std::nullopt;
    }
    const std::vector<std::string> oldMarkers = MarkerFiles(*files);
    const std::string newMarkerName = stored + kMarkerExtension;
    const std::string newMarker = folder + kSep + newMarkerName;
    auto undo = [&] {
        UndoReport report;
        bool markerWasThere = false;
        for (const std::string& old : oldMarkers)
            markerWasThere = markerWasThere || EqualsNoCase(old, newMarkerName);
        if (!markerWasThere && state.Fso.FileExists(newMarker))
            report.Add(state.Fso.DeleteFile(newMarker));
        for (const std::string& old : oldMarkers)
            if (!state.Fso.FileExists(folder + kSep + old))
                report.Add(state.Fso.CreateEmptyFile(folder + kSep + old));
        report.Add(WriteCategory(state, n, was));
        return report.Outcome();
    };

    // A marker that differs from the new one only in letter case has the same name to Windows
    // and to the service: it goes first, or writing the new one would only empty it.
    for (const std::string& old : oldMarkers) {
        if (!EqualsNoCase(old, newMarkerName) || old == newMarkerName)
            continue;
        if (auto deleted = state.Fso.DeleteFile(folder + kSep + old);
            !deleted && state.Fso.FileExists(folder + kSep + old)) {
            ReportFailure(state, FailurePrompt(what, deleted.error(), undo()));
            return p;
        }
    }
    // The new marker first and the old ones last, so that a run stopped at any step leaves
    // the folder with the marker of the name its record holds.
    if (auto marked = state.Fso.CreateEmptyFile(newMarker); !marked) {
        ReportFailure(state, FailurePrompt(what, marked.error(), undo()));
        return p;
    }
    if (auto written = WriteCategory(state, n, renamed); !written) {
        ReportFailure(state, FailurePrompt(what, written.error(), undo()));
        return p;
    }
    for (const std::string& old : oldMarkers) {
        if (EqualsNoCase(old, newMarkerName))
            continue;
        if (auto deleted = state.Fso.DeleteFile(folder + kSep + old);
            !deleted && state.Fso.FileExists(folder + kSep + old)) {
            ReportFailure(state, FailurePrompt(what, deleted.error(), undo()));
            return p;
        }
    }
    state.Categories(n) = renamed;
    return p;
}

} // namespace korvane
