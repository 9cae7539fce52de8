// korvane_bench_moves: how long the commands that move or delete many aircraft take, next to the
// least any program must do for the same result. Run by hand:
//
//   korvane_bench_moves [--dir FOLDER] [--repetitions N] [--only CASE] [--keep]
//
// FOLDER is where the FS2000 folders are written (a tmpfs such as /dev/shm, or a folder on
// disk); the system's temporary folder unless told. One line per case on stdout:
//
//   transfer k=1000 m=10000 korvane_ms=<t> floor_ms=<t> ratio=<r>
//   transfer k=10000 m=10000 ...   k aircraft from AIRCRAFT into a category of m
//   trash k=10000 ...              k aircraft of AIRCRAFT sent to a trash that does not exist yet
//   untrash k=10000 ...            k aircraft restored from the trash into an empty category
//   restoreall n=10000 ...         the FS Aircraft folder restored: 9,999 aircraft in 3 categories
//   emptytrash k=10000 ...         a trash of k aircraft emptied
//   activate n=10000 ...           a category of n aircraft made FS active
//
// Korvane's side is the command as the window runs it, from the click to both panes listed
// again (the dialogs answered at once). The floor (Floor.h, plain POSIX) does what any program
// must for the same result: the renames, and the listings that show it afterwards (transfer and
// trash: both panes; untrash: the trash's titles for the dialog, then both panes; restoreall:
// the FS2000 folder and the categories, the renames, then AIRCRAFT; activate: 5 renames and one
// listing), or for emptytrash the unlink and rmdir of the same tree.
//
// Every figure is the median of the repetitions (3 unless told), after one warm-up run of each
// side. Between runs the tree is put back with plain renames (or written again), which is not
// timed. Korvane's result is checked every time: every aircraft must be where the command puts
// it. Progress and problems go to stderr; stdout holds only the result lines.

#include "AircraftLists.h"
#include "AppState.h"
#include "CategoryCommands.h"
#include "EmptyTrash.h"
#include "FileSystem.h"
#include "Fs2000Files.h"
#include "RestoreAircraftFolder.h"
#include "SettingsStore.h"
#include "StartUp.h"
#include "Text.h"
#include "Transfer.h"
#include "Trash.h"
#include "TrashDialogModel.h"
#include "UserInterface.h"

#include "Floor.h"
#include "Fs2000TreeGenerator.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using namespace korvane;

namespace {

// No window: every dialog is answered at once (OK, every line of the trash dialog ticked). A
// message other than a command's own confirmation means something went wrong, so each one is
// printed and counted.
class BenchUi : public UserInterface {
public:
    int Messages = 0;

    int ShowMessage(const std::string& title, const std::string& prompt, int, int) override {
        ++Messages;
        if (Verbose)
            std::fprintf(stderr, "message shown: %s: %s\n", title.c_str(), prompt.c_str());
        return kAnswerOk;
    }
    std::optional<std::string> AskFsPathText() override { return std::nullopt; }
    void ApplyForeColor(std::int32_t) override {}
    std::string AskCategoryName(int, const std::string&) override { return "CANCELED"; }
    bool ShowTrashDialog(TrashDialogModel& dialog) override {
        dialog.Command1Click();
        return true;
    }
    bool Verbose = true;
};

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// --- The tree ---------------------------------------------------------------------------------

// An aircraft.cfg as add-ons write it: a few sections before the one that names the title.
std::string CfgText(const std::string& title) {
    return "[General]\r\natc_type=BENCH\r\natc_model=B1\r\nperformance=Cruise speed 120 kt\r\n"
           "\r\n[fltsim.0]\r\ntitle=" +
           title +
           "\r\nsim=bench\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=\r\n\r\n[fltsim.1]\r\n"
           "title=" +
           title + " (variant)\r\nsim=bench\r\n";
}

void WriteAircraft(const std::string& folder, const std::string& name, const std::string& title) {
    const std::string path = folder + "/" + name;
    if (::mkdir(path.c_str(), 0755) != 0)
        throw std::runtime_error("cannot create " + path);
    const std::string cfg = CfgText(title);
    const int fd = ::open((path + "/aircraft.cfg").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, cfg.data(), cfg.size()) != static_cast<ssize_t>(cfg.size()))
        throw std::runtime_error("cannot write " + path + "/aircraft.cfg");
    ::close(fd);
}

