// korvane_bench_lists: how long listing a category and starting up take, next to the least any
// lister must do. Run by hand:
//
//   korvane_bench_lists [--dir FOLDER] [--repetitions N] [--layout windows|wine] [--keep]
//
// It writes FS2000 folders of 1,000 and 10,000 aircraft into FOLDER (a tmpfs such as /dev/shm,
// or a folder on disk; the system's temporary folder unless told) and prints:
//
//   list n=<N> korvane_ms=<t> floor_ms=<t> ratio=<r>        FillAircraftList of AIRCRAFT
//   startup n=10000 korvane_ms=<t> floor_ms=<t> ratio=<r>   StartUp against one floor pass
//
// The floor is a plain POSIX program that does what every lister has to do: read the category
// folder, and for each subfolder open its aircraft.cfg (looking the name up without regard to
// case when the exact spelling is not there) and read it up to the title after [fltsim.0]. It
// decodes nothing and keeps nothing but the title.
//
// Every figure is the median of the repetitions (5 unless told), after one warm-up run of each
// side, so both read from the system's file cache. Each Korvane repetition starts from a new
// application state, as a first listing in a run does. Korvane's results are checked too: the
// listed titles must be the titles the generator wrote, with one default aircraft marked.
// Progress and problems go to stderr; stdout holds only the result lines.

#include "AircraftLists.h"
#include "AppState.h"
#include "FileSystem.h"
#include "Fs2000Files.h"
#include "SettingsStore.h"
#include "StartUp.h"
#include "Text.h"
#include "UserInterface.h"

#include "Fs2000TreeGenerator.h"

#ifdef _WIN32
#include <cwchar>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// No window: the runs must never wait for the user. A message means something went wrong, so
// each one is printed.
class BenchUi : public UserInterface {
public:
    int Messages = 0;

    int ShowMessage(const std::string& title, const std::string& prompt, int, int) override {
        ++Messages;
        std::fprintf(stderr, "message shown: %s: %s\n", title.c_str(), prompt.c_str());
        return kAnswerOk;
    }
    std::optional<std::string> AskFsPathText() override { return std::nullopt; }
    void ApplyForeColor(std::int32_t) override {}
    std::string AskCategoryName(int, const std::string&) override { return "CANCELED"; }
    bool ShowTrashDialog(TrashDialogModel&) override { return false; }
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

// --- The floor ------------------------------------------------------------------------------

bool EqualsNoCaseAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

#ifndef _WIN32
// Opens folder/aircraft.cfg in whatever letter case it is written; -1 when there is none.
int OpenAircraftFile(const std::string& folder) {
    const int fd = ::open((folder + "/aircraft.cfg").c_str(), O_RDONLY);
    if (fd >= 0 || errno != ENOENT) {
        return fd;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return -1;
    }
    int found = -1;
    while (const dirent* e = ::readdir(dir)) {
        if (EqualsNoCaseAscii(e->d_name, "aircraft.cfg")) {
            found = ::open((folder + "/" + e->d_name).c_str(), O_RDONLY);
            break;
        }
    }
    ::closedir(dir);
    return found;
}
#endif

// Reads lines up to the first "title ... =" line after the [fltsim.0] line.
class TitleScanner {
public:
    // Feeds one line; true when it was the title line.
    bool Line(std::string_view line) {
        std::size_t i = 0;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        line.remove_prefix(i);
        if (!inSection_) {
            inSection_ = line.size() >= 10 && EqualsNoCaseAscii(line.substr(0, 10), "[fltsim.0]");
            return false;
        }
        if (line.size() < 6 || !EqualsNoCaseAscii(line.substr(0, 5), "title")) {
            return false;
        }
        std::size_t k = 5;
        while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) {
            ++k;
        }
        if (k >= line.size() || line[k] != '=') {
            return false;
        }
        title_ = std::string(line.substr(k + 1));
        return true;
    }
    const std::string& Title() const { return title_; }

private:
    bool inSection_ = false;
    std::string title_;
};

// read(buf, n) returns the bytes read, 0 at the end, negative on an error.
template <class ReadChunk> bool ReadUpToTitle(ReadChunk read, std::string& title) {
    TitleScanner scanner;
    std::string carry;
    char buf[4096];
    for (;;) {
        const auto got = read(buf, sizeof buf);
        if (got <= 0) {
            break;
        }
        std::size_t start = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(got); ++i) {
            if (buf[i] != '\n' && buf[i] != '\r') {
                continue;
            }
            std::string_view line(buf + start, i - start);
            if (!carry.empty()) {
                carry.append(line);
                line = carry;
            }
            if (scanner.Line(line)) {
                title = scanner.Title();
                return true;
            }
            carry.clear();
            start = i + 1;
        }
        carry.append(buf + start, static_cast<std::size_t>(got) - start);
    }
    if (!carry.empty() && scanner.Line(carry)) {
        title = scanner.Title();
        return true;
    }
    return false;
}

