#include "AircraftLists.h"

#include "Fs2000Files.h"
#include "Text.h"
#include "UserInterface.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace korvane {

namespace {

constexpr const char* kListingWhat = "Listing the aircraft";
// How often a long listing tells its progress, in folders.
constexpr long kProgressStep = 512;

// Whether a subfolder holds an aircraft file, and its title: what start-up's search of the
// default aircraft read of it, or read now into scratch. What a listing reads itself is not
// kept: the only later listing of the same folder in the same moment is the other pane's, which
// takes this pane's lines as they are.
const AircraftFileScan& ScanFolder(AppState& state, const FolderEntry& folder,
                                   AircraftFileScan& scratch) {
    if (const AircraftFileScan* known = state.Titles.Find(folder.Path))
        return *known;
    scratch = ScanAircraftFile(state.Fso, folder, true, false);
    return scratch;
}

// The aircraft list line of a title (without trailing spaces) into line.
void BuildAircraftLine(std::string& line, std::string_view title, bool isDefault) {
    line.clear();
    if (!isDefault) {
        line.append(title);
        return;
    }
    line.append(kMiddleDot).append(" ").append(title).append(" ").append(kMiddleDot);
    line.append("(DEFAULT)");
    for (int i = 0; i < 10; ++i)
        line.append(kMiddleDot);
}

} // namespace

std::string CategoryFolderName(int n) {
    return std::string("QOR") + TwoDigits(n);
}

std::string CategoryFolder(const AppState& state, int n) {
    bool active = state.Categories.Has(n) && state.Categories(n).Active != 0;
    return state.FsPath + (active ? std::string(kAircraftFolder) : CategoryFolderName(n));
}

std::string AircraftLine(const AircraftEntry& entry) {
    std::string line;
    BuildAircraftLine(line, TrimRightView(entry.Title), entry.IsDefault != 0);
    return line;
}

std::string PanePrompt(const CategoryRecord& record, int count) {
    std::string prompt = TrimRight(record.Name);
    if (record.Active != 0)
        prompt += " (FS active)";
    return prompt + kCrLf + std::to_string(count) + " aircraft";
}

FsStatus CreateCategoryFolder(AppState& state, int n) {
    return state.Fso.CreateFolder(state.FsPath + CategoryFolderName(n));
}

FsResult<bool> FolderIsEmpty(AppState& state, const std::string& path) {
    auto subFolders = state.Fso.SubFolders(path);
    if (!subFolders)
        return subFolders.error();
    return subFolders->empty();
}

FsStatus RemoveFolder(AppState& state, const std::string& path) {
    return state.Fso.DeleteFolder(path);
}

FsStatus MoveFolderTo(AppState& state, const std::string& source, const std::string& destination) {
    FsStatus moved = state.Fso.MoveFolder(source, destination);
    if (moved)
        return moved;
    // The rename may have happened and the error come after it; the disk says which. A folder
    // reported as stayed that had in fact moved would send the user looking in the wrong place.
    std::string target = destination;
    if (!target.empty() && target.back() == kSep) {
        const auto cut = source.find_last_of(kSep);
        target += cut == std::string::npos ? source : source.substr(cut + 1);
    }
    if (!state.Fso.FolderExists(source) && state.Fso.FolderExists(target))
        return {};
    return moved;
}

FsStatus MoveInto(AppState& state, FolderIntake& intake, const std::string& source) {
    FsStatus moved = intake.MoveIn(source);
    if (moved)
        return moved;
    // As for MoveFolderTo: only the disk tells whether a move that reported failure happened.
    const auto cut = source.find_last_of(kSep);
    const std::string target =
        intake.Folder() + kSep + (cut == std::string::npos ? source : source.substr(cut + 1));
    if (!state.Fso.FolderExists(source) && state.Fso.FolderExists(target))
        return {};
    return moved;
}

void CatLstClick(AppState& state, int pane) {
    state.CatPane = static_cast<std::int16_t>(pane);
    const ListModel& list = state.Controls.CatLst.at(static_cast<std::size_t>(pane));
    int line = list.ListIndex();
    if (line < 0)
        return;
    int n = list.ItemData(line);
    ShowCategoryAircraft(state, pane);
    if (!state.Categories.Has(n))
        return;
    state.MsgText = PanePrompt(
        state.Categories(n), state.Controls.PlanesLst[static_cast<std::size_t>(pane)].ListCount());
    state.Controls.PrmLbl[static_cast<std::size_t>(pane)].SetCaption(state.MsgText);
}

void PlanesLstClick(AppState& state, int pane) {
    state.PlanesPane = static_cast<std::int16_t>(pane);
}

void ShowCategoryAircraft(AppState& state, int pane) {
    const ListModel& catList = state.Controls.CatLst.at(static_cast<std::size_t>(pane));
    ListModel& planes = state.Controls.PlanesLst.at(static_cast<std::size_t>(pane));
    int line = catList.ListIndex();
    int n = line < 0 ? 0 : catList.ItemData(line);
    planes.Clear();
    if (!state.Categories.Has(n)) {
        UpdateTransferButtons(state);
        return;
    }
    std::string folder = CategoryFolder(state, n);
    if (auto listed = FillAircraftList(state, folder + kSep, pane); !listed) {
        const std::string name = TrimRight(state.Categories(n).Name);
        std::string prompt;
        if (!state.Fso.FolderExists(folder))
            prompt = std::string(kCrLf) + "The folder of the category \"" + name +
                     "\" is missing:" + kCrLf + kCrLf + folder + kCrLf + kCrLf +
                     "It was moved or deleted outside Korvane. Its aircraft cannot be listed.";
        else
            prompt = std::string(kCrLf) + "The aircraft of the category \"" + name +
                     "\" cannot be listed." + kCrLf + kCrLf + listed.error().Describe();
        state.Ui.ShowMessage(std::string(kAppTitle) + " - Carefull !", prompt, kIconWarning,
                             kButtonsOk);
    }
}

