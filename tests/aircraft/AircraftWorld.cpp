/*
 * Builds a test world around the program's state. The constructor stacks the disk file system
 * under a fault injector and then a call log, and hands that log to the application state as its
 * file system. It then lays out FS2000 and the catalog. Add and AddOther lay out more folders and
 * record each id's expected aircraft.cfg in cfg_. Start runs start-up, and the pane helpers drive
 * the lists as clicks would. Census walks the disk for id.txt files and compares each folder's
 * aircraft.cfg with cfg_, so that Places can fail a test on a lost, doubled or damaged aircraft.
 */
#include "AircraftWorld.h"

#include "AircraftLists.h"
#include "Catalog.h"
#include "Fs2000Fixture.h"
#include "StartUp.h"
#include "Text.h"
#include "TrashDialogModel.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvane::test {

namespace fs = std::filesystem;

// WhileShowing runs before the scripted answer is taken, so a test can look at the disk while the
// message is still up; the answer itself still comes from ScriptedUi.
int WatchedUi::ShowMessage(const std::string& title, const std::string& prompt, int icon,
                           int buttons) {
    if (WhileShowing)
        WhileShowing(ShownMessage{title, prompt, icon, buttons});
    return ScriptedUi::ShowMessage(title, prompt, icon, buttons);
}

// Without a TrashDialog callback the scripted actions answer. TrashDialogShown counts only the
// dialogs handed to the callback.
bool WatchedUi::ShowTrashDialog(TrashDialogModel& dialog) {
    if (!TrashDialog)
        return ScriptedUi::ShowTrashDialog(dialog);
    ++TrashDialogShown;
    return TrashDialog(dialog);
}

// The catalog's index 0 is category 1 (active, so it gets no folder). Jets and Props become
// categories 2 and 3 and get folders.
AircraftWorld::AircraftWorld() : AircraftWorld({{"FS Aircraft", true}, {"Jets"}, {"Props"}}) {}

// Members are built in declaration order, so Disk exists before Faulty wraps it, Faulty before Log
// wraps it, and Log before State takes it as its file system.
AircraftWorld::AircraftWorld(const std::vector<CatalogRecord>& catalog)
    : Disk(CreateDiskFileSystem()), Faulty(*Disk), Log(Faulty),
      State(Log, Ui, Settings, Data.str()) {
    LayOut(catalog);
}

// The default aircraft's id.txt holds its folder name, so Census lists it under kDefaultFolder.
void AircraftWorld::LayOut(const std::vector<CatalogRecord>& catalog) {
    LayOutFs2000(Fs);
    Fs.WriteFile(std::string("AIRCRAFT/") + kDefaultFolder + "/id.txt", kDefaultFolder);
    cfg_[kDefaultFolder] = AircraftCfg(kDefaultTitle);

    std::string bytes;
    // Records are appended in order, so record i becomes category number i + 1; a folder is made
    // only for a category that is neither deleted nor active.
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        const CatalogRecord& c = catalog[i];
        bytes += CatalogRecordBytes(c.Name, c.Active, c.Deleted);
        if (!c.Deleted && !c.Active)
            Fs.MakeDir(CategoryFolderName(static_cast<int>(i) + 1));
    }
    Data.WriteFile("QOR.DAT", bytes);
    // Start-up reads the FS2000 folder from this setting.
    Settings.SaveSetting(kSettingsApp, kSettingsSection, "FSPath", Fs.str());
}

void AircraftWorld::Add(const std::string& folder, const std::string& name,
                        const std::string& title, const std::string& id) {
    // A separate id lets two folders with the same name stay apart in cfg_ and in Census.
    const std::string key = id.empty() ? name : id;
    AddAircraft(Fs, folder, name, title);
    Fs.WriteFile(folder + "/" + name + "/id.txt", key);
    cfg_[key] = AircraftCfg(title);
}

void AircraftWorld::AddOther(const std::string& folder, const std::string& name,
                             const std::string& cfg, const std::string& id) {
    Fs.WriteFile(folder + "/" + name + "/id.txt", id);
    if (!cfg.empty())
        Fs.WriteFile(folder + "/" + name + "/aircraft.cfg", cfg);
    // The cfg is recorded even when empty, so Census compares the folder against an empty
    // aircraft.cfg.
    cfg_[id] = cfg;
}

