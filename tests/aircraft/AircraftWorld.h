#pragma once
// A small FS2000 folder with three categories for the aircraft commands, and an application
// state over it whose file-system calls can be failed one at a time and are logged.
//
// Every aircraft folder the world lays out holds its aircraft.cfg and an "id.txt" naming it, so
// that a test can find each aircraft wherever it went and check that it is whole.

#include "AppState.h"
#include "CallLog.h"
#include "FaultyFileSystem.h"
#include "ScriptedUi.h"
#include "SettingsStore.h"
#include "TempDir.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvane::test {

// A scripted user interface that can look at the world while a message is up, and can hand the
// trash dialog to a real window.
class WatchedUi : public ScriptedUi {
public:
    std::function<void(const ShownMessage&)> WhileShowing;
    // When set, shows the trash dialog instead of the scripted actions.
    std::function<bool(TrashDialogModel&)> TrashDialog;

    int ShowMessage(const std::string& title, const std::string& prompt, int icon,
                    int buttons) override;
    bool ShowTrashDialog(TrashDialogModel& dialog) override;
};

struct CatalogRecord {
    std::string Name;
    bool Active = false;
    bool Deleted = false;
};

class AircraftWorld {
public:
    // FS2000 with its default aircraft (folder c182s) and the catalog
    // 1 "FS Aircraft" (active), 2 "Jets", 3 "Props", with the folders QOR02 and QOR03.
    AircraftWorld();
    // The same FS2000 with another catalog; a folder is made for every category that is not
    // deleted or active.
    explicit AircraftWorld(const std::vector<CatalogRecord>& catalog);

    TempDir Fs;
    TempDir Data;
    std::unique_ptr<FileSystem> Disk;
    FaultyFileSystem Faulty;
    CallLog Log;
    WatchedUi Ui;
    MemorySettingsStore Settings;
    AppState State;

    // Lays out an aircraft folder under folder ("AIRCRAFT", "QOR02", "QORTRASH", ...). The id
    // is the folder's name unless another is given (two folders may share a name).
    void Add(const std::string& folder, const std::string& name, const std::string& title,
             const std::string& id = {});
    // Lays out a folder that FS2000 would not call an aircraft: cfg is its aircraft.cfg, none
    // when empty.
    void AddOther(const std::string& folder, const std::string& name, const std::string& cfg,
                  const std::string& id);
    // Gives the default aircraft (its flight line and its aircraft.cfg) another title.
    void SetDefaultTitle(const std::string& title);
    // Runs the program's start-up; both panes then show the FS active category, if any.
    void Start();

    // Clicks the category named name in a pane's category list.
    void ShowCategory(int pane, const std::string& name);
    // Selects the aircraft lines with these texts in a pane and clicks the list.
    void SelectAircraft(int pane, const std::vector<std::string>& lines);
    std::vector<std::string> Lines(int pane) const;
    int LineOf(const ListModel& list, const std::string& text) const;

    // Where each aircraft is now: its id -> every folder (relative to the FS2000 folder, with
    // '/') that holds it. A folder whose aircraft.cfg is no longer what was laid out counts
    // under the id "damaged:<id>".
    std::map<std::string, std::vector<std::string>> Census() const;
    // The census as each aircraft's one place; fails the test when one is missing, doubled or
    // damaged.
    std::map<std::string, std::string> Places() const;

    bool Exists(const std::string& relative) const;

private:
    void LayOut(const std::vector<CatalogRecord>& catalog);
    std::map<std::string, std::string> cfg_; // id -> its aircraft.cfg, empty for none
};

// Answers the next trash dialog as a user who presses Select All and then OK.
void TickAllAndOk(AircraftWorld& w);

// The default aircraft's title and folder.
inline constexpr const char* kDefaultFolder = "c182s";

} // namespace korvane::test