FsStatus FillAircraftList(AppState& state, const std::string& folder, int pane) {
    auto p = static_cast<std::size_t>(pane);
    ListModel& planes = state.Controls.PlanesLst.at(p);
    FsStatus status;
    // The other pane was filled from the same folder a moment ago, with nothing changed on disk
    // since (remembering is on only for such a moment): its lines and entries are this pane's.
    if (const int twin = state.Titles.PaneFilledFrom(folder); twin >= 0 && twin != pane) {
        {
            ListModel::UpdateGuard batch(planes);
            planes.CopyLinesFrom(state.Controls.PlanesLst.at(static_cast<std::size_t>(twin)));
            state.PaneAircraft[p] = state.PaneAircraft.at(static_cast<std::size_t>(twin));
        }
        state.Titles.NoteFilled(pane, folder);
        if (planes.ListCount() > 0)
            planes.SetListIndex(0);
        UpdateTransferButtons(state);
        return status;
    }
    {
        ListModel::UpdateGuard batch(planes);
        planes.Clear();
        // Remembered from earlier in the same start-up, or listed now.
        const std::vector<FolderEntry>* subFolders = state.Titles.FindListing(folder);
        std::optional<FsResult<std::vector<FolderEntry>>> listed;
        if (subFolders == nullptr) {
            listed = state.Fso.SubFolders(folder);
            if (*listed) {
                subFolders = state.Titles.KeepsTitles()
                                 ? state.Titles.RememberListing(folder, std::move(listed->value()))
                                 : &listed->value();
            }
        }
        if (subFolders != nullptr) {
            auto count = static_cast<std::int32_t>(subFolders->size());
            planes.Reserve(subFolders->size());
            state.MaxListCount = std::max(state.MaxListCount, count);
            // Only this pane's row is written, and the other rows are only read at positions
            // their own listings wrote: each row grows when its pane is listed.
            auto& row = state.PaneAircraft[p];
            if (row.size() < static_cast<std::size_t>(state.MaxListCount) + 1)
                row.resize(static_cast<std::size_t>(state.MaxListCount) + 1);

            const std::string defaultTitle = TrimRight(state.DefaultAircraft.Title);
            AircraftFileScan scratch;
            std::int32_t n = 0;
            // A category of thousands takes long enough on a cold disk to need a progress
            // window; a short one never asks for it.
            const long total = static_cast<long>(subFolders->size());
            const bool showProgress = total > kProgressStep;
            long seen = 0;
            // Ten thousand aircraft make this loop the heart of a listing: every text is built
            // in place, reusing what the entry already holds.
            for (const FolderEntry& sub : *subFolders) {
                if (showProgress && seen++ % kProgressStep == 0)
                    state.Ui.Progress(kListingWhat, seen - 1, total);
                if (sub.Name == kConverterFolder)
                    continue;
                const AircraftFileScan& scan = ScanFolder(state, sub, scratch);
                if (!scan.Exists)
                    continue;
                AircraftEntry& entry = state.PaneAircraft[p][static_cast<std::size_t>(n)];
                entry.FullPath.reserve(folder.size() + sub.Name.size());
                entry.FullPath.assign(folder).append(sub.Name);
                const std::size_t taken =
                    AssignFixedWidth(entry.Title, scan.ListTitle, kTitleWidth);
                // Without trailing spaces: those of the padding, and any of the title's own.
                const std::string_view title =
                    TrimRightView(std::string_view(entry.Title).substr(0, taken));
                entry.IsDefault = (!defaultTitle.empty() && title == defaultTitle) ? kTrue : kFalse;
                BuildAircraftLine(state.MsgText, title, entry.IsDefault != 0);
                planes.AddItem(state.MsgText, n);
                ++n;
            }
            if (showProgress)
                state.Ui.Progress(kListingWhat, 0, 0);
            state.Titles.NoteFilled(pane, folder);
        } else {
            status = listed->status();
        }
    }
    if (planes.ListCount() > 0)
        planes.SetListIndex(0);
    UpdateTransferButtons(state);
    return status;
}

void UpdateTransferButtons(AppState& state) {
    auto& c = state.Controls;
    if (c.CatLst[0].ListIndex() == c.CatLst[1].ListIndex()) {
        c.TrfBtn[0].SetEnabled(false);
        c.TrfBtn[1].SetEnabled(false);
        return;
    }
    for (std::size_t pane = 0; pane < 2; ++pane)
        c.TrfBtn[pane].SetEnabled(c.PlanesLst[pane].ListCount() > 0);
}

void ConnectListClicks(AppState& state) {
    for (int pane = 0; pane < 2; ++pane) {
        auto p = static_cast<std::size_t>(pane);
        state.Controls.CatLst[p].Click = [&state, pane] { CatLstClick(state, pane); };
        state.Controls.PlanesLst[p].Click = [&state, pane] { PlanesLstClick(state, pane); };
    }
}

} // namespace korvane
