// korvane_bench_bmp: the memory the picture viewer needs for one 10,000 x 8,000 BMP (a
// 240 MB file of 24-bit pixels), decoded at most at screen size. Run by hand:
//
//   korvane_bench_bmp [WIDTH HEIGHT]
//
// It writes the picture row by row into a temporary folder, then loads it as the viewer does
// for a 1920 x 1080 screen and prints:
//
//   bmp 10000x8000 file_mb=<f> decoded=<w>x<h> ms=<t> rss_before_mb=<b> peak_rss_mb=<p>
//
// rss_before_mb is the resident size just before the load, peak_rss_mb the largest resident
// size of the whole run: their difference is what the load needed.

#include "FileSystem.h"
#include "PictureLoader.h"

#include <QGuiApplication>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void PutU16(std::string& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void PutU32(std::string& out, std::size_t at, std::uint32_t v) {
    PutU16(out, at, v & 0xFFFF);
    PutU16(out, at + 2, v >> 16);
}

// A 24-bit BMP of colour bands, written a row at a time.
void WriteBmp(const std::filesystem::path& path, int width, int height) {
    const std::uint64_t stride = (std::uint64_t(width) * 24 + 31) / 32 * 4;
    std::string headers(54, '\0');
    headers[0] = 'B';
    headers[1] = 'M';
    PutU32(headers, 2, static_cast<std::uint32_t>(54 + stride * height));
    PutU32(headers, 10, 54);
    PutU32(headers, 14, 40);
    PutU32(headers, 18, static_cast<std::uint32_t>(width));
    PutU32(headers, 22, static_cast<std::uint32_t>(height));
    PutU16(headers, 26, 1);
    PutU16(headers, 28, 24);
    std::ofstream out(path, std::ios::binary);
    out << headers;
    std::string row(stride, '\0');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            row[3 * std::size_t(x)] = static_cast<char>(x * 255 / width);
            row[3 * std::size_t(x) + 1] = static_cast<char>(y * 255 / height);
            row[3 * std::size_t(x) + 2] = static_cast<char>((x + y) & 0xFF);
        }
        out << row;
    }
}

double ResidentMb() {
    std::ifstream status("/proc/self/statm");
    long pages = 0, resident = 0;
    status >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int width = argc > 2 ? std::stoi(argv[1]) : 10000;
    const int height = argc > 2 ? std::stoi(argv[2]) : 8000;

    const auto folder = std::filesystem::temp_directory_path() / "korvane-bench-bmp";
    std::filesystem::create_directories(folder);
    const auto file = folder / "scan.bmp";
    WriteBmp(file, width, height);
    const double fileMb = double(std::filesystem::file_size(file)) / (1024.0 * 1024.0);

    auto fso = korvane::CreateDiskFileSystem();
    const double before = ResidentMb();
    const auto start = std::chrono::steady_clock::now();
    const korvane::ui::LoadedPicture picture =
        korvane::ui::LoadPicture(*fso, file.string(), QSize(1920, 1080));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    std::filesystem::remove_all(folder);
    if (picture.Image.isNull()) {
        std::fprintf(stderr, "not shown: %s\n", picture.Problem.c_str());
        return 1;
    }
    std::printf("bmp %dx%d file_mb=%.0f decoded=%dx%d ms=%lld rss_before_mb=%.1f "
                "peak_rss_mb=%.1f\n",
                width, height, fileMb, picture.Image.width(), picture.Image.height(),
                static_cast<long long>(ms), before, PeakMb());
    return 0;
}