std::string Name(const char* prefix, int i) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%05d", prefix, i);
    return text;
}

// An FS2000 folder with the default aircraft and FSFSCONV in AIRCRAFT, the catalog
// 1 "FS Aircraft" (active), 2 "Jets", 3 "Props", 4 "Gliders" and their empty folders.
struct Tree {
    fs::path Root;
    std::string Data; // the catalog's folder, with the trailing separator
    std::string Path(const std::string& sub) const { return (Root / sub).string(); }
};

Tree MakeTree(const fs::path& base, const std::string& name) {
    Tree tree;
    tree.Root = base / name;
    tree.Data = (base / (name + "-data")).string() + "/";
    fs::create_directories(tree.Data);
    generator::Fs2000TreeOptions options;
    options.AircraftCount = 0;
    options.Fast = true;
    options.Categories = {"Jets", "Props", "Gliders"};
    options.CatalogDir = tree.Data;
    generator::GenerateFs2000Tree(tree.Root, options);
    return tree;
}

void Fill(const Tree& tree, const std::string& folder, const char* prefix, int from, int count) {
    fs::create_directories(tree.Path(folder));
    for (int i = from; i < from + count; ++i)
        WriteAircraft(tree.Path(folder), Name(prefix, i), "Bench " + Name(prefix, i));
}

// Moves the named folders back with plain renames (not timed).
void MoveBack(const Tree& tree, const std::vector<std::string>& names, const std::string& from,
              const std::string& to) {
    for (const std::string& name : names)
        if (!floorprog::MoveInto(tree.Path(from), name, tree.Path(to)))
            throw std::runtime_error("cannot put back " + from + "/" + name);
}

std::vector<std::string> Names(const char* prefix, int from, int count) {
    std::vector<std::string> names;
    for (int i = from; i < from + count; ++i)
        names.push_back(Name(prefix, i));
    return names;
}

std::size_t FoldersIn(const Tree& tree, const std::string& folder) {
    return floorprog::SubfolderNames(tree.Path(folder)).size();
}

// --- Korvane ----------------------------------------------------------------------------------

// The program started on the tree, both panes on the FS active category.
struct Session {
    std::unique_ptr<FileSystem> Fso = CreateDiskFileSystem();
    BenchUi Ui;
    MemorySettingsStore Settings;
    std::unique_ptr<AppState> State;

    explicit Session(const Tree& tree) {
        Settings.SaveSetting(kSettingsApp, kSettingsSection, "FSPath", tree.Root.string());
        State = std::make_unique<AppState>(*Fso, Ui, Settings, tree.Data);
        ConnectListClicks(*State);
        if (StartUp(*State) != StartUpResult::Ready)
            throw std::runtime_error("Korvane did not start on " + tree.Root.string());
    }

    void ShowCategory(int pane, int n) {
        ListModel& list = State->Controls.CatLst.at(static_cast<std::size_t>(pane));
        for (int i = 0; i < list.ListCount(); ++i) {
            if (list.ItemData(i) == n) {
                list.SetListIndex(i);
                CatLstClick(*State, pane);
                return;
            }
        }
        throw std::runtime_error("no category " + std::to_string(n) + " in the list");
    }

    // Selects every aircraft of a pane but the default one.
    void SelectAll(int pane) {
        ListModel& list = State->Controls.PlanesLst.at(static_cast<std::size_t>(pane));
        const auto& entries = State->PaneAircraft.at(static_cast<std::size_t>(pane));
        for (int i = 0; i < list.ListCount(); ++i)
            list.SetSelected(i,
                             entries.at(static_cast<std::size_t>(list.ItemData(i))).IsDefault == 0);
        PlanesLstClick(*State, pane);
    }

    int Lines(int pane) const {
        return State->Controls.PlanesLst.at(static_cast<std::size_t>(pane)).ListCount();
    }
};

void Expect(bool condition, const std::string& what) {
    if (!condition)
        throw std::runtime_error("check failed: " + what);
}

// --- Cases --------------------------------------------------------------------------------------

// One case: set up once; then each run of either side is timed and undone.
struct Case {
    std::string Line; // "transfer k=1000 m=10000"
    std::function<void()> SetUp;
    std::function<double()> Korvane; // one timed run, checked and undone
    std::function<double()> Floor;   // one timed run, undone
};

std::size_t g_titleBytes = 0; // keeps the floor's reading from being optimised away

