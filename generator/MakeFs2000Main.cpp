// korvane-mkfs2000: writes a realistic FS2000 folder to try Korvane on, without FS2000.

#include "Fs2000TreeGenerator.h"

#include "TextFileBytes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;
using korvane::generator::Fs2000Layout;
using korvane::generator::Fs2000TreeOptions;

namespace {

constexpr const char* kUsage =
    "usage: korvane-mkfs2000 DIR [--aircraft N] [--seed S] [--layout wine|windows]\n"
    "                        [--no-pictures] [--fast] [--category NAME]... [--catalog-dir DIR]\n"
    "\n"
    "Creates a folder that looks like a Flight Simulator 2000 installation: FS2000.exe,\n"
    "fs2000.cfg, the default flight, the default aircraft, FSFSCONV and N more aircraft\n"
    "(default 24) with awkward titles, encodings and letter cases, some with pictures.\n"
    "\n"
    "  --layout windows   names as FS2000 installs them (AIRCRAFT, PILOTS, FS2000.exe); default\n"
    "  --layout wine      names in other letter cases (Aircraft, Pilots, fs2000.EXE)\n"
    "  --no-pictures      no BMP, GIF or JPEG files in the aircraft folders\n"
    "  --fast             aircraft folders and aircraft.cfg files only (for 10,000 aircraft)\n"
    "  --category NAME    one more category: its folder QOR02, QOR03, ... gets some aircraft\n"
    "  --catalog-dir DIR  write QOR.DAT and the category marker files (needed by --category)\n"
    "\n"
    "DIR must not exist yet or be empty.\n";

int Usage(const std::string& problem) {
    std::cerr << "korvane-mkfs2000: " << problem << "\n\n" << kUsage;
    return 2;
}

bool ParseNumber(std::string_view text, long long min, long long max, long long& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const std::string s(text);
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (end != s.c_str() + s.size() || v < min || v > max) {
        return false;
    }
    out = v;
    return true;
}

// Nothing there, or an empty folder.
bool IsFreeFolder(const fs::path& dir, std::string& problem) {
    std::error_code ec;
    const auto status = fs::status(dir, ec);
    if (!fs::exists(status)) {
        return true;
    }
    if (!fs::is_directory(status)) {
        problem = "\"" + dir.string() + "\" exists and is not a folder.";
        return false;
    }
    if (!fs::is_empty(dir, ec) || ec) {
        problem = "the folder \"" + dir.string() +
                  "\" is not empty; give a new or an empty folder, so that nothing of yours is "
                  "overwritten.";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Fs2000TreeOptions options;
    fs::path root;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        long long n = 0;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--aircraft") {
            if (!value(v) || !ParseNumber(v, 0, 1000000, n)) {
                return Usage("--aircraft needs a number from 0 to 1000000.");
            }
            options.AircraftCount = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!value(v) || !ParseNumber(v, 0, 0x7FFFFFFFFFFFFFFFLL, n)) {
                return Usage("--seed needs a non-negative number.");
            }
            options.Seed = static_cast<std::uint64_t>(n);
        } else if (arg == "--layout") {
            if (!value(v) || (v != "wine" && v != "windows")) {
                return Usage("--layout is wine or windows.");
            }
            options.Layout = v == "wine" ? Fs2000Layout::Wine : Fs2000Layout::Windows;
        } else if (arg == "--no-pictures") {
            options.Pictures = false;
        } else if (arg == "--fast") {
            options.Fast = true;
        } else if (arg == "--category") {
            if (!value(v) || v.empty()) {
                return Usage("--category needs a name.");
            }
            options.Categories.emplace_back(v);
        } else if (arg == "--catalog-dir") {
            if (!value(v) || v.empty()) {
                return Usage("--catalog-dir needs a folder.");
            }
            options.CatalogDir = korvane::generator::PathFromUtf8(v);
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage("unknown option " + std::string(arg) + ".");
        } else if (root.empty()) {
            root = korvane::generator::PathFromUtf8(arg);
        } else {
            return Usage("only one folder can be given.");
        }
    }
    if (root.empty()) {
        return Usage("give the folder to create.");
    }
    if (!options.Categories.empty() && options.CatalogDir.empty()) {
        return Usage("--category needs --catalog-dir, where QOR.DAT is written.");
    }

    std::string problem;
    if (!IsFreeFolder(root, problem)) {
        std::cerr << "korvane-mkfs2000: refusing to write the FS2000 folder: " << problem << "\n";
        return 1;
    }
    if (!options.CatalogDir.empty() && fs::exists(options.CatalogDir / "QOR.DAT")) {
        std::cerr << "korvane-mkfs2000: refusing to write the catalog: \""
                  << (options.CatalogDir / "QOR.DAT").string()
                  << "\" exists already; remove it or give another --catalog-dir.\n";
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    korvane::generator::Fs2000TreeInfo info;
    try {
        info = korvane::generator::GenerateFs2000Tree(root, options);
    } catch (const std::exception& e) {
        std::cerr << "korvane-mkfs2000: could not create the FS2000 folder: " << e.what() << "\n";
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    int pictures = 0;
    int pictureFolders = 0;
    for (const auto& a : info.Aircraft) {
        pictures += static_cast<int>(a.Pictures.size());
        pictureFolders += a.Pictures.empty() ? 0 : 1;
    }
    std::printf("Created an FS2000 folder in %s (layout %s, seed %llu) in %.2f s\n",
                fs::absolute(root).string().c_str(),
                options.Layout == Fs2000Layout::Wine ? "wine" : "windows",
                static_cast<unsigned long long>(options.Seed), seconds);
    std::printf("  program file      %s\n", info.ExeName.c_str());
    std::printf("  default aircraft  %s, in %s/%s\n", info.DefaultTitle.c_str(),
                info.AircraftFolder.c_str(), info.DefaultFolder.c_str());
    std::printf("  aircraft folders  %zu with an aircraft file (the default one included), "
                "%zu without\n",
                info.Aircraft.size(), info.OtherFolders.size());
    std::printf("  pictures          %d in %d aircraft folders\n", pictures, pictureFolders);
    if (!info.CategoryNames.empty()) {
        std::printf(
            "  catalog           %s\n",
            korvane::generator::PathToUtf8(fs::absolute(options.CatalogDir / "QOR.DAT")).c_str());
        for (std::size_t i = 0; i < info.CategoryNames.size(); ++i) {
            std::printf(
                "  category %-2zu       %s (%s)\n", i + 1, info.CategoryNames[i].c_str(),
                i == 0
                    ? info.AircraftFolder.c_str()
                    : ("QOR" + std::string(i + 1 < 10 ? "0" : "") + std::to_string(i + 1)).c_str());
        }
    }
    constexpr std::size_t kListLimit = 100;
    if (info.Aircraft.size() > kListLimit) {
        std::printf("(the list of the %zu aircraft is not printed above %zu)\n",
                    info.Aircraft.size(), kListLimit);
        return 0;
    }
    std::printf("\nFolder | aircraft file | title the program lists | pictures\n");
    for (const auto& a : info.Aircraft) {
        std::string shown;
        for (const auto& p : a.Pictures) {
            shown += (shown.empty() ? "" : ", ") + p;
        }
        for (const auto& p : a.BrokenPictures) {
            shown += (shown.empty() ? "" : ", ") + p + " (not a picture)";
        }
        std::printf("  %s | %s | %s%s | %s\n", korvane::generator::PathToUtf8(a.Folder).c_str(),
                    a.CfgName.c_str(), a.Title.empty() ? "(empty)" : a.Title.c_str(),
                    a.IsDefault ? " [default]" : "", shown.c_str());
    }
    return 0;
}