// One floor pass over a category folder; returns the number of aircraft files read.
#ifdef _WIN32
// Windows finds a file name in any letter case, so the one spelling always opens.
int FloorPass(const std::string& categoryFolder, std::size_t& titleBytes) {
    std::error_code ec;
    fs::directory_iterator it(fs::path(std::u8string(categoryFolder.begin(), categoryFolder.end())),
                              ec);
    if (ec) {
        return -1;
    }
    int files = 0;
    for (const fs::directory_entry& e : it) {
        if (!e.is_directory(ec) || e.path().filename() == "FSFSCONV") {
            continue;
        }
        std::FILE* f = _wfopen((e.path() / L"aircraft.cfg").c_str(), L"rb");
        if (f == nullptr) {
            continue;
        }
        std::string title;
        ReadUpToTitle([f](char* buf, std::size_t n) { return std::fread(buf, 1, n, f); }, title);
        titleBytes += title.size();
        std::fclose(f);
        ++files;
    }
    return files;
}
#else
int FloorPass(const std::string& categoryFolder, std::size_t& titleBytes) {
    DIR* dir = ::opendir(categoryFolder.c_str());
    if (dir == nullptr) {
        return -1;
    }
    int files = 0;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name == "." || name == ".." || name == "FSFSCONV") {
            continue;
        }
        const std::string sub = categoryFolder + "/" + e->d_name;
        bool isDir = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            struct stat st {};
            isDir = ::stat(sub.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        if (!isDir) {
            continue;
        }
        const int fd = OpenAircraftFile(sub);
        if (fd < 0) {
            continue;
        }
        std::string title;
        ReadUpToTitle([fd](char* buf, std::size_t n) { return ::read(fd, buf, n); }, title);
        titleBytes += title.size();
        ::close(fd);
        ++files;
    }
    ::closedir(dir);
    return files;
}
#endif

// --- Korvane --------------------------------------------------------------------------------

struct Context {
    fs::path Root;
    generator::Fs2000TreeInfo Info;
    std::string FsPath; // with the trailing separator
};

// Compares the listed titles with the generator's, as multisets.
bool ListMatchesTree(const AppState& state, const Context& ctx, int pane) {
    const auto& list = state.Controls.PlanesLst[static_cast<std::size_t>(pane)];
    const auto& row = state.PaneAircraft[static_cast<std::size_t>(pane)];
    std::vector<std::string> listed;
    int defaults = 0;
    for (int i = 0; i < list.ListCount(); ++i) {
        const AircraftEntry& entry = row[static_cast<std::size_t>(list.ItemData(i))];
        listed.push_back(TrimRight(entry.Title));
        defaults += entry.IsDefault != 0 ? 1 : 0;
    }
    std::vector<std::string> expected;
    for (const auto& a : ctx.Info.Aircraft) {
        if (a.Category == 1) {
            expected.push_back(a.Title);
        }
    }
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    if (listed != expected || defaults != 1) {
        std::size_t differ = 0;
        for (std::size_t i = 0; i < std::min(listed.size(), expected.size()); ++i) {
            differ += listed[i] != expected[i] ? 1 : 0;
        }
        std::fprintf(stderr,
                     "check failed in pane %d: %zu lines listed, %zu expected, %zu titles differ, "
                     "%d marked as default\n",
                     pane, listed.size(), expected.size(), differ, defaults);
        return false;
    }
    return true;
}

struct Services {
    std::unique_ptr<FileSystem> Fso = CreateDiskFileSystem();
    BenchUi Ui;
    MemorySettingsStore Settings;
};

bool RunList(const Context& ctx, double& ms, bool check) {
    Services s;
    AppState state(*s.Fso, s.Ui, s.Settings, ctx.FsPath);
    state.FsPath = ctx.FsPath;
    FindDefaultAircraft(state);
    // The folder as the program names it; under the wine layout it is found ignoring case.
    const std::string folder = ctx.FsPath + kAircraftFolder + kSep;
    FsStatus status;
    ms = MillisecondsOf([&] { status = FillAircraftList(state, folder, 0); });
    if (!status) {
        std::fprintf(stderr, "FillAircraftList failed: %s\n", status.error().Describe().c_str());
        return false;
    }
    return !check || ListMatchesTree(state, ctx, 0);
}

bool RunStartUp(const Context& ctx, const std::string& dataDir, double& ms, bool check) {
    Services s;
    s.Settings.SaveSetting(kSettingsApp, kSettingsSection, "FSPath", ctx.Root.string());
    AppState state(*s.Fso, s.Ui, s.Settings, dataDir);
    ConnectListClicks(state);
    StartUpResult result = StartUpResult::Failed;
    ms = MillisecondsOf([&] { result = StartUp(state); });
    if (result != StartUpResult::Ready) {
        std::fprintf(stderr, "StartUp did not get ready\n");
        return false;
    }
    return !check || (ListMatchesTree(state, ctx, 0) && ListMatchesTree(state, ctx, 1));
}

