/*
 * Lays out a temporary FS2000 folder and a data folder from a list of category specs, then points
 * an AppState at them and loads both category lists. Build writes one catalog record per spec in
 * order, and the record's position doubles as its QORnn folder number. The state reaches the disk
 * only through Faulty, which wraps Disk, so Arm can make its k-th call fail. CheckWorld then reads
 * the disk and QOR.DAT directly, without the state, and collects every broken rule as one line.
 */
#include "CategoryWorld.h"

#include "AircraftLists.h"
#include "Catalog.h"
#include "Fs2000Files.h"
#include "Fs2000Fixture.h"
#include "Text.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace korvane::test {

namespace fs = std::filesystem;

namespace {

// The bytes depend on the folder name, so CheckWorld can tell when a model ended up under another
// aircraft's folder.
std::string Model(const std::string& folder) {
    return "model bytes of " + folder;
}

// A missing file leaves the stream unopened and yields an empty string, which never equals
// Model(name), so a lost model shows up as a mismatch rather than an exception.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The default aircraft has the title of the default flight; the others one of their own.
std::string TitleOf(const std::string& folder) {
    // CheckWorld uses this same function to rebuild the expected aircraft.cfg, so titles written
    // here and titles checked there always agree.
    return folder == "c182s" ? kDefaultTitle : "Title of " + folder;
}

// Fields are Name, Active, Deleted, Aircraft: only "FS Aircraft" is active, and "Old" is a deleted
// record that gets a catalog entry but no folder.
std::vector<CategorySpec> StandardCategories() {
    return {
        {"FS Aircraft", true, false, {"a1", "a2", "c182s"}},
        {"Props", false, false, {"p1", "p2"}},
        {"Jets", false, false, {"j1"}},
        {"Empty", false, false, {}},
        {"Old", false, true, {}},
    };
}

} // namespace

CategoryWorld::CategoryWorld() : CategoryWorld(StandardCategories()) {}

// Members are built in declaration order, and Disk comes before Faulty, so *Disk already exists
// when Faulty wraps it; State is given Faulty, so all of its file calls can be failed.
CategoryWorld::CategoryWorld(const std::vector<CategorySpec>& categories)
    : Disk(CreateDiskFileSystem()), Faulty(*Disk), State(Faulty, Ui, Settings, Data.str()) {
    Build(categories);
}

// FSFSCONV is written into AIRCRAFT before the loop, so it exists even when no spec is active.
void CategoryWorld::Build(const std::vector<CategorySpec>& categories) {
    LayOutFs2000Program(Fs);
    Fs.WriteFile("AIRCRAFT/FSFSCONV/aircraft.cfg", AircraftCfg("Converter"));
    std::string catalog;
    int n = 0;
    for (const CategorySpec& category : categories) {
        // n counts deleted specs too, so the folder number stays equal to the record's position:
        // in the standard layout "Props" is n 2 and goes to CategoryFolderName(2).
        ++n;
        catalog += CatalogRecordBytes(category.Name, category.Active, category.Deleted);
        if (category.Deleted)
            continue;
        // The active category lives in AIRCRAFT whatever its position; only the others get a
        // numbered folder.
        const std::string folder = category.Active ? "AIRCRAFT" : CategoryFolderName(n);
        // The marker's name drops trailing blanks, which is also how CheckWorld looks for it.
        Fs.WriteFile(folder + "/" + TrimRight(category.Name) + ".QOR", "");
        for (const std::string& aircraft : category.Aircraft) {
            Fs.WriteFile(folder + "/" + aircraft + "/aircraft.cfg", AircraftCfg(TitleOf(aircraft)));
            Fs.WriteFile(folder + "/" + aircraft + "/model/" + aircraft + ".mdl", Model(aircraft));
            Aircraft.insert(aircraft);
        }
    }
    // The whole catalog is written once, after the loop, so records appear in the same order as
    // the specs.
    Data.WriteFile("QOR.DAT", catalog);

    State.FsPath = Fs.str();
    State.ForeColor = kCyan;
    State.AppTitle = kAppTitle;
    // Runs after FsPath is set and the aircraft files exist, and before Select loads the lists.
    FindDefaultAircraft(State);
    Select(1);
}

void CategoryWorld::Select(int n) {
    for (int pane = 0; pane < 2; ++pane)
        (void)LoadCategoryList(State, pane);
    State.CatPane = 0;
    // When category n is not in the list, for example a deleted one, LineOf gives -1 and the
    // selection stays as it was.
    if (int line = LineOf(0, n); line >= 0)
        State.Controls.CatLst[0].SetListIndex(line);
}

int CategoryWorld::LineOf(int pane, int n) const {
    // Lines are matched by their item data, the category number, not by their position in the
    // list.
    const ListModel& list = State.Controls.CatLst[static_cast<std::size_t>(pane)];
    for (int line = 0; line < list.ListCount(); ++line)
        if (list.ItemData(line) == n)
            return line;
    return -1;
}

void CategoryWorld::Arm(long failAt, FaultTiming timing) {
    // The count is reset first so that failAt counts from this call, not from the building of the
    // world.
    Faulty.ResetCount();
    Faulty.FailAt(failAt, timing);
    Ui.Messages.clear();
}

Placement CategoryWorld::StandardPlacement() {
    // "Empty" and "Old" are left out; CheckWorld treats a category missing here as holding no
    // aircraft.
    return {{"FS Aircraft", {"a1", "a2", "c182s"}}, {"Props", {"p1", "p2"}}, {"Jets", {"j1"}}};
}

std::string CategoryWorld::Path(const std::string& relative) const {
    // u8path reads relative as UTF-8, so non-ASCII category names map to the right file.
    return (Fs.path() / fs::u8path(relative)).string();
}

