#pragma once
// Builds a realistic FS2000 folder on disk for the demo, the tests and the benchmarks:
//
//   FS2000.exe              a small stand-in program file (only its existence is tested)
//   fs2000.cfg              FS2000's settings, with SITUATION=PILOTS\FLTSIM in [USERINTERFACE]
//   PILOTS/FLTSIM.FLT       the default flight, with Aircraft=<default title> in [Sim.0]
//   SCENERY/                an unrelated FS2000 folder
//   AIRCRAFT/C182S/         the default aircraft; its aircraft.cfg's first title= is its title
//   AIRCRAFT/FSFSCONV/      FS2000's converter folder (never an aircraft)
//   AIRCRAFT/<aircraft>/    the generated aircraft
//   QOR02/, QOR03/, ...     only when categories are asked for (with QOR.DAT in CatalogDir)
//
// The generated aircraft look like the add-ons users collect: folder and file names and the
// [fltsim.0] / title keys in any letter case, titles with commas (the title then ends at the
// comma), quoted titles with a "; comment" behind them, keys padded with blanks and tabs,
// Windows-1252 characters (é, ü, ©, €, the en dash) written as Windows-1252 bytes, UTF-8 files
// with and without a byte-order mark, one UTF-16LE file with a byte-order mark, CR LF, LF and
// CR line ends, variant sections in reverse order. The first few aircraft each show one such
// feature; the rest draw from the common ones. A few aircraft hold real BMP, GIF and JPEG
// pictures (and texture bitmaps in subfolders, which the picture viewer must not show).
//
// The same options and seed always give the same tree, on every platform.
//
// It only ever writes a new tree, never a user's aircraft, so it uses std::filesystem directly;
// it throws std::runtime_error or std::filesystem::filesystem_error when it cannot write the tree.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvane::generator {

enum class Fs2000Layout {
    // The names exactly as FS2000 installs them and as the program spells them: FS2000.exe,
    // fs2000.cfg, PILOTS/FLTSIM.FLT, AIRCRAFT, and aircraft.cfg for the default aircraft.
    Windows,
    // A copy that went through other tools, as under Wine: fs2000.EXE, FS2000.CFG,
    // Pilots/fltsim.flt, Aircraft, and Aircraft.cfg for the default aircraft. Every one of these
    // differs in letter case from the program's spelling.
    Wine,
};

struct Fs2000TreeOptions {
    Fs2000Layout Layout = Fs2000Layout::Windows;
    // Aircraft besides the default one.
    int AircraftCount = 24;
    std::uint64_t Seed = 1;
    // Some aircraft get picture files (BMP, GIF, JPEG).
    bool Pictures = true;
    // Only the aircraft folders and their aircraft.cfg files: no pictures, no model, texture,
    // panel or sound subfolders, no folders without an aircraft. For trees of ten thousand
    // aircraft. The aircraft.cfg files are the same as in a full tree.
    bool Fast = false;
    std::string DefaultTitle = "Cessna Skylane 182S";
    // The default aircraft's folder name; empty: "C182S" (Windows) or "c182s" (Wine).
    std::string DefaultFolder;
    // The name of FS2000's program file; empty: the layout's spelling.
    std::string ExeName;
    // Categories besides the first, FS active one ("FS Aircraft", in AIRCRAFT). Each gets its
    // folder QOR02, QOR03, ... and its marker file, and the aircraft after the first few are
    // spread over all categories. Needs CatalogDir.
    std::vector<std::string> Categories;
    // Where QOR.DAT is written (one record per category, the first one FS active), with the
    // marker file of every category in its folder. Empty: no catalog and no markers, so that
    // the program makes its own first catalog.
    std::filesystem::path CatalogDir;
};

struct Fs2000AircraftInfo {
    // The aircraft's folder relative to the root: AIRCRAFT/Beech_Baron_58, QOR03/lear45.
    std::filesystem::path Folder;
    // The folder's own name, UTF-8.
    std::string Name;
    // The aircraft file's name as written: aircraft.cfg, Aircraft.cfg or AIRCRAFT.CFG.
    std::string CfgName;
    // What ReadAircraftTitle returns for this folder, UTF-8: the first TITLE key after the
    // [FLTSIM.0] line, cut at a comma, without quotes. Empty for the one aircraft whose file has
    // no [fltsim.0] section. Never longer than 50 characters, so it is also the listed line.
    std::string Title;
    // Category number: 1 for AIRCRAFT, n for QORnn.
    int Category = 1;
    bool IsDefault = false;
    // Files directly in the folder whose names hold .BMP, .GIF or .JPG in capitals and that are
    // real pictures; the picture viewer shows these.
    std::vector<std::string> Pictures;
    // Files whose names make them pictures for the viewer but that hold no picture.
    std::vector<std::string> BrokenPictures;
};

struct Fs2000TreeInfo {
    std::filesystem::path Root;
    std::string DefaultTitle;
    // The default aircraft's folder name inside the aircraft folder.
    std::string DefaultFolder;
    // The aircraft folder's name as written: AIRCRAFT or Aircraft.
    std::string AircraftFolder;
    // The program file's name as written.
    std::string ExeName;
    // Category names in catalog order, "FS Aircraft" first; empty without a catalog.
    std::vector<std::string> CategoryNames;
    // Every aircraft folder, the default one first.
    std::vector<Fs2000AircraftInfo> Aircraft;
    // Subfolders of category folders that hold no aircraft: FSFSCONV and, in a full tree, a
    // folder left behind by an add-on installation. Relative to the root.
    std::vector<std::filesystem::path> OtherFolders;
};

// Creates the tree under root (created if missing; what is there already is left alone, and an
// existing file of the same name is replaced).
Fs2000TreeInfo GenerateFs2000Tree(const std::filesystem::path& root,
                                  const Fs2000TreeOptions& options);

} // namespace korvane::generator