int ListFloor(const Tree& tree, const std::string& folder) {
    return floorprog::ListCategory(tree.Path(folder), g_titleBytes);
}

Case Transfer(const fs::path& base, int k, int m) {
    auto tree = std::make_shared<Tree>();
    const auto moved = std::make_shared<std::vector<std::string>>(Names("t", 0, k));
    Case c;
    c.Line = "transfer k=" + std::to_string(k) + " m=" + std::to_string(m);
    c.SetUp = [=] {
        *tree = MakeTree(base, "transfer-" + std::to_string(k));
        Fill(*tree, "AIRCRAFT", "t", 0, k);
        Fill(*tree, "QOR02", "j", 0, m);
    };
    c.Korvane = [=] {
        Session s(*tree);
        s.ShowCategory(1, 2);
        s.SelectAll(0);
        s.Ui.Messages = 0;
        const double ms = MillisecondsOf([&] { TrfBtnClick(*s.State, 0); });
        Expect(s.Ui.Messages == 0, "transfer showed a message");
        Expect(s.Lines(1) == k + m && s.Lines(0) == 1, "the panes after the transfer");
        MoveBack(*tree, *moved, "QOR02", "AIRCRAFT");
        return ms;
    };
    c.Floor = [=] {
        const std::string from = tree->Path("AIRCRAFT");
        const std::string into = tree->Path("QOR02");
        const double ms = MillisecondsOf([&] {
            for (const std::string& name : *moved)
                floorprog::MoveInto(from, name, into);
            ListFloor(*tree, "AIRCRAFT");
            ListFloor(*tree, "QOR02");
        });
        Expect(FoldersIn(*tree, "QOR02") == static_cast<std::size_t>(k + m), "floor transfer");
        MoveBack(*tree, *moved, "QOR02", "AIRCRAFT");
        return ms;
    };
    return c;
}

Case Trash(const fs::path& base, int k) {
    auto tree = std::make_shared<Tree>();
    const auto moved = std::make_shared<std::vector<std::string>>(Names("t", 0, k));
    Case c;
    c.Line = "trash k=" + std::to_string(k);
    c.SetUp = [=] {
        *tree = MakeTree(base, "trash");
        Fill(*tree, "AIRCRAFT", "t", 0, k);
    };
    auto undo = [=] {
        MoveBack(*tree, *moved, kTrashFolder, "AIRCRAFT");
        fs::remove(tree->Root / kTrashFolder);
    };
    c.Korvane = [=] {
        Session s(*tree);
        s.SelectAll(0);
        s.Ui.Messages = 0;
        const double ms = MillisecondsOf([&] { TrashBtnClick(*s.State, 1); });
        Expect(s.Ui.Messages == 0, "sending to the trash showed a message");
        Expect(FoldersIn(*tree, kTrashFolder) == static_cast<std::size_t>(k), "trash holds k");
        Expect(s.Lines(0) == 1 && s.Lines(1) == 1, "the panes after sending to the trash");
        undo();
        return ms;
    };
    c.Floor = [=] {
        const std::string from = tree->Path("AIRCRAFT");
        const std::string into = tree->Path(kTrashFolder);
        const double ms = MillisecondsOf([&] {
            ::mkdir(into.c_str(), 0755);
            for (const std::string& name : *moved)
                floorprog::MoveInto(from, name, into);
            ListFloor(*tree, "AIRCRAFT");
            ListFloor(*tree, "AIRCRAFT");
        });
        Expect(FoldersIn(*tree, kTrashFolder) == static_cast<std::size_t>(k), "floor trash");
        undo();
        return ms;
    };
    return c;
}

