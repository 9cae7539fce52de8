#include "StartUp.h"

#include "AircraftLists.h"
#include "Catalog.h"
#include "FileSystem.h"
#include "Fs2000Files.h"
#include "InstanceLock.h"
#include "SettingsStore.h"
#include "Text.h"
#include "UserInterface.h"

#include <cctype>
#include <limits>
#include <vector>

namespace korvane {

namespace {

void Tell(AppState& state, const std::string& prompt) {
    state.Ui.ShowMessage(MessageTitle(" - BE CAREFULL !!!"), prompt, kIconError, kButtonsOk);
}

// A stored folder must end with the separator, since every path is built by appending to it.
void EnsureTrailingSeparator(std::string& path) {
    if (!path.empty() && path.back() != kSep)
        path += kSep;
}

// Makes sure the FS2000 folder and its AIRCRAFT folder are there, after putting back what a
// killed run left half done; asks for another folder while they are not. Nothing is created in a
// folder that is not an FS2000 folder.
StartUpResult EnsureUsableFs2000Folder(AppState& state) {
    for (;;) {
        std::string problem;
        if (!state.Fso.FolderExists(state.FsPath)) {
            problem = std::string(kCrLf) + "The FS2000 folder" + kCrLf + kCrLf + "\"" +
                      state.FsPath + "\"" + kCrLf + kCrLf +
                      "no longer exists. Please select the folder of FS2000 again.";
        } else if (auto locked = LockFolders(state); locked != StartUpResult::Ready) {
            // Another run may be in the middle of its work here: its journal is no left-over.
            return locked;
        } else if (state.RecoverInterruptedWork && !state.RecoverInterruptedWork(state)) {
            // A run killed half-way may have left AIRCRAFT under another name: put things back
            // before anything looks at the folders.
            return StartUpResult::Failed;
        } else if (!state.Fso.FolderExists(state.FsPath + kAircraftFolder)) {
            problem = std::string(kCrLf) + "The folder" + kCrLf + kCrLf + "\"" + state.FsPath +
                      "\"" + kCrLf + kCrLf +
                      "holds no AIRCRAFT folder, so FS2000 has no aircraft there. Please "
                      "select the folder of FS2000 again.";
        }
        if (problem.empty())
            return StartUpResult::Ready;
        Tell(state, problem);
        if (auto asked = AskFsPath(state); asked != StartUpResult::Ready)
            return asked;
    }
}

// The catalog must exist and hold whole records; an empty file holds nothing to keep, so it is
// made anew like a missing one.
bool CatalogNeedsCreating(AppState& state) {
    if (!state.Fso.FileExists(state.CatalogPath()))
        return true;
    auto size = state.Fso.FileSize(state.CatalogPath());
    return size && *size < kRecordSize;
}

void ApplyForeColor(AppState& state) {
    for (std::size_t pane = 0; pane < 2; ++pane) {
        state.Controls.CatLst[pane].SetForeColor(state.ForeColor);
        state.Controls.PlanesLst[pane].SetForeColor(state.ForeColor);
    }
    state.Ui.ApplyForeColor(state.ForeColor);
}

// Several records marked FS active: the lists still work (the first one is selected), but the
// user is told, since only one category can be in AIRCRAFT.
void WarnAboutSeveralActive(AppState& state) {
    std::vector<std::string> names;
    for (int n = 1; n <= state.Categories.Count(); ++n)
        if (state.Categories(n).Deleted == 0 && state.Categories(n).Active != 0)
            names.push_back("\"" + TrimRight(state.Categories(n).Name) + "\"");
    if (names.size() < 2)
        return;
    std::string list;
    for (const auto& name : names)
        list += (list.empty() ? "" : ", ") + name;
    state.Ui.ShowMessage(MessageTitle(" - Carefull !"),
                         std::string(kCrLf) +
                             "The catalog marks several categories as FS active: " + list + "." +
                             kCrLf + kCrLf +
                             "Only the aircraft of the AIRCRAFT folder are listed for them. "
                             "Use Set as FS Active to make one of them the FS active category.",
                         kIconWarning, kButtonsOk);
}

} // namespace

std::int32_t LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    bool any = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        any = true;
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1)
            return 0;
    }
    if (!any)
        return 0;
    value = negative ? -value : value;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(value);
}