// The flight file and the default's aircraft.cfg get the same title, and cfg_ is updated so Census
// still counts the default aircraft as whole.
void AircraftWorld::SetDefaultTitle(const std::string& title) {
    Fs.WriteFile("PILOTS/FLTSIM.FLT", "[Sim.0]\r\nAircraft=" + title + "\r\n");
    Fs.WriteFile(std::string("AIRCRAFT/") + kDefaultFolder + "/aircraft.cfg", AircraftCfg(title));
    cfg_[kDefaultFolder] = AircraftCfg(title);
}

void AircraftWorld::Start() {
    ConnectListClicks(State);
    // On failure the message lists every prompt shown; the assertion returns only from Start, not
    // from the calling test.
    ASSERT_EQ(StartUp(State), StartUpResult::Ready) << Ui.AllPrompts();
}

// The first line whose category number (its item data) names an existing category with that
// right-trimmed name is clicked.
void AircraftWorld::ShowCategory(int pane, const std::string& name) {
    ListModel& list = State.Controls.CatLst.at(static_cast<std::size_t>(pane));
    for (int i = 0; i < list.ListCount(); ++i) {
        const int n = list.ItemData(i);
        if (State.Categories.Has(n) && TrimRight(State.Categories(n).Name) == name) {
            list.SetListIndex(i);
            return;
        }
    }
    ADD_FAILURE() << "no category " << name;
}

// Selections add to the list's current selection, and one click follows them all; a missing text
// stops before the click.
void AircraftWorld::SelectAircraft(int pane, const std::vector<std::string>& lines) {
    ListModel& list = State.Controls.PlanesLst.at(static_cast<std::size_t>(pane));
    for (const std::string& text : lines) {
        const int i = LineOf(list, text);
        ASSERT_GE(i, 0) << "no line " << text;
        list.SetSelected(i, true);
    }
    PlanesLstClick(State, pane);
}

std::vector<std::string> AircraftWorld::Lines(int pane) const {
    const ListModel& list = State.Controls.PlanesLst.at(static_cast<std::size_t>(pane));
    std::vector<std::string> lines;
    for (int i = 0; i < list.ListCount(); ++i)
        lines.push_back(list.Text(i));
    return lines;
}

// Returns the first line with exactly this text, or -1 when there is none.
int AircraftWorld::LineOf(const ListModel& list, const std::string& text) const {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.Text(i) == text)
            return i;
    return -1;
}

// An aircraft is found by its id.txt content, not its folder name, so a moved aircraft still
// counts under its id. An id unknown to cfg_ also counts as damaged.
std::map<std::string, std::vector<std::string>> AircraftWorld::Census() const {
    std::map<std::string, std::vector<std::string>> census;
    for (const auto& entry : fs::recursive_directory_iterator(Fs.path())) {
        if (entry.path().filename() != "id.txt")
            continue;
        const fs::path folder = entry.path().parent_path();
        const std::string relative = fs::relative(folder, Fs.path()).generic_string();
        std::string id = Fs.ReadFile(relative + "/id.txt");
        auto cfg = cfg_.find(id);
        if (cfg == cfg_.end() || Fs.ReadFile(relative + "/aircraft.cfg") != cfg->second)
            id = "damaged:" + id;
        census[id].push_back(relative);
    }
    return census;
}

std::map<std::string, std::string> AircraftWorld::Places() const {
    std::map<std::string, std::string> places;
    const auto census = Census();
    for (const auto& [id, folders] : census) {
        // A damaged entry fails here, and its bare id then also fails below as gone.
        EXPECT_EQ(id.rfind("damaged:", 0), std::string::npos) << id << " at " << folders[0];
        EXPECT_EQ(folders.size(), 1u) << id << " is in " << folders.size() << " places";
        places[id] = folders.front();
    }
    // Every id laid out must show up exactly once under its own key.
    for (const auto& [id, cfg] : cfg_)
        EXPECT_TRUE(census.count(id) == 1) << id << " is gone";
    return places;
}

// u8path reads relative as UTF-8.
bool AircraftWorld::Exists(const std::string& relative) const {
    return fs::exists(Fs.path() / fs::u8path(relative));
}

// Queues one answer: Command1Click is pressed, and returning true closes the dialog as OK.
void TickAllAndOk(AircraftWorld& w) {
    w.Ui.TrashDialogActions.push_back([](TrashDialogModel& d) {
        d.Command1Click();
        return true;
    });
}

} // namespace korvane::test
