// activate, create, rename and delete: the window's four category buttons.

#include "ActivationJournal.h"
#include "AircraftLists.h"
#include "AppState.h"
#include "Catalog.h"
#include "CategoryCommands.h"
#include "CategoryLookup.h"
#include "CliUserInterface.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "FileSystem.h"
#include "JsonWriter.h"
#include "Text.h"

#include <optional>
#include <vector>

namespace korvane::cli {

namespace {

// Category commands act on the category selected in the pane clicked last; the right pane, as
// after start-up.
constexpr int kCommandPane = 1;

// The catalog as the disk holds it after a command.
std::vector<CategoryRecord> RecordsOnDisk(AppState& state) {
    // An unreadable catalog becomes an empty list. RecordOf then finds nothing, and the command
    // reports that it did not succeed.
    auto records = ReadCatalog(state);
    return records ? *records : std::vector<CategoryRecord>{};
}

const CategoryRecord* RecordOf(const std::vector<CategoryRecord>& records, int n) {
    // n is 1-based. 0, a negative value or a value past the end gives null.
    if (n < 1 || n > static_cast<int>(records.size()))
        return nullptr;
    return &records[static_cast<std::size_t>(n - 1)];
}

// A category other than `except` that the lists would show under the name a user typed.
std::optional<int> SameName(const AppState& state, const std::string& typed, int except) {
    // The typed name is cut to kNameWidth characters and right-trimmed, as the catalog stores it.
    // It is then compared without case, skipping records whose Deleted flag is set. A name longer
    // than kNameWidth thus clashes with a category equal to its first kNameWidth characters.
    const std::string stored = TrimRight(LeftChars(typed, kNameWidth));
    for (int n = 1; n <= state.Categories.Count(); ++n)
        if (n != except && state.Categories(n).Deleted == 0 &&
            EqualsNoCase(TrimRight(state.Categories(n).Name), stored))
            return n;
    return std::nullopt;
}

// Exit code of a command that did not reach its goal: nothing changed, or something did.
int NotDone(CommandContext& context, const std::string& catalogBefore) {
    // Comparing the catalog's bytes before and after tells a clean refusal from a change left half
    // done.
    if (context.Ui.DeclinedQuestion() || CatalogBytes(context.State) == catalogBefore)
        return kExitRefused;
    return kExitPartly;
}

} // namespace

CommandOutcome Activate(CommandContext& context, const CliOptions& options, JsonWriter& json) {
    AppState& state = context.State;
    const CategoryLookup category = FindCategory(state, options.Arguments.at(0));
    if (category.Number == 0)
        return Refuse(context, category.Problem);
    const int n = category.Number;
    const std::string name = CategoryName(state, n);

    SelectCategory(state, kCommandPane, n);
    // Selects n in the right pane, where category commands act, and presses the set-FS-active
    // button.
    CatCmdClick(state, kSetFsActiveCategory);

    const auto records = RecordsOnDisk(state);
    const CategoryRecord* record = RecordOf(records, n);
    // A journal still on disk means the exchange stopped part-way.
    const bool journalLeft = state.Fso.FileExists(ActivationJournalPath(state));
    CommandOutcome outcome;
    // Done only when the catalog on disk marks n active and no journal remains.
    if (record != nullptr && record->Active != 0 && !journalLeft) {
        outcome.ExitCode = kExitDone;
        outcome.Text = "\"" + name + "\" is FS active.\n";
    } else {
        // A failed exchange puts every folder back; only a journal left behind says otherwise.
        outcome.ExitCode = journalLeft ? kExitPartly : kExitRefused;
    }
    json.Key("category");
    WriteCategoryJson(json, state, n);
    return outcome;
}

CommandOutcome Create(CommandContext& context, const CliOptions& options, JsonWriter& json) {
    AppState& state = context.State;
    const std::string& name = options.Arguments.at(0);
    // The create button is disabled when the lists are full, so the command refuses here instead
    // of clicking a disabled button.
    if (!state.Controls.CatCmd[kCreateCategory].Enabled)
        return Refuse(context, "Korvane lists at most " + std::to_string(kMaxListedCategories) +
                                   " categories; delete one before creating another.");
    // Checked before anything is clicked, so a duplicate name is refused with nothing changed.
    if (auto same = SameName(state, name, 0))
        return Refuse(context, "a category named \"" + CategoryName(state, *same) +
                                   "\" exists already (folder " +
                                   CategoryFolderOwnName(state, *same) + ").");
    const std::string before = CatalogBytes(state);

    // Queues the name as the answer to the prompt that the create click shows.
    context.Ui.SetCategoryNameAnswer(name);
    CatCmdClick(state, kCreateCategory);

    // The new category is the one of that name whose folder is there now.
    CommandOutcome outcome;
    std::optional<int> made = SameName(state, name, 0);
    // A record of that name whose folder is absent does not count as created.
    if (made && !state.Fso.FolderExists(state.FsPath + CategoryFolderName(*made)))
        made.reset();
    if (made) {
        outcome.ExitCode = kExitDone;
        outcome.Text = "\"" + CategoryName(state, *made) + "\" created (" +
                       CategoryFolderOwnName(state, *made) + ").\n";
        json.Key("category");
        WriteCategoryJson(json, state, *made);
    } else {
        outcome.ExitCode = NotDone(context, before);
        json.Key("category").Null();
    }
    return outcome;
}

CommandOutcome Rename(CommandContext& context, const CliOptions& options, JsonWriter& json) {
    AppState& state = context.State;
    const CategoryLookup category = FindCategory(state, options.Arguments.at(0));
    if (category.Number == 0)
        return Refuse(context, category.Problem);
    const int n = category.Number;
    const std::string& newName = options.Arguments.at(1);
    if (auto same = SameName(state, newName, n))
        return Refuse(context, "a category named \"" + CategoryName(state, *same) +
                                   "\" exists already (folder " +
                                   CategoryFolderOwnName(state, *same) + ").");
    const std::string oldName = CategoryName(state, n);
    const std::string before = CatalogBytes(state);

    context.Ui.SetCategoryNameAnswer(newName);
    SelectCategory(state, kCommandPane, n);
    CatCmdClick(state, kRenameCategory);

    const auto records = RecordsOnDisk(state);
    const CategoryRecord* record = RecordOf(records, n);
    // Built the same way the name is stored: fixed to kNameWidth, then right-trimmed. Success
    // needs both the record's name and a file of that name plus ".QOR" in the category's folder.
    const std::string stored = TrimRight(FixedWidth(newName, kNameWidth));
    CommandOutcome outcome;
    if (record != nullptr && TrimRight(record->Name) == stored &&
        state.Fso.FileExists(CategoryFolder(state, n) + kSep + stored + ".QOR")) {
        outcome.ExitCode = kExitDone;
        outcome.Text = "\"" + oldName + "\" renamed to \"" + stored + "\".\n";
    } else {
        outcome.ExitCode = NotDone(context, before);
    }
    json.Key("category");
    WriteCategoryJson(json, state, n);
    return outcome;
}

CommandOutcome Delete(CommandContext& context, const CliOptions& options, JsonWriter& json) {
    AppState& state = context.State;
    const CategoryLookup category = FindCategory(state, options.Arguments.at(0));
    if (category.Number == 0)
        return Refuse(context, category.Problem);
    const int n = category.Number;
    const std::string name = CategoryName(state, n);
    // The path is computed before the delete and checked afterwards.
    const std::string folder = state.FsPath + CategoryFolderName(n);
    const std::string before = CatalogBytes(state);
    json.Key("category");
    WriteCategoryJson(json, state, n);

    SelectCategory(state, kCommandPane, n);
    CatCmdClick(state, kDeleteCategory);

    const auto records = RecordsOnDisk(state);
    const CategoryRecord* record = RecordOf(records, n);
    // Only the record as read back from disk counts, not the in-memory list.
    const bool deleted = record != nullptr && record->Deleted != 0;
    CommandOutcome outcome;
    if (deleted && !state.Fso.FolderExists(folder)) {
        outcome.ExitCode = kExitDone;
        outcome.Text = "\"" + name + "\" deleted.\n";
    } else if (deleted) {
        // The record is free but some of the folder stayed (the message says what).
        outcome.ExitCode = kExitPartly;
    } else {
        outcome.ExitCode = NotDone(context, before);
    }
    json.Key("deleted").Bool(deleted);
    return outcome;
}

} // namespace korvane::cli