Case Untrash(const fs::path& base, int k) {
    auto tree = std::make_shared<Tree>();
    const auto moved = std::make_shared<std::vector<std::string>>(Names("r", 0, k));
    Case c;
    c.Line = "untrash k=" + std::to_string(k);
    c.SetUp = [=] {
        *tree = MakeTree(base, "untrash");
        Fill(*tree, kTrashFolder, "r", 0, k);
    };
    c.Korvane = [=] {
        Session s(*tree);
        s.ShowCategory(0, 2); // the restored aircraft go to the category shown in that pane
        s.Ui.Messages = 0;
        const double ms = MillisecondsOf([&] { TrashBtnClick(*s.State, 0); });
        Expect(s.Ui.Messages == 0, "restoring showed a message");
        Expect(s.Lines(0) == k && FoldersIn(*tree, kTrashFolder) == 0, "restored into Jets");
        MoveBack(*tree, *moved, "QOR02", kTrashFolder);
        return ms;
    };
    c.Floor = [=] {
        const std::string from = tree->Path(kTrashFolder);
        const std::string into = tree->Path("QOR02");
        const double ms = MillisecondsOf([&] {
            ListFloor(*tree, kTrashFolder); // the titles the dialog shows
            for (const std::string& name : *moved)
                floorprog::MoveInto(from, name, into);
            ListFloor(*tree, "QOR02");
            ListFloor(*tree, "AIRCRAFT");
        });
        Expect(FoldersIn(*tree, "QOR02") == static_cast<std::size_t>(k), "floor untrash");
        MoveBack(*tree, *moved, "QOR02", kTrashFolder);
        return ms;
    };
    return c;
}

Case RestoreAll(const fs::path& base, int n) {
    auto tree = std::make_shared<Tree>();
    const int each = (n - 1) / 3;
    const std::vector<std::string> categories = {"QOR02", "QOR03", "QOR04"};
    Case c;
    c.Line = "restoreall n=" + std::to_string(n);
    c.SetUp = [=] {
        *tree = MakeTree(base, "restoreall");
        for (std::size_t i = 0; i < categories.size(); ++i)
            Fill(*tree, categories[i], "a", static_cast<int>(i) * each, each);
    };
    auto undo = [=] {
        for (std::size_t i = 0; i < categories.size(); ++i)
            MoveBack(*tree, Names("a", static_cast<int>(i) * each, each), "AIRCRAFT",
                     categories[i]);
    };
    c.Korvane = [=] {
        Session s(*tree);
        s.Ui.Messages = 0;
        s.Ui.Verbose = false; // its question is expected; anything more fails the check below
        const double ms = MillisecondsOf([&] { AFBtnClick(*s.State, 0); });
        Expect(s.Ui.Messages == 1,
               "restoring the FS Aircraft folder showed more than its question");
        Expect(s.Lines(0) == 3 * each + 1 && s.Lines(1) == 3 * each + 1,
               "both panes show every aircraft in AIRCRAFT");
        undo();
        return ms;
    };
    c.Floor = [=] {
        const std::string into = tree->Path("AIRCRAFT");
        const double ms = MillisecondsOf([&] {
            for (const std::string& top : floorprog::SubfolderNames(tree->Root.string())) {
                if (top.find("QOR") == std::string::npos || top == kTrashFolder)
                    continue;
                const std::string folder = tree->Path(top);
                for (const std::string& name : floorprog::SubfolderNames(folder))
                    floorprog::MoveInto(folder, name, into);
            }
            ListFloor(*tree, "AIRCRAFT");
        });
        Expect(FoldersIn(*tree, "AIRCRAFT") == static_cast<std::size_t>(3 * each + 2),
               "floor restoreall");
        undo();
        return ms;
    };
    return c;
}

Case EmptyTrash(const fs::path& base, int k) {
    auto tree = std::make_shared<Tree>();
    Case c;
    c.Line = "emptytrash k=" + std::to_string(k);
    c.SetUp = [=] { *tree = MakeTree(base, "emptytrash"); };
    c.Korvane = [=] {
        Fill(*tree, kTrashFolder, "e", 0, k);
        Session s(*tree);
        s.Ui.Messages = 0;
        s.Ui.Verbose = false; // its question is expected; anything more fails the check below
        const double ms = MillisecondsOf([&] { EmptyCmdClick(*s.State); });
        Expect(s.Ui.Messages == 1, "emptying the trash showed more than its question");
        Expect(!fs::exists(tree->Root / kTrashFolder), "the trash is gone");
        return ms;
    };
    c.Floor = [=] {
        Fill(*tree, kTrashFolder, "e", 0, k);
        const double ms = MillisecondsOf([&] { floorprog::RemoveTree(tree->Path(kTrashFolder)); });
        Expect(!fs::exists(tree->Root / kTrashFolder), "floor emptytrash");
        return ms;
    };
    return c;
}

// The five renames that make category 2 FS active, and back.
const std::vector<std::pair<std::string, std::string>> kActivation = {
    {"AIRCRAFT/C182S", "QOR02/C182S"},
    {"AIRCRAFT/FSFSCONV", "QOR02/FSFSCONV"},
    {"AIRCRAFT", "tmp1"},
    {"QOR02", "AIRCRAFT"},
    {"tmp1", "QOR01"},
};