std::vector<CategoryRecord> CategoryWorld::Catalog() const {
    return DecodeCatalog(Read(Data.path() / "QOR.DAT"));
}

std::map<std::string, std::string> CategoryWorld::Snapshot() const {
    std::map<std::string, std::string> all;
    // Keys are "fs/" or "data/" plus the forward-slash relative path, and folders map to
    // "<folder>", so two snapshots compare equal only when names and bytes match.
    for (const auto& [root, prefix] : {std::pair{Fs.path(), "fs"}, std::pair{Data.path(), "data"}})
        for (const auto& entry : fs::recursive_directory_iterator(root))
            all[std::string(prefix) + "/" + fs::relative(entry.path(), root).generic_string()] =
                entry.is_directory() ? "<folder>" : Read(entry.path());
    return all;
}

std::string CheckWorld(const CategoryWorld& world, const std::vector<Placement>& accepted) {
    std::string wrong;
    auto fail = [&wrong](const std::string& what) { wrong += what + "\n"; };
    const fs::path root = world.Fs.path();

    if (!fs::is_directory(root / "AIRCRAFT"))
        fail("AIRCRAFT is missing");
    if (fs::exists(root / "tmp1"))
        fail("tmp1 is left over");
    if (world.Converter && !fs::is_directory(root / "AIRCRAFT" / "FSFSCONV"))
        fail("FSFSCONV is not in AIRCRAFT");

    // Every aircraft folder once, with its own content.
    std::map<std::string, int> seen;
    // Every aircraft.cfg anywhere under the FS2000 folder counts, the trash included, keyed by its
    // folder name.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().filename() != "aircraft.cfg")
            continue;
        const fs::path folder = entry.path().parent_path();
        const std::string name = folder.filename().string();
        ++seen[name];
        // FSFSCONV has its own title and no model, so it skips the model check below.
        const std::string title = name == "FSFSCONV" ? "Converter" : TitleOf(name);
        if (Read(entry.path()) != AircraftCfg(title))
            fail("the aircraft file of " + folder.string() + " changed");
        if (name != "FSFSCONV" && Read(folder / "model" / (name + ".mdl")) != Model(name))
            fail("the model of " + folder.string() + " is lost");
    }
    // In the standard layout this expects 6 aircraft plus FSFSCONV, 7 names; a folder under a new
    // name raises the count.
    if (seen.size() != world.Aircraft.size() + (world.Converter ? 1 : 0))
        fail("aircraft folders appeared from nowhere");
    for (const std::string& name : world.Aircraft)
        if (seen[name] != 1)
            fail("aircraft " + name + " exists " + std::to_string(seen[name]) + " times");
    if (world.Converter && seen["FSFSCONV"] != 1)
        fail("FSFSCONV exists " + std::to_string(seen["FSFSCONV"]) + " times");

    // The catalog and the folders agree.
    const auto records = world.Catalog();
    int active = 0;
    Placement actual;
    // n starts at 1 to match Build's numbering of records and folders.
    for (int n = 1; n <= static_cast<int>(records.size()); ++n) {
        const CategoryRecord& record = records[static_cast<std::size_t>(n - 1)];
        if (record.Deleted != 0)
            continue;
        const bool isActive = record.Active != 0;
        active += isActive ? 1 : 0;
        const fs::path folder = root / (isActive ? std::string("AIRCRAFT") : CategoryFolderName(n));
        if (!fs::is_directory(folder)) {
            fail("the folder of category " + std::to_string(n) + " is missing");
            continue;
        }
        if (!fs::exists(folder / (TrimRight(record.Name) + ".QOR")))
            fail("the folder of category " + std::to_string(n) + " has no marker");
        auto& aircraft = actual[TrimRight(record.Name)];
        // Only direct subfolders holding an aircraft.cfg count, and FSFSCONV is left out because
        // it is not an aircraft of a category.
        for (const auto& sub : fs::directory_iterator(folder))
            if (sub.is_directory() && sub.path().filename() != "FSFSCONV" &&
                fs::exists(sub.path() / "aircraft.cfg"))
                aircraft.insert(sub.path().filename().string());
    }
    if (active != 1)
        fail(std::to_string(active) + " categories are FS active");
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        // The prefix test keeps only top-level entries starting with QOR, and the trash folder is
        // not a category folder.
        if (name.rfind("QOR", 0) != 0 || name == "QORTRASH")
            continue;
        bool owned = false;
        for (int n = 1; n <= static_cast<int>(records.size()); ++n) {
            const CategoryRecord& record = records[static_cast<std::size_t>(n - 1)];
            owned = owned ||
                    (CategoryFolderName(n) == name && record.Deleted == 0 && record.Active == 0);
        }
        if (!owned)
            fail("the folder " + name + " belongs to no category");
    }

    // The aircraft are where the catalog says, as before or as after the command.
    bool placed = false;
    // A placement is accepted when every category on disk holds exactly its expected set, with
    // absent names meaning empty, and every expected category that has aircraft exists on disk.
    for (const Placement& expected : accepted) {
        bool same = true;
        for (const auto& [name, aircraft] : actual) {
            auto want = expected.find(name);
            same = same &&
                   aircraft == (want == expected.end() ? std::set<std::string>{} : want->second);
        }
        for (const auto& [name, aircraft] : expected)
            same = same && (aircraft.empty() || actual.count(name) == 1);
        placed = placed || same;
    }
    if (!placed) {
        // Lists the actual placement as " Props: p1 p2;" and so on, to show where the aircraft
        // ended up.
        std::string where;
        for (const auto& [name, aircraft] : actual) {
            where += " " + name + ":";
            for (const auto& a : aircraft)
                where += " " + a;
            where += ";";
        }
        fail("the aircraft are misplaced:" + where);
    }
    return wrong;
}

} // namespace korvane::test
