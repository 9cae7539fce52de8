// categories and aircraft: what the panes of the window show.

#include "AircraftLists.h"
#include "AircraftMove.h"
#include "AppState.h"
#include "CategoryLookup.h"
#include "CliUserInterface.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "JsonWriter.h"
#include "Text.h"

namespace korvane::cli {

namespace {

// Pane 0 lists the category's aircraft, as a click on its line does. False when the listing was
// told to be incomplete (a missing or unreadable folder: the message says which).
bool ListInPane(CommandContext& context, int n) {
    // Success is judged by whether SelectCategory added any message, so any message raised during
    // the listing counts as a failed listing.
    const std::size_t before = context.Ui.Messages().size();
    SelectCategory(context.State, 0, n);
    return context.Ui.Messages().size() == before;
}

} // namespace

CommandOutcome ListCategories(CommandContext& context, const CliOptions&, JsonWriter& json) {
    AppState& state = context.State;
    CommandOutcome outcome;
    json.Key("fs_path").String(state.FsPath);
    json.Key("categories").BeginArray();
    // In the order of the window's list; the list is refilled by nothing below.
    const ListModel& list = state.Controls.CatLst[0];
    std::vector<int> numbers;
    for (int line = 0; line < list.ListCount(); ++line)
        numbers.push_back(list.ItemData(line));
    // Each category is listed in pane 0 in turn, and its count is read from that pane right
    // afterwards. Pane 0 ends up showing the last category.
    for (int n : numbers) {
        const bool listed = ListInPane(context, n);
        const int count = state.Controls.PlanesLst[0].ListCount();
        json.BeginObject();
        WriteCategoryMembers(json, state, n);
        json.Key("aircraft");
        // When the listing failed, null is written so that an unknown count is not mistaken for
        // zero aircraft.
        if (listed)
            json.Number(count);
        else
            json.Null();
        json.EndObject();
        // The text form is one tab-separated line per category, with "?" for a count that could
        // not be known.
        outcome.Text += CategoryName(state, n) + "\t" + CategoryFolderOwnName(state, n) + "\t" +
                        (listed ? std::to_string(count) : std::string("?")) +
                        (state.Categories(n).Active != 0 ? "\tFS active" : "") + "\n";
    }
    json.EndArray();
    return outcome;
}

CommandOutcome ListAircraft(CommandContext& context, const CliOptions& options, JsonWriter& json) {
    AppState& state = context.State;
    // A Number of 0 means the argument matched no category, and Problem holds the reason given
    // back by Refuse.
    const CategoryLookup category = FindCategory(state, options.Arguments.at(0));
    if (category.Number == 0)
        return Refuse(context, category.Problem);
    const bool listed = ListInPane(context, category.Number);

    CommandOutcome outcome;
    // A failed listing is still written out, with whatever lines pane 0 holds, but the exit code
    // reports a refusal.
    outcome.ExitCode = listed ? kExitDone : kExitRefused;
    json.Key("category");
    WriteCategoryJson(json, state, category.Number);
    json.Key("aircraft").BeginArray();
    const ListModel& planes = state.Controls.PlanesLst[0];
    for (int line = 0; line < planes.ListCount(); ++line) {
        // Each line's ItemData is its index into PaneAircraft[0], and at() throws if that index is
        // out of range.
        const AircraftEntry& entry =
            state.PaneAircraft[0].at(static_cast<std::size_t>(planes.ItemData(line)));
        const std::string folder = FolderName(MovePath(entry));
        json.BeginObject()
            .Key("line")
            .String(planes.Text(line))
            .Key("title")
            .String(TrimRight(entry.Title))
            .Key("folder")
            .String(folder)
            .Key("path")
            .String(MovePath(entry))
            .Key("default")
            .Bool(entry.IsDefault != 0)
            .EndObject();
        outcome.Text += planes.Text(line) + "\t" + folder + "\n";
    }
    json.EndArray();
    return outcome;
}

} // namespace korvane::cli