bool RunFloor(const Context& ctx, double& ms) {
    const std::string folder = (ctx.Root / ctx.Info.AircraftFolder).string();
    std::size_t titleBytes = 0;
    int files = 0;
    ms = MillisecondsOf([&] { files = FloorPass(folder, titleBytes); });
    if (files != static_cast<int>(ctx.Info.Aircraft.size())) {
        std::fprintf(stderr, "the floor read %d aircraft files, the tree has %zu\n", files,
                     ctx.Info.Aircraft.size());
        return false;
    }
    return true;
}

// Runs both sides once to warm up (checking Korvane's result), then `repetitions` times each,
// alternating so that a slow moment of the machine hits both.
bool Measure(int repetitions, const std::function<bool(double&, bool)>& korvane,
             const std::function<bool(double&)>& floor, double& korvaneMs, double& floorMs) {
    double ms = 0;
    if (!korvane(ms, true) || !floor(ms)) {
        return false;
    }
    std::vector<double> k;
    std::vector<double> f;
    for (int r = 0; r < repetitions; ++r) {
        if (!korvane(ms, false)) {
            return false;
        }
        k.push_back(ms);
        if (!floor(ms)) {
            return false;
        }
        f.push_back(ms);
    }
    korvaneMs = Median(k);
    floorMs = Median(f);
    return true;
}

Context MakeTree(const fs::path& base, int aircraft, generator::Fs2000Layout layout) {
    Context ctx;
    ctx.Root = base / ("fs2000-" + std::to_string(aircraft));
    generator::Fs2000TreeOptions options;
    options.Layout = layout;
    options.AircraftCount = aircraft - 1; // the default aircraft makes it a round number
    options.Fast = true;
    options.Seed = static_cast<std::uint64_t>(aircraft);
    const auto ms =
        MillisecondsOf([&] { ctx.Info = generator::GenerateFs2000Tree(ctx.Root, options); });
    std::fprintf(stderr, "generated %d aircraft in %.0f ms\n", aircraft, ms);
    ctx.FsPath = ctx.Root.string() + kSep;
    return ctx;
}

void PrintLine(const char* what, int n, double korvaneMs, double floorMs) {
    std::printf("%s n=%d korvane_ms=%.2f floor_ms=%.2f ratio=%.2f\n", what, n, korvaneMs, floorMs,
                floorMs > 0 ? korvaneMs / floorMs : 0.0);
    std::fflush(stdout);
}

int Usage() {
    std::fprintf(stderr, "usage: korvane_bench_lists [--dir FOLDER] [--repetitions N] "
                         "[--layout windows|wine] [--keep]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int repetitions = 5;
    bool keep = false;
    auto layout = generator::Fs2000Layout::Windows;
    fs::path dir = fs::temp_directory_path();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--repetitions" && i + 1 < argc) {
            repetitions = std::atoi(argv[++i]);
            if (repetitions < 1) {
                return Usage();
            }
        } else if (arg == "--layout" && i + 1 < argc) {
            const std::string_view v = argv[++i];
            if (v != "windows" && v != "wine") {
                return Usage();
            }
            layout = v == "wine" ? generator::Fs2000Layout::Wine : generator::Fs2000Layout::Windows;
        } else if (arg == "--dir" && i + 1 < argc) {
            dir = argv[++i];
        } else if (arg == "--keep") {
            keep = true;
        } else {
            return Usage();
        }
    }

    const fs::path base =
        dir / ("korvane-bench-" + std::to_string(std::random_device{}() % 1000000));
    int failures = 0;
    try {
        fs::create_directories(base);
        std::fprintf(stderr, "working in %s\n", base.string().c_str());
        for (int n : {1000, 10000}) {
            const Context ctx = MakeTree(base, n, layout);
            double korvaneMs = 0;
            double floorMs = 0;
            const bool ok = Measure(
                repetitions, [&](double& ms, bool check) { return RunList(ctx, ms, check); },
                [&](double& ms) { return RunFloor(ctx, ms); }, korvaneMs, floorMs);
            if (!ok) {
                ++failures;
                continue;
            }
            PrintLine("list", n, korvaneMs, floorMs);
            if (n != 10000) {
                continue;
            }
            const std::string dataDir = (base / "data").string() + kSep;
            fs::create_directories(dataDir);
            const bool started = Measure(
                repetitions,
                [&](double& ms, bool check) { return RunStartUp(ctx, dataDir, ms, check); },
                [&](double& ms) { return RunFloor(ctx, ms); }, korvaneMs, floorMs);
            if (!started) {
                ++failures;
                continue;
            }
            PrintLine("startup", n, korvaneMs, floorMs);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane_bench_lists: %s\n", e.what());
        ++failures;
    }
    if (keep) {
        std::fprintf(stderr, "kept %s\n", base.string().c_str());
    } else {
        // Deleting ten thousand folders takes long on a disk mounted with "discard"; say so.
        std::fprintf(stderr, "removing %s\n", base.string().c_str());
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    return failures == 0 ? 0 : 1;
}
