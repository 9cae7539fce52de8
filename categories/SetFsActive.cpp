#include "SetFsActive.h"

#include "ActivationJournal.h"
#include "AircraftLists.h"
#include "AppState.h"
#include "Catalog.h"
#include "CommandMessages.h"
#include "FileSystem.h"
#include "Fs2000Guard.h"
#include "Text.h"
#include "UserInterface.h"

#include <optional>
#include <utility>
#include <vector>

namespace korvane {

namespace {

// The name of the default aircraft's folder, when it was found in AIRCRAFT at start-up.
std::string DefaultAircraftFolderName(const AppState& state) {
    std::string path = state.DefaultAircraft.FullPath;
    while (!path.empty() && path.back() == kSep)
        path.pop_back();
    const auto cut = path.rfind(kSep);
    if (path.empty() || cut == std::string::npos)
        return {};
    const std::string parent = path.substr(0, cut);
    if (!EqualsNoCase(parent, state.FsPath + kAircraftFolder))
        return {};
    return path.substr(cut + 1);
}

std::string Name(const AppState& state, int n) {
    return TrimRight(state.Categories(n).Name);
}

// The category FS active now: the first record marked active that is in use.
int ActiveCategory(const AppState& state) {
    for (int o = 1; o <= state.Categories.Count(); ++o)
        if (state.Categories(o).Active != 0 && state.Categories(o).Deleted == 0)
            return o;
    return 0;
}

PlannedActivation Refusal(std::string problem) {
    PlannedActivation refused;
    refused.Problem = std::move(problem);
    return refused;
}

std::string Refused(const std::string& why) {
    return std::string(kCrLf) + why + kCrLf + kCrLf + "Nothing was moved.";
}

// The refusal when a file or a folder of the FS2000 folder takes name, which the exchange
// needs for purpose; empty when the name is free. The moves find names without regard to case,
// as these questions do, so "TMP1" takes "tmp1" too; the message names the entry as it is
// spelled on disk.
std::string NameTaken(FileSystem& fso, const std::string& fs, const std::string& name,
                      const std::string& purpose) {
    const std::string path = fs + name;
    const bool folder = fso.FolderExists(path);
    if (!folder && !fso.FileExists(path))
        return {};
    return Refused("The FS2000 folder already holds the " +
                   std::string(folder ? "folder" : "file") + kCrLf + fso.Resolve(path) + kCrLf +
                   purpose + " Please move or rename it, then try again.");
}

// What the catalog read back from the disk says is FS active, in words.
std::string CatalogShows(AppState& state) {
    auto records = ReadCatalog(state);
    if (!records)
        return "The catalog cannot be read back: " + records.error().Describe();
    std::vector<std::string> active;
    for (const CategoryRecord& record : *records)
        if (record.Active != 0 && record.Deleted == 0)
            active.push_back("\"" + TrimRight(record.Name) + "\"");
    if (active.empty())
        return "The catalog, read back, marks no category FS active.";
    std::string names = active.front();
    for (std::size_t i = 1; i < active.size(); ++i)
        names += " and " + active[i];
    return "The catalog, read back, marks " + names + " FS active.";
}

// Whether the catalog on disk holds these two records under their numbers.
bool CatalogHolds(AppState& state, int o, const CategoryRecord& a, int n, const CategoryRecord& b) {
    auto records = ReadCatalog(state);
    if (!records)
        return false;
    auto same = [&](int number, const CategoryRecord& want) {
        if (number < 1 || number > static_cast<int>(records->size()))
            return false;
        const CategoryRecord& got = (*records)[static_cast<std::size_t>(number - 1)];
        return TrimRight(got.Name) == TrimRight(want.Name) && got.Active == want.Active &&
               got.Deleted == want.Deleted;
    };
    return same(o, a) && same(n, b);
}

// After a failed step: both catalog records as they were (whenever a catalog write was tried,
// since a write that reported failure may have landed), the folders back as the disk shows them
// (a move that reported failure may have been made), and then what the disk shows, read back.
// The journal goes only when the disk is back as before; otherwise the next start finishes it.
std::string PutBack(AppState& state, const ActivationPlan& plan, std::size_t made,
                    const std::optional<std::pair<CategoryRecord, CategoryRecord>>& records) {
    std::optional<FsError> trouble;
    auto note = [&](const FsStatus& step) {
        if (!step && !trouble)
            trouble = step.error();
    };
    if (records) {
        note(WriteCategory(state, plan.From, records->first));
        note(WriteCategory(state, plan.To, records->second));
    }
    if (auto onDisk = MovesDoneOnDisk(state.Fso, plan))
        made = *onDisk;
    note(UndoMoves(state.Fso, plan, made));

    const std::string fromName = Name(state, plan.From);
    const std::string toName = Name(state, plan.To);
    const auto onDisk = MovesDoneOnDisk(state.Fso, plan);
    const bool foldersBack = onDisk && *onDisk == 0;
    CategoryRecord wasFrom = state.Categories(plan.From);
    CategoryRecord wasTo = state.Categories(plan.To);
    const bool catalogBack = CatalogHolds(state, plan.From, wasFrom, plan.To, wasTo);
    if (foldersBack && catalogBack) {
        std::string outcome = "Every folder was put back where it was, and the catalog, read "
                              "back, shows \"" +
                              fromName + "\" FS active as before.";
        const std::string journal = ActivationJournalPath(state);
        if (auto removed = state.Fso.DeleteFile(journal); !removed && state.Fso.FileExists(journal))
            outcome += std::string(kCrLf) + removed.error().Describe();
        return outcome;
    }
    std::string outcome = "Korvane could not put everything back";
    outcome += trouble ? ": " + trouble->Describe() : ".";
    return outcome + kCrLf + kCrLf + "The disk now shows:" + kCrLf +
           WhereFoldersAre(state.Fso, plan, fromName, toName) + kCrLf + CatalogShows(state) +
           kCrLf + kCrLf + "Korvane will set this in order at its next start.";
}

} // namespace

PlannedActivation PlanFsActivation(AppState& state, int n) {
    FileSystem& fso = state.Fso;
    const std::string& fs = state.FsPath;
    const int o = ActiveCategory(state);
    if (o == 0)
        return Refusal(
            Refused("No category is marked FS active in the catalog, so Korvane does not "
                    "know which category the AIRCRAFT folder holds."));
    if (fso.FileExists(ActivationJournalPath(state)))
        return Refusal(
            Refused("An earlier change of the FS active category was not finished. Please "
                    "close Korvane and start it again, so that it can finish it."));

    const std::string aircraft = fs + kAircraftFolder;
    const std::string incoming = fs + CategoryFolderName(n);
    if (!fso.FolderExists(aircraft))
        return Refusal(
            Refused("The FS2000 folder holds no AIRCRAFT folder:" + std::string(kCrLf) + aircraft));
    if (!fso.FolderExists(incoming))
        return Refusal(Refused("The folder of the category \"" + Name(state, n) +
                               "\" is missing:" + kCrLf + incoming));
    if (std::string taken = NameTaken(fso, fs, kParkingFolder,
                                      "Korvane needs that name while it exchanges the folders.");
        !taken.empty())
        return Refusal(std::move(taken));
    if (std::string taken = NameTaken(fso, fs, CategoryFolderName(o),
                                      "The aircraft of \"" + Name(state, o) + "\" must go there.");
        !taken.empty())
        return Refusal(std::move(taken));

    // FS2000's own folders stay in AIRCRAFT, so they travel into the incoming folder first;
    // a folder that is not there is simply not moved.
    std::string defaultFolder = DefaultAircraftFolderName(state);
    if (!defaultFolder.empty() && !fso.FolderExists(aircraft + kSep + defaultFolder))
        defaultFolder.clear();
    const bool withConverter = fso.FolderExists(aircraft + kSep + kConverterFolder);
    // The incoming category may hold ten thousand aircraft: it is listed once for both names,
    // rather than searched for each name that is (as it should be) not there.
    auto incomingNames = fso.OpenIntake(incoming);
    if (!incomingNames)
        return Refusal(
            Refused("The folder of the category \"" + Name(state, n) +
                    "\" could not be looked through: " + incomingNames.error().Describe()));
    for (const std::string& own :
         {defaultFolder, std::string(withConverter ? kConverterFolder : "")}) {
        const auto there = own.empty() ? std::nullopt : (*incomingNames)->Find(own);
        if (there && there->IsFolder)
            return Refusal(
                Refused("The folder of the category \"" + Name(state, n) +
                        "\" already holds a folder named " + own +
                        ", like the one of FS2000 that must stay in AIRCRAFT. Please rename "
                        "or move it, then try again." +
                        kCrLf + incoming + kSep + own));
    }
    return {
        MakeActivationPlan(fs, o, n, defaultFolder, withConverter), {}, std::move(*incomingNames)};
}

std::optional<int> SetFsActive(AppState& state, int n, int p) {
    if (state.Categories(n).Active != 0)
        return std::nullopt;
    PlannedActivation planned = PlanFsActivation(state, n);
    if (!planned.Plan) {
        state.Ui.ShowMessage(CarefulTitle(), planned.Problem, kIconWarning, kButtonsOk);
        return std::nullopt;
    }
    if (RefuseWhileFs2000Runs(state))
        return std::nullopt;
    const ActivationPlan& plan = *planned.Plan;
    const int o = plan.From;
    const std::string what = "The category \"" + Name(state, n) + "\" could not be made FS active.";
    const std::string journal = ActivationJournalPath(state);

    if (auto noted = state.Fso.WriteFile(journal, EncodeActivationJournal(plan)); !noted) {
        // A write that reported failure may have landed all the same; a journal left behind
        // would make the next start look for an exchange that never began.
        std::string outcome = "Nothing was moved.";
        if (state.Fso.FileExists(journal) && !state.Fso.DeleteFile(journal))
            outcome += std::string(kCrLf) + "The note " + journal +
                       " stays; Korvane will find nothing to do with it at its next start.";
        ReportFailure(state, FailurePrompt(what, noted.error(), outcome));
        return std::nullopt;
    }

    const CategoryRecord wasFrom = state.Categories(o);
    const CategoryRecord wasTo = state.Categories(n);
    CategoryRecord from = wasFrom;
    CategoryRecord to = wasTo;
    from.Active = kFalse;
    to.Active = kTrue;

    std::size_t made = 0;
    FsStatus status = MakeMoves(state.Fso, plan, made, planned.Incoming.get());
    bool catalogTouched = false;
    if (status) {
        catalogTouched = true;
        status = WriteCategory(state, o, from);
    }
    if (status)
        status = WriteCategory(state, n, to);

    if (!status) {
        const std::string outcome =
            PutBack(state, plan, made,
                    catalogTouched ? std::optional{std::pair{wasFrom, wasTo}} : std::nullopt);
        ReportFailure(state, FailurePrompt(what, status.error(), outcome));
        return p;
    }

    state.Categories(o) = from;
    state.Categories(n) = to;
    // A removal that reported failure may have happened: only a journal still there is told.
    if (auto removed = state.Fso.DeleteFile(journal); !removed && state.Fso.FileExists(journal))
        ReportFailure(state,
                      FailurePrompt("The category \"" + Name(state, n) +
                                        "\" is now FS active, but the note kept during the "
                                        "exchange could not be removed.",
                                    removed.error(), "Korvane will remove it at its next start."));
    return p;
}

} // namespace korvane