void Rename(const Tree& tree, const std::string& from, const std::string& to) {
    if (::rename(tree.Path(from).c_str(), tree.Path(to).c_str()) != 0)
        throw std::runtime_error("cannot rename " + from + " to " + to);
}

void UndoActivation(const Tree& tree) {
    for (auto it = kActivation.rbegin(); it != kActivation.rend(); ++it)
        Rename(tree, it->second, it->first);
}

Case Activate(const fs::path& base, int n) {
    auto tree = std::make_shared<Tree>();
    auto catalog = std::make_shared<std::string>();
    Case c;
    c.Line = "activate n=" + std::to_string(n);
    c.SetUp = [=] {
        *tree = MakeTree(base, "activate");
        Fill(*tree, "QOR02", "f", 0, n);
        *catalog = tree->Data + "QOR.DAT";
        fs::copy_file(*catalog, *catalog + ".bench", fs::copy_options::overwrite_existing);
    };
    c.Korvane = [=] {
        Session s(*tree);
        s.ShowCategory(0, 2);
        s.Ui.Messages = 0;
        const double ms = MillisecondsOf([&] { CatCmdClick(*s.State, kSetFsActiveCategory); });
        Expect(s.Ui.Messages == 0, "setting a category FS active showed a message");
        Expect(s.Lines(0) == n + 1 && s.Lines(1) == n + 1, "both panes show the new AIRCRAFT");
        UndoActivation(*tree);
        fs::copy_file(*catalog + ".bench", *catalog, fs::copy_options::overwrite_existing);
        return ms;
    };
    c.Floor = [=] {
        const double ms = MillisecondsOf([&] {
            for (const auto& [from, to] : kActivation)
                Rename(*tree, from, to);
            ListFloor(*tree, "AIRCRAFT");
        });
        UndoActivation(*tree);
        return ms;
    };
    return c;
}

// Runs both sides once to warm up, then `repetitions` times each, alternating so that a slow
// moment of the machine hits both.
bool Measure(const Case& c, int repetitions) {
    try {
        c.SetUp();
        c.Korvane();
        c.Floor();
        std::vector<double> k;
        std::vector<double> f;
        for (int r = 0; r < repetitions; ++r) {
            k.push_back(c.Korvane());
            f.push_back(c.Floor());
        }
        const double korvaneMs = Median(k);
        const double floorMs = Median(f);
        std::printf("%s korvane_ms=%.2f floor_ms=%.2f ratio=%.2f\n", c.Line.c_str(), korvaneMs,
                    floorMs, floorMs > 0 ? korvaneMs / floorMs : 0.0);
        std::fflush(stdout);
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", c.Line.c_str(), e.what());
        return false;
    }
}

int Usage() {
    std::fprintf(stderr, "usage: korvane_bench_moves [--dir FOLDER] [--repetitions N] "
                         "[--only CASE] [--keep]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int repetitions = 3;
    bool keep = false;
    std::string only;
    fs::path dir = fs::temp_directory_path();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--repetitions" && i + 1 < argc) {
            repetitions = std::atoi(argv[++i]);
            if (repetitions < 1)
                return Usage();
        } else if (arg == "--dir" && i + 1 < argc) {
            dir = argv[++i];
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (arg == "--keep") {
            keep = true;
        } else {
            return Usage();
        }
    }

    const fs::path base =
        dir / ("korvane-bench-moves-" + std::to_string(std::random_device{}() % 1000000));
    int failures = 0;
    try {
        fs::create_directories(base);
        std::fprintf(stderr, "working in %s\n", base.string().c_str());
        const std::vector<Case> cases = {
            Transfer(base, 1000, 10000), Transfer(base, 10000, 10000), Trash(base, 10000),
            Untrash(base, 10000),        RestoreAll(base, 10000),      EmptyTrash(base, 10000),
            Activate(base, 10000),
        };
        for (const Case& c : cases) {
            if (!only.empty() && c.Line.rfind(only, 0) != 0)
                continue;
            failures += Measure(c, repetitions) ? 0 : 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane_bench_moves: %s\n", e.what());
        ++failures;
    }
    if (keep) {
        std::fprintf(stderr, "kept %s\n", base.string().c_str());
    } else {
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    return failures == 0 ? 0 : 1;
}
