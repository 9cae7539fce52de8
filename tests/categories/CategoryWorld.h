#pragma once
// An FS2000 folder with a few categories on real temporary folders, the application state over
// it (through a file-system service that can fail its k-th call), and checks of what must hold
// on disk whatever a category command did.
//
// The layout:
//   AIRCRAFT/   category 1 "FS Aircraft" (FS active): a1, a2, the default aircraft c182s,
//               FSFSCONV, "FS Aircraft.QOR"
//   QOR02/      category 2 "Props": p1, p2, "Props.QOR"
//   QOR03/      category 3 "Jets": j1, "Jets.QOR"
//   QOR04/      category 4 "Empty": no aircraft, "Empty.QOR"
//   record 5    a deleted category "Old" (no folder)
// Every aircraft folder holds an aircraft.cfg with its own title and a model file with its own
// bytes, so a folder that went missing, was doubled or lost its content is noticed.

#include "AppState.h"
#include "FaultyFileSystem.h"
#include "FileSystem.h"
#include "ScriptedUi.h"
#include "SettingsStore.h"
#include "TempDir.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace korvane::test {

// Category name -> the aircraft folders it holds (the default aircraft included).
using Placement = std::map<std::string, std::set<std::string>>;

struct CategorySpec {
    std::string Name;
    bool Active = false;
    bool Deleted = false;
    std::vector<std::string> Aircraft; // folder names
};

class CategoryWorld {
public:
    // The standard layout above.
    CategoryWorld();
    explicit CategoryWorld(const std::vector<CategorySpec>& categories);

    TempDir Fs;   // the FS2000 folder
    TempDir Data; // the folder of QOR.DAT
    std::unique_ptr<FileSystem> Disk;
    FaultyFileSystem Faulty;
    ScriptedUi Ui;
    MemorySettingsStore Settings;
    AppState State;

    // Every aircraft folder laid out, by name.
    std::set<std::string> Aircraft;
    // Whether AIRCRAFT holds FSFSCONV (a test may take it away).
    bool Converter = true;

    // Refills both category lists and selects the line of category n in pane 0 (CatPane 0).
    void Select(int n);
    // Line of category n in pane's list, or -1.
    int LineOf(int pane, int n) const;
    // Counts calls from now on, failing the k-th (0: none) before or after it takes effect.
    void Arm(long failAt, FaultTiming timing = FaultTiming::BeforeEffect);

    // The standard layout's placement of the aircraft.
    static Placement StandardPlacement();

    std::string Path(const std::string& relative) const;
    std::vector<CategoryRecord> Catalog() const;
    // Every file and folder under the FS2000 and data folders, with the files' bytes.
    std::map<std::string, std::string> Snapshot() const;

private:
    void Build(const std::vector<CategorySpec>& categories);
};

// What must hold after any category command, finished or failed, and after a recovery:
// AIRCRAFT exists and holds FSFSCONV (when there was one), no tmp1; every aircraft folder exists
// exactly once with its content; the catalog has exactly one FS active category in use; every
// category in use has its folder with its marker file, and every QORnn folder belongs to a category
// in use; the aircraft are placed as one of the accepted placements says. Returns what is wrong,
// one line each (empty: all is well).
std::string CheckWorld(const CategoryWorld& world, const std::vector<Placement>& accepted);

} // namespace korvane::test