StartUpResult LockFolders(AppState& state) {
    if (state.Lock == nullptr)
        return StartUpResult::Ready;
    const InstanceLock::Result held = state.Lock->Hold({state.DataDir, state.FsPath});
    if (held.Status == InstanceLock::Outcome::Held)
        return StartUpResult::Ready;
    const std::string where =
        std::string(held.Folder == state.DataDir ? "the category catalog in the folder"
                                                 : "the FS2000 folder") +
        kCrLf + kCrLf + "\"" + held.Folder + "\"" + kCrLf + kCrLf;
    if (held.Status == InstanceLock::Outcome::Busy) {
        Tell(state, std::string(kCrLf) + "Another Korvane is already working on " + where +
                        "Only one Korvane at a time can work there, so this one closes without "
                        "changing anything.");
        return StartUpResult::Busy;
    }
    Tell(state, std::string(kCrLf) +
                    "Korvane cannot make sure that it is the only Korvane working on " + where +
                    "The system could not lock it: " + held.Reason + "." + kCrLf + kCrLf +
                    "Korvane will close without changing anything.");
    return StartUpResult::Failed;
}

StartUpResult AskFsPath(AppState& state) {
    for (;;) {
        auto text = state.Ui.AskFsPathText();
        if (!text)
            return StartUpResult::Cancelled;
        state.FsPath = *text;
        if (!state.Fso.FolderExists(state.FsPath)) {
            state.MsgText = std::string(kCrLf) + "\"" + state.FsPath + "\" doesn't exists !" +
                            kCrLf + kCrLf + "Please select the right drive path for FS2000 !";
        } else if (!state.Fso.FileExists(state.FsPath + "FS2000.exe")) {
            state.MsgText = std::string("FS2000 is NOT in ") + kCrLf + kCrLf + state.FsPath +
                            kCrLf + kCrLf + "Please select the right drive path for FS2000 !";
        } else {
            state.Settings.SaveSetting(kSettingsApp, kSettingsSection, "FsPath", state.FsPath);
            return StartUpResult::Ready;
        }
        state.Ui.ShowMessage(MessageTitle(" - BE CAREFULL !!!"), state.MsgText, kIconError,
                             kButtonsOk);
    }
}

StartUpResult LoadSettings(AppState& state) {
    state.FsPath = state.Settings.GetSetting(kSettingsApp, kSettingsSection, "FSPath");
    state.ForeColor =
        LeadingNumber(state.Settings.GetSetting(kSettingsApp, kSettingsSection, "FColor"));
    if (state.ForeColor == 0)
        state.ForeColor = kCyan;
    if (state.FsPath.empty())
        return AskFsPath(state);
    EnsureTrailingSeparator(state.FsPath);
    return StartUpResult::Ready;
}

StartUpResult StartUp(AppState& state) {
    if (auto loaded = LoadSettings(state); loaded != StartUpResult::Ready)
        return loaded;
    state.AppTitle = kAppTitle;
    if (auto usable = EnsureUsableFs2000Folder(state); usable != StartUpResult::Ready)
        return usable;
    // The default-aircraft search and both listings read the same folder; read it once.
    state.Titles.Begin();
    struct Forget {
        TitleMemory& titles;
        ~Forget() { titles.End(); }
    } forget{state.Titles};

    if (CatalogNeedsCreating(state)) {
        if (auto created = CreateCatalog(state); !created) {
            Tell(state, std::string(kCrLf) + "Korvane cannot create its category catalog." + kCrLf +
                            kCrLf + created.error().Describe() + kCrLf + kCrLf +
                            "Korvane will close.");
            return StartUpResult::Failed;
        }
    }
    FindDefaultAircraft(state);
    ApplyForeColor(state);

    for (int pane = 0; pane < 2; ++pane) {
        if (auto loaded = LoadCategoryList(state, pane); !loaded) {
            Tell(state, std::string(kCrLf) + "Korvane cannot read its category catalog." + kCrLf +
                            kCrLf + loaded.error().Describe() + kCrLf + kCrLf +
                            "Korvane will close.");
            return StartUpResult::Failed;
        }
    }
    WarnAboutSeveralActive(state);

    // A second start-up (after the categories were merged back) must not leave the panes showing
    // what they showed before.
    for (std::size_t pane = 0; pane < 2; ++pane) {
        state.Controls.PlanesLst[pane].Clear();
        state.Controls.PrmLbl[pane].SetCaption("");
    }
    for (int pane = 0; pane < 2; ++pane) {
        ListModel& list = state.Controls.CatLst[static_cast<std::size_t>(pane)];
        for (int line = 0; line < list.ListCount(); ++line) {
            int n = list.ItemData(line);
            if (state.Categories.Has(n) && state.Categories(n).Active != 0) {
                list.SetListIndex(line);
                break;
            }
        }
    }
    UpdateTransferButtons(state);
    return StartUpResult::Ready;
}

} // namespace korvane
