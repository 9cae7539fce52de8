// transfer, trash, untrash, empty-trash and restore-all: the window's transfer and trash buttons
// and the two pages of the options dialog that move or delete aircraft.

#include "AircraftLists.h"
#include "AircraftMove.h"
#include "AppState.h"
#include "Catalog.h"
#include "CategoryLookup.h"
#include "CliUserInterface.h"
#include "Commands.h"
#include "EmptyTrash.h"
#include "ExitCodes.h"
#include "FileSystem.h"
#include "JsonWriter.h"
#include "RestoreAircraftFolder.h"
#include "Text.h"
#include "Transfer.h"
#include "Trash.h"
#include "TrashDialogModel.h"

#include <algorithm>
#include <set>
#include <vector>

namespace korvane::cli {

namespace {

// The aircraft folders a user named, as the disk spells them.
struct NamedFolders {
    // Names appear here in the order they were first given, each once, spelled as the candidate
    // list spells them. When Problem is set, Folders may hold only part of the names, and every
    // caller refuses before using it.
    std::vector<std::string> Folders;
    std::string Problem; // set when a name matches no folder, or several
};

// Finds each given name among the folder names: the exact spelling, else the one folder that
// matches without regard to case. A name given twice counts once.
NamedFolders FindFolders(const std::vector<std::string>& candidates,
                         const std::vector<std::string>& given, const std::string& where) {
    NamedFolders found;
    std::vector<std::string> unknown;
    for (const std::string& name : given) {
        std::vector<std::string> matches;
        // An exact spelling wins even when other candidates differ from it only in case. With
        // folders "Plane" and "PLANE", the name "Plane" picks "Plane" alone.
        if (std::find(candidates.begin(), candidates.end(), name) != candidates.end()) {
            matches.push_back(name);
        } else {
            // Case-insensitive matches are gathered only when there is no exact one, and each such
            // candidate counts. So "abc" against "Abc" and "ABC" yields two matches and is refused
            // as ambiguous.
            for (const std::string& candidate : candidates)
                if (EqualsNoCase(candidate, name))
                    matches.push_back(candidate);
        }
        // Unknown names are collected so that all of them are reported in one message. An
        // ambiguous name instead returns at once, and the names after it are not checked.
        if (matches.empty()) {
            unknown.push_back("\"" + name + "\"");
        } else if (matches.size() > 1) {
            std::string spelled;
            for (const std::string& match : matches)
                spelled += (spelled.empty() ? "" : ", ") + match;
            found.Problem = "\"" + name + "\" matches several aircraft folders of " + where + " (" +
                            spelled + "); give its exact spelling.";
            // Returns with Folders holding only the names resolved so far.
            return found;
        } else if (std::find(found.Folders.begin(), found.Folders.end(), matches.front()) ==
                   found.Folders.end()) {
            // The duplicate check compares the disk spelling. So "plane" and "Plane", both
            // resolving to "Plane", add one entry.
            found.Folders.push_back(matches.front());
        }
    }
    if (!unknown.empty()) {
        std::string list;
        for (const std::string& name : unknown)
            list += (list.empty() ? "" : ", ") + name;
        // For example, the unknown "x" and "y" give "\"x\", \"y\" are not aircraft folders of …".
        // A single unknown name takes the singular wording.
        found.Problem = (unknown.size() == 1 ? list + " is not an aircraft folder of "
                                             : list + " are not aircraft folders of ") +
                        where + "; nothing was moved.";
    }
    return found;
}

// The folder names of the aircraft listed in pane.
std::vector<std::string> ListedFolders(const AppState& state, int pane) {
    // The pane is 0 (left) or 1 (right) and indexes the two-element pane arrays.
    const auto p = static_cast<std::size_t>(pane);
    const ListModel& planes = state.Controls.PlanesLst[p];
    std::vector<std::string> folders;
    // Each line's ItemData is an index into that pane's PaneAircraft, so entry i of the result is
    // the folder of list line i. at() throws std::out_of_range if an index is stale.
    for (int line = 0; line < planes.ListCount(); ++line)
        folders.push_back(FolderName(
            MovePath(state.PaneAircraft[p].at(static_cast<std::size_t>(planes.ItemData(line))))));
    return folders;
}

// Selects in PlanesLst(pane) exactly the lines of the named folders, as a user's clicks do.
void SelectFolders(AppState& state, int pane, const std::vector<std::string>& folders) {
    ListModel& planes = state.Controls.PlanesLst[static_cast<std::size_t>(pane)];
    const std::vector<std::string> listed = ListedFolders(state, pane);
    // Relies on listed having one entry per list line, built from the same list just above. Lines
    // not named are deselected, so an earlier selection cannot add aircraft to the command.
    for (int line = 0; line < planes.ListCount(); ++line)
        planes.SetSelected(line,
                           std::find(folders.begin(), folders.end(),
                                     listed[static_cast<std::size_t>(line)]) != folders.end());
}

// Which of the named folders left source, and which are still there.
struct Moves {
    std::vector<std::string> Moved;
    std::vector<std::string> Stayed;
};

Moves WhatMoved(AppState& state, const std::string& source,
                const std::vector<std::string>& folders) {
    Moves moves;
    // The check looks only at source. A folder gone from it counts as moved even if it did not
    // arrive where expected, and a folder still there counts as stayed.
    for (const std::string& folder : folders)
        (state.Fso.FolderExists(source + kSep + folder) ? moves.Stayed : moves.Moved)
            .push_back(folder);
    return moves;
}

int MovesExitCode(const CommandContext& context, const Moves& moves) {
    // A declined question gives a refusal even when some folders moved. Otherwise, 3 named with 2
    // moved and 1 stayed is partly done, 3 moved is done, and 0 moved is refused.
    if (context.Ui.DeclinedQuestion() || moves.Moved.empty())
        return kExitRefused;
    return moves.Stayed.empty() ? kExitDone : kExitPartly;
}

void WriteNames(JsonWriter& json, const char* key, const std::vector<std::string>& names) {
    json.Key(key).BeginArray();
    for (const std::string& name : names)
        json.String(name);
    json.EndArray();
}

void WriteMoves(JsonWriter& json, const Moves& moves) {
    WriteNames(json, "moved", moves.Moved);
    WriteNames(json, "stayed", moves.Stayed);
}

// Count(3) gives "3 aircraft".
std::string Count(std::size_t count) {
    return std::to_string(count) + " aircraft";
}

// The names of the subfolders of folder (none when it cannot be listed).
std::vector<std::string> SubFolderNames(AppState& state, const std::string& folder) {
    std::vector<std::string> names;
    // A folder that cannot be listed yields an empty list, the same as an empty folder. Callers
    // cannot tell the two apart.
    if (auto listed = state.Fso.SubFolders(folder))
        for (const FolderEntry& entry : *listed)
            names.push_back(entry.Name);
    return names;
}

} // namespace

CommandOutcome Transfer(CommandContext& context, const CliOptions& options, JsonWriter& json) {
    AppState& state = context.State;
    const CategoryLookup from = FindCategory(state, *options.From);
    // FindCategory reports an unresolved name as Number 0 with the reason in Problem.
    if (from.Number == 0)
        return Refuse(context, from.Problem);
    const CategoryLookup to = FindCategory(state, *options.To);
    if (to.Number == 0)
        return Refuse(context, to.Problem);
    if (from.Number == to.Number)
        return Refuse(context, "--from and --to name the same category, \"" +
                                   CategoryName(state, from.Number) + "\".");

    // The source category in the left pane, the target in the right one.
    SelectCategory(state, 0, from.Number);
    // Selecting the categories first fills both panes, so the names are matched against exactly
    // what the left pane then lists.
    SelectCategory(state, 1, to.Number);
    const std::string fromLabel = "the category \"" + CategoryName(state, from.Number) + "\"";
    const NamedFolders named = FindFolders(ListedFolders(state, 0), options.Arguments, fromLabel);
    if (!named.Problem.empty())
        return Refuse(context, named.Problem);

    // Taken before the move, so that WhatMoved can afterwards see which folders left this folder.
    const std::string source = CategoryFolder(state, from.Number);
    json.Key("from");
    WriteCategoryJson(json, state, from.Number);
    json.Key("to");
    WriteCategoryJson(json, state, to.Number);

    SelectFolders(state, 0, named.Folders);
    // Presses the left pane's transfer button as a user would. Any question it asks goes through
    // context.Ui, which records whether it was declined.
    TrfBtnClick(state, 0);

    // The result is judged from the disk after the click rather than from anything the click
    // returns.
    const Moves moves = WhatMoved(state, source, named.Folders);
    WriteMoves(json, moves);
    CommandOutcome outcome;
    outcome.ExitCode = MovesExitCode(context, moves);
    if (!moves.Moved.empty())
        outcome.Text = Count(moves.Moved.size()) + " moved from \"" +
                       CategoryName(state, from.Number) + "\" to \"" +
                       CategoryName(state, to.Number) + "\".\n";
    return outcome;
}

CommandOutcome Trash(CommandContext& context, const CliOptions& options, JsonWriter& json) {
    AppState& state = context.State;
    // Argument 0 is the category, and the remaining arguments are the folder names. at() throws if
    // there are no arguments.
    const CategoryLookup category = FindCategory(state, options.Arguments.at(0));
    if (category.Number == 0)
        return Refuse(context, category.Problem);
    SelectCategory(state, 0, category.Number);
    // Clicks the left list as a user would before pressing the trash button.
    PlanesLstClick(state, 0);
    const std::vector<std::string> given(options.Arguments.begin() + 1, options.Arguments.end());
    const NamedFolders named =
        FindFolders(ListedFolders(state, 0), given,
                    "the category \"" + CategoryName(state, category.Number) + "\"");
    if (!named.Problem.empty())
        return Refuse(context, named.Problem);

    const std::string source = CategoryFolder(state, category.Number);
    json.Key("from");
    WriteCategoryJson(json, state, category.Number);

    // The lines that reach the trash dialog are the named aircraft that may go: tick them all.
    SelectFolders(state, 0, named.Folders);
    // Every line the dialog shows is ticked. A named aircraft the dialog leaves out is never sent
    // and is reported as stayed.
    context.Ui.SetTrashTicks([](const TrashDialogModel&, int) { return true; });
    SendToTrash(state);

    const Moves moves = WhatMoved(state, source, named.Folders);
    WriteMoves(json, moves);
    CommandOutcome outcome;
    outcome.ExitCode = MovesExitCode(context, moves);
    if (!moves.Moved.empty())
        outcome.Text = Count(moves.Moved.size()) + " sent to the trash from \"" +
                       CategoryName(state, category.Number) + "\".\n";
    return outcome;
}

CommandOutcome Untrash(CommandContext& context, const CliOptions& options, JsonWriter& json) {
    AppState& state = context.State;
    const CategoryLookup to = FindCategory(state, *options.To);
    if (to.Number == 0)
        return Refuse(context, to.Problem);
    // Restored aircraft go to the category selected in the list clicked last.
    SelectCategory(state, 0, to.Number);
    json.Key("to");
    WriteCategoryJson(json, state, to.Number);

    const std::string trash = TrashFolder(state);
    const std::vector<std::string> inTrash = SubFolderNames(state, trash);
    // With nothing listable in the trash, RestoreFromTrash still runs so the window can say why.
    // The command then ends refused with empty moved and stayed arrays.
    if (inTrash.empty()) {
        // A missing, empty or unreadable trash: the window says which.
        RestoreFromTrash(state);
        WriteMoves(json, {});
        return {kExitRefused, {}, {}};
    }
    const NamedFolders named = FindFolders(inTrash, options.Arguments, "the aircraft trash");
    if (!named.Problem.empty())
        return Refuse(context, named.Problem);

    // Maps each dialog line through ItemData to TrashAircraft and ticks only the lines whose
    // folder was named. The references it captures outlive the RestoreFromTrash call below.
    context.Ui.SetTrashTicks([&state, &named](const TrashDialogModel& dialog, int line) {
        const auto n = static_cast<std::size_t>(dialog.TrashLst.ItemData(line));
        const std::string folder = FolderName(MovePath(state.TrashAircraft.at(n)));
        return std::find(named.Folders.begin(), named.Folders.end(), folder) != named.Folders.end();
    });
    RestoreFromTrash(state);

    // Here moved means gone from the trash folder.
    const Moves moves = WhatMoved(state, trash, named.Folders);
    WriteMoves(json, moves);
    CommandOutcome outcome;
    outcome.ExitCode = MovesExitCode(context, moves);
    if (!moves.Moved.empty())
        outcome.Text = Count(moves.Moved.size()) + " restored to \"" +
                       CategoryName(state, to.Number) + "\".\n";
    return outcome;
}

CommandOutcome EmptyTrash(CommandContext& context, const CliOptions&, JsonWriter& json) {
    AppState& state = context.State;
    const std::string trash = TrashFolder(state);
    // Listed before the click, so the deleted count can be taken as a difference.
    const std::vector<std::string> before = SubFolderNames(state, trash);

    EmptyCmdClick(state);

    // The trash folder itself gone is the only outcome that counts as done.
    const bool gone = !state.Fso.FolderExists(trash);
    const std::vector<std::string> left =
        gone ? std::vector<std::string>{} : SubFolderNames(state, trash);
    // The count is clamped at zero in case more folders are left than were there before. For
    // example, 5 before and 2 left reports 3.
    json.Key("deleted").Number(
        static_cast<long long>(before.size() - std::min(before.size(), left.size())));
    WriteNames(json, "left", left);
    CommandOutcome outcome;
    if (context.Ui.DeclinedQuestion()) {
        outcome.ExitCode = kExitRefused;
    } else if (gone) {
        outcome.ExitCode = kExitDone;
        outcome.Text = "The aircraft trash is empty.\n";
    } else {
        // An unchanged list of names means nothing was deleted, so the command is refused. Any
        // difference counts as partly done.
        outcome.ExitCode = left == before ? kExitRefused : kExitPartly;
    }
    return outcome;
}

CommandOutcome RestoreAll(CommandContext& context, const CliOptions& options, JsonWriter& json) {
    AppState& state = context.State;
    // Every category folder and the aircraft folders in it, as the command will find them.
    std::vector<std::string> categoryFolders;
    std::size_t before = 0;
    // Only subfolders of FsPath that pass IsCategoryFolderName are recorded, and `before` sums
    // their aircraft subfolders.
    for (const std::string& name : SubFolderNames(state, state.FsPath)) {
        if (!IsCategoryFolderName(name))
            continue;
        categoryFolders.push_back(name);
        before += SubFolderNames(state, state.FsPath + name).size();
    }
    // A snapshot to tell, when no aircraft moved, whether the catalog changed all the same.
    const std::string catalogBefore = CatalogBytes(state);

    // Option 1 also deletes the categories, and option 0 only moves their aircraft.
    AFBtnClick(state, options.DeleteCategories ? 1 : 0);

    std::vector<std::string> stayed;
    bool foldersLeft = false;
    // A category folder that no longer exists is skipped. Each remaining one reports its aircraft
    // as "category folder" + kSep + "aircraft folder".
    for (const std::string& name : categoryFolders) {
        if (!state.Fso.FolderExists(state.FsPath + name))
            continue;
        foldersLeft = true;
        for (const std::string& aircraft : SubFolderNames(state, state.FsPath + name))
            stayed.push_back(name + kSep + aircraft);
    }
    // Clamped so that more folders left than counted before cannot wrap the unsigned difference.
    const std::size_t moved = before - std::min(before, stayed.size());
    bool categoriesGone = true;
    if (options.DeleteCategories) {
        auto records = ReadCatalog(state);
        // Categories count as deleted only when no recorded category folder remains and the
        // catalog reads back as a single record trimmed to kFirstCategoryName. Without the option,
        // categoriesGone stays true, so success rests on stayed alone.
        categoriesGone = !foldersLeft && records && records->size() == 1 &&
                         TrimRight(records->front().Name) == kFirstCategoryName;
    }
    json.Key("moved").Number(static_cast<long long>(moved));
    WriteNames(json, "stayed", stayed);
    json.Key("categories_deleted").Bool(options.DeleteCategories && categoriesGone);

    CommandOutcome outcome;
    if (context.Ui.DeclinedQuestion()) {
        outcome.ExitCode = kExitRefused;
    } else if (stayed.empty() && categoriesGone) {
        outcome.ExitCode = kExitDone;
        outcome.Text = "Every aircraft is in the AIRCRAFT folder (" + Count(moved) + " moved)" +
                       (options.DeleteCategories ? "; the categories were deleted.\n" : ".\n");
    } else if (moved == 0 && CatalogBytes(state) == catalogBefore) {
        outcome.ExitCode = kExitRefused;
    } else {
        outcome.ExitCode = kExitPartly;
    }
    return outcome;
}

} // namespace korvane::cli
