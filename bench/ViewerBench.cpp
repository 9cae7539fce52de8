// korvane_bench_viewer: how long the picture viewer takes to open an aircraft folder of twenty
// 4000 x 3000 JPEGs, and how much memory it needs for it. Run by hand:
//
//   korvane_bench_viewer [--keep]
//
// It writes the pictures into a temporary folder (in a child process, so that making them does
// not count towards the memory figure), then double-clicks the aircraft as the main window does
// and prints:
//
//   viewer pictures=20 ms=<t> peak_rss_mb=<m>
//
// ms is the double-click to the shown window, every picture decoded; peak_rss_mb the largest
// resident size of the whole run. The pictures are decoded at most at screen size, so the
// figure depends on the screen: run it under xvfb-run -s "-screen 0 1920x1080x24" for a usual
// desktop, or on the offscreen platform (800 x 600). The screen and the decoded size go to
// stderr; stdout holds only the result line.

#include "AppState.h"
#include "FileSystem.h"
#include "PctForm.h"
#include "SettingsStore.h"
#include "UserInterface.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#ifdef _WIN32
#include <psapi.h>
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

namespace fs = std::filesystem;
using namespace korvane;

namespace {

constexpr int kPictures = 20;
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// No window waits for the user here; a message means a picture was not shown.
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

// A photo-like picture: sky and ground gradients, an aircraft shape, and grain everywhere so
// that the JPEG is as large as a camera's.
QImage MakePhoto(int variant) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    {
        QPainter p(&image);
        QLinearGradient sky(0, 0, 0, kHeight);
        sky.setColorAt(0.0, QColor::fromHsv((200 + variant * 7) % 360, 160, 230));
        sky.setColorAt(0.65, QColor::fromHsv((190 + variant * 7) % 360, 60, 250));
        sky.setColorAt(0.66, QColor(90, 120 + variant, 60));
        sky.setColorAt(1.0, QColor(40, 70, 30));
        p.fillRect(image.rect(), sky);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(230, 230, 235));
        p.setPen(QPen(QColor(60, 60, 70), 12));
        p.drawEllipse(QRectF(800 + variant * 40, 1000, 2400, 420));
        p.drawRect(QRectF(1700 + variant * 40, 700, 600, 1000));
    }
    std::minstd_rand grain(static_cast<unsigned>(variant) + 1);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const int d = static_cast<int>(grain() % 25) - 12;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                           std::clamp(qBlue(c) + d, 0, 255));
        }
    }
    return image;
}

bool WritePictures(const fs::path& folder) {
    for (int i = 0; i < kPictures; ++i) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!MakePhoto(i).save(&buffer, "JPG", 90))
            return false;
        std::ofstream out(folder / ("shot" + std::to_string(i + 1) + ".jpg"), std::ios::binary);
        out.write(bytes.constData(), bytes.size());
        if (!out)
            return false;
    }
    std::ofstream(folder / "aircraft.cfg") << "[fltsim.0]\ntitle=Bench Photographer\n";
    return true;
}

#ifdef _WIN32
bool MakePicturesApart(const fs::path& folder) {
    return WritePictures(folder);
}

double PeakRssMb() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}
#else
// In a child process: the full-size images it paints never count towards the viewer's peak.
bool MakePicturesApart(const fs::path& folder) {
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
        _exit(WritePictures(folder) ? 0 : 1);
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
#ifdef __APPLE__
    return static_cast<double>(usage.ru_maxrss) / (1024.0 * 1024.0);
#else
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
#endif
}
#endif

} // namespace

int main(int argc, char* argv[]) {
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0) {
            keep = true;
        } else {
            std::fprintf(stderr, "usage: korvane_bench_viewer [--keep]\n");
            return 2;
        }
    }

    const fs::path root = fs::temp_directory_path() /
                          ("korvane-bench-viewer-" + std::to_string(std::random_device{}()));
    const fs::path folder = root / "AIRCRAFT" / "Photographer";
    fs::create_directories(folder);
    std::fprintf(stderr, "writing %d pictures of %d x %d into %s\n", kPictures, kWidth, kHeight,
                 folder.string().c_str());
    if (!MakePicturesApart(folder)) {
        std::fprintf(stderr, "could not write the pictures\n");
        return 1;
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::unique_ptr<FileSystem> fso = CreateDiskFileSystem();
    BenchUi ui;
    MemorySettingsStore settings;
    AppState state(*fso, ui, settings, (root / "data").string() + static_cast<char>(kSep));
    AircraftEntry entry;
    entry.Title = "Bench Photographer";
    entry.FullPath = folder.string();
    state.PaneAircraft[0].push_back(entry);
    state.Controls.PlanesLst[0].AddItem(entry.Title, 0);
    state.Controls.PlanesLst[0].SetListIndex(0);

    ui::PictureViewer viewer(state);
    const auto start = std::chrono::steady_clock::now();
    viewer.PlanesLstDblClick(0);
    QCoreApplication::processEvents();
    const auto end = std::chrono::steady_clock::now();

    int status = 0;
    ui::PctForm* window = viewer.Window();
    if (!window || window->ImgCount() != kPictures || ui.Messages != 0) {
        std::fprintf(stderr, "the viewer did not show the %d pictures\n", kPictures);
        status = 1;
    } else {
        const QSize screen = window->screen()->size();
        const QSize decoded = window->Img(0)->pixmap().size();
        std::fprintf(stderr, "screen %d x %d, pictures decoded at %d x %d\n", screen.width(),
                     screen.height(), decoded.width(), decoded.height());
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(end - start).count();
        std::printf("viewer pictures=%d ms=%lld peak_rss_mb=%.0f\n", kPictures,
                    static_cast<long long>(ms), PeakRssMb());
    }
    viewer.Close();
    if (!keep) {
        std::error_code ec;
        fs::remove_all(root, ec);
    } else {
        std::fprintf(stderr, "kept %s\n", root.string().c_str());
    }
    return status;
}
