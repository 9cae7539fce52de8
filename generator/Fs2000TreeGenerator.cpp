/*
 * Writes a mock Flight Simulator 2000 install under root and returns an Fs2000TreeInfo that
 * records each folder, title and picture it wrote. The steps run in order: the program file, the
 * settings and flight files, the default aircraft, the FSFSCONV folder, the category folders, the
 * generated aircraft, a folder with no aircraft.cfg, and last the optional QOR.DAT catalog. One
 * UniqueNames instance is shared by every aircraft folder claim, so the order of claims decides
 * which folder keeps its plain name and which gets a numeric suffix.
 */
#include "Fs2000TreeGenerator.h"

#include "AircraftGenerator.h"
#include "PictureGenerator.h"
#include "SeededRandom.h"
#include "TextFileBytes.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace fs = std::filesystem;

namespace korvane::generator {
namespace {

struct LayoutNames {
    std::string Exe;
    std::string Config;
    std::string Pilots;
    std::string Flight;
    std::string Aircraft;
    std::string Scenery;
    std::string DefaultFolder;
    std::string DefaultCfg;
};

// The two layouts list the same names and differ only in letter case; the brace order must match
// the field order of LayoutNames.
LayoutNames NamesFor(Fs2000Layout layout) {
    if (layout == Fs2000Layout::Wine) {
        return {"fs2000.EXE", "FS2000.CFG", "Pilots", "fltsim.flt",
                "Aircraft",   "Scenery",    "c182s",  "Aircraft.cfg"};
    }
    return {"FS2000.exe", "fs2000.cfg", "PILOTS", "FLTSIM.FLT",
            "AIRCRAFT",   "SCENERY",    "C182S",  "aircraft.cfg"};
}

// Any existing file is truncated. The stream is closed before it is checked, so a failure during
// the final flush also throws.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + PathToUtf8(path));
    }
}

// The bytes begin with "MZ" and zeros up to offset 64, then a line of text, and are zero-padded to
// exactly 2048 bytes.
std::string StandInProgram() {
    std::string bytes = "MZ";
    bytes.resize(64, '\0');
    bytes += "This file stands in for Flight Simulator 2000's program file; it was made by "
             "korvane-mkfs2000 and does not run.\r\n";
    bytes.resize(2048, '\0');
    return bytes;
}

// SITUATION=PILOTS\<flightName> ties the settings file to the flight file written into the Pilots
// folder. The text is built with bare \n and converted to Windows-1252 with CR LF by EncodeText.
std::string SettingsFile(const std::string& flightName) {
    std::string t;
    t += "[MAIN]\nUser Objects=Airplane, Helicopter\nLocation=0,0,1024,768,\\\\.\\DISPLAY1\n";
    t += "Maximized=1\nProcSpeed=412\nHideTaskBar=0\n\n";
    t += "[DISPLAY]\nTextureMaxLoad=6\nTEXTURE_BILINEAR=1\nTEXTURE_QUALITY=2\n";
    t += "IMAGE_QUALITY=0.75\nWideViewAspect=False\nUPPER_FRAMERATE_LIMIT=30\n\n";
    t += "[DISPLAY.Device.3dfx Voodoo3.0]\nMode=1024x768x16\nTriLinear=1\nMipBias=8\n\n";
    t += "[SOUND]\nSOUND=1\nSOUND_QUALITY=2\nENGINE=1\nCOCKPIT=1\nENVIRONMENT=1\n";
    t += "SOUND_LOD=1\nSOUND_VOLUME=8000\n\n";
    t += "[SCENERY]\nLENSFLARE=1\nDYNAMIC_SCENERY=1\nIMAGE_COMPLEXITY=3\nDENSITY=3\n\n";
    t += "[WEATHER]\nCLOUD_DRAW_DISTANCE=20\nCLOUD_COVERAGE_DENSITY=8\nTHERMAL_VISUALS=0\n\n";
    t += "[USERINTERFACE]\nPAGE=START\nOPTIONS_VIEW=0\nSHOW_ALL_SITUATIONS=0\n";
    t += "SITUATION=PILOTS\\" + flightName + "\nPROMPT_ON_EXIT=1\n\n";
    t += "[CONTROLS]\nControls_Default=Standard\nControls_Current=Standard\nKBDAIL=64,64,64\n";
    t += "KBDELEV=64,64,64\nKBDRUD=64,64,64\n\n";
    t += "[JOYSTICK_MAIN]\nJOYSTICK=1\nFORCE_FEEDBACK=1\n";
    return EncodeText(t, TextEncoding::Cp1252, LineEnd::CrLf);
}

// Aircraft= in [Sim.0] holds the default title, and that is how the flight refers to the default
// aircraft. The degree signs are UTF-8 in the source and are encoded to Windows-1252 on output.
std::string FlightFile(const std::string& flightName, const std::string& aircraftTitle) {
    std::string t;
    t += "[Main]\nTitle=" + flightName + "\n";
    t += "Description=Default flight: Meigs Field, Chicago, runway 36, ready for take-off.\n";
    t += "MissionType=0\nAppVersion=7.00\n\n";
    t += "[Options]\nSound=True\nPause=False\nTitleText=True\n\n";
    t += "[Sim.0]\nAircraft=" + aircraftTitle + "\n\n";
    t += "[SimVars.0]\nLatitude=N41\u00B0 51' 39.56\"\nLongitude=W87\u00B0 36' 28.79\"\n";
    t += "Altitude=+000588.00\nPitch=0\nBank=0\nHeading=0\nSimOnGround=True\n\n";
    t += "[Weather]\nWindsSurfaceLayer=0,0,0,0\nVisibility=20.00\nTemperature=15\n\n";
    t += "[DateTime]\nSeason=Summer\nYear=2000\nDay=180\nHours=14\nMinutes=0\n";
    return EncodeText(t, TextEncoding::Cp1252, LineEnd::CrLf);
}

// The number is zero-padded to two digits, so 2 gives QOR02 and 99 gives QOR99.
std::string CategoryFolderName(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "QOR%02d", n);
    return buf;
}

// One 34-byte catalog record: the name in Windows-1252 cut or padded to 30 bytes, then Active
// and Deleted as little-endian 16-bit flags.
std::string CatalogRecord(const std::string& name, bool active) {
    // The name is cut before padding, so longer names lose their tail. "FS Aircraft" (11 bytes)
    // gets 19 spaces. The Active flag becomes FF FF when active and 00 00 otherwise, and Deleted
    // is always 00 00.
    std::string record = Utf8ToCp1252(name).substr(0, 30);
    record.resize(30, ' ');
    const char flag = active ? '\xFF' : '\0';
    record += flag;
    record += flag;
    record += '\0';
    record += '\0';
    return record;
}

// variant makes BMP and GIF contents differ between files, while every JPEG is the same sample.
// NotAPicture yields plain text, which gives a file whose name may look like a picture but whose
// contents are not one.
std::string PictureBytes(PictureKind kind, int variant) {
    switch (kind) {
    case PictureKind::Bmp8:
        return MakeBmp(160, 120, 8, variant);
    case PictureKind::Bmp24:
        return MakeBmp(160, 120, 24, variant);
    case PictureKind::Gif:
        return MakeGif(120, 90, variant);
    case PictureKind::Jpeg:
        return SampleJpeg();
    case PictureKind::NotAPicture:
        return "This download was cut off before it ended.\r\n";
    }
    // This is reached only for a value outside the listed enumerators, and it writes an empty
    // file.
    return {};
}

// What an add-on leaves beside its aircraft.cfg: model, panel, sound and texture folders, and
// now and then a readme. The texture bitmaps lie in a subfolder, where the picture viewer must
// not look.
void WriteAircraftExtras(const fs::path& folder, int index, SeededRandom& rng) {
    // Every call takes 1024 draws for the model bytes plus one or two Chance draws, so the output
    // of later aircraft depends on how many earlier aircraft got extras.
    fs::create_directory(folder / "model");
    std::string model(1024, '\0');
    for (char& c : model) {
        c = static_cast<char>(rng.Below(256));
    }
    WriteBytes(folder / "model" / "aircraft.mdl", model);
    fs::create_directory(folder / "panel");
    WriteBytes(folder / "panel" / "panel.cfg",
               "[Window Titles]\r\nWindow00=Main Panel\r\nWindow01=Radio Stack\r\n");
    fs::create_directory(folder / "sound");
    WriteBytes(folder / "sound" / "sound.cfg", "[FLTSIM]\r\nalias=Cessna182s\\Sound\r\n");
    fs::create_directory(folder / "texture");
    // The aircraft index is used as the variant, so texture bitmaps differ from one aircraft to
    // the next.
    WriteBytes(folder / "texture" / "fuselage_t.bmp", MakeBmp(32, 32, 24, index));
    // Roughly 30% of aircraft get a readme, and a second draw picks the letter case of its name.
    if (rng.Chance(30)) {
        WriteBytes(folder / (rng.Chance(50) ? "Readme.txt" : "README.TXT"),
                   Utf8ToCp1252("Installation: copy this folder into your Aircraft folder.\r\n"
                                "Freeware \u00A9 the author. Not for sale.\r\n"));
    }
}

// Folder names unique without regard to case, as Windows needs them: a second Beech_Baron_58
// becomes Beech_Baron_58_2.
class UniqueNames {
public:
    // Each candidate is inserted under its FoldForUniqueness key, and the first key not yet
    // present wins. If "Beech" is taken, the loop tries "Beech_2", then "Beech_3", and so on. The
    // unfolded name is returned, and every call reserves it, including calls whose result is
    // ignored.
    std::string Claim(const std::string& wanted) {
        std::string name = wanted;
        for (int n = 2; !taken_.insert(FoldForUniqueness(name)).second; ++n) {
            name = wanted + "_" + std::to_string(n);
        }
        return name;
    }

private:
    std::unordered_set<std::string> taken_;
};

} // namespace

Fs2000TreeInfo GenerateFs2000Tree(const fs::path& root, const Fs2000TreeOptions& options) {
    if (options.AircraftCount < 0) {
        throw std::invalid_argument("the aircraft count cannot be negative");
    }
    if (!options.Categories.empty() && options.CatalogDir.empty()) {
        throw std::invalid_argument("categories need a folder for QOR.DAT (CatalogDir)");
    }
    // 98 extra categories plus FS Aircraft make 99, which fills the folder names QOR02 through
    // QOR99.
    if (options.Categories.size() > 98) {
        throw std::invalid_argument("at most 99 categories fit the catalog's lists");
    }
    const LayoutNames names = NamesFor(options.Layout);
    const std::string flightName = "FLTSIM";

    Fs2000TreeInfo info;
    info.Root = root;
    info.DefaultTitle = options.DefaultTitle;
    // An empty option falls back to the layout's name.
    info.DefaultFolder =
        options.DefaultFolder.empty() ? names.DefaultFolder : options.DefaultFolder;
    info.AircraftFolder = names.Aircraft;
    info.ExeName = options.ExeName.empty() ? names.Exe : options.ExeName;

    fs::create_directories(root);
    WriteBytes(root / PathFromUtf8(info.ExeName), StandInProgram());
    WriteBytes(root / names.Config, SettingsFile(flightName));
    fs::create_directory(root / names.Pilots);
    WriteBytes(root / names.Pilots / names.Flight, FlightFile(flightName, options.DefaultTitle));
    fs::create_directory(root / names.Scenery);

    const fs::path aircraftDir = root / names.Aircraft;
    fs::create_directory(aircraftDir);
    UniqueNames unique;

    // The default folder is claimed first, so it always keeps its exact name, and any generated
    // aircraft that wants the same name gets a suffix.
    const std::string defaultName = unique.Claim(info.DefaultFolder);
    fs::create_directory(aircraftDir / PathFromUtf8(defaultName));
    WriteBytes(aircraftDir / PathFromUtf8(defaultName) / names.DefaultCfg,
               DefaultAircraftCfg(options.DefaultTitle));
    Fs2000AircraftInfo defaultInfo;
    defaultInfo.Folder = fs::path(names.Aircraft) / PathFromUtf8(defaultName);
    defaultInfo.Name = defaultName;
    defaultInfo.CfgName = names.DefaultCfg;
    defaultInfo.Title = options.DefaultTitle;
    defaultInfo.IsDefault = true;
    info.Aircraft.push_back(defaultInfo);

    // Claiming FSFSCONV keeps generated aircraft out of this folder. It goes into OtherFolders
    // rather than Aircraft because it holds no aircraft.cfg.
    unique.Claim("FSFSCONV");
    fs::create_directory(aircraftDir / "FSFSCONV");
    // The explicit length 31 covers the 30 text bytes plus the \x1A. With 97 zeros added, the file
    // is 128 bytes.
    WriteBytes(aircraftDir / "FSFSCONV" / "FSFSCONV.DAT",
               std::string("FS2000 aircraft converter data\x1A", 31) + std::string(97, '\0'));
    info.OtherFolders.push_back(fs::path(names.Aircraft) / "FSFSCONV");

    // Category 1 is the FS active one and lives in the aircraft folder.
    std::vector<fs::path> categoryDirs = {aircraftDir};
    // Index i in categoryDirs and categoryRel stands for category i+1. The extra category folders
    // sit at root, beside the aircraft folder, not inside it.
    std::vector<fs::path> categoryRel = {fs::path(names.Aircraft)};
    for (std::size_t i = 0; i < options.Categories.size(); ++i) {
        const std::string folder = CategoryFolderName(static_cast<int>(i) + 2);
        fs::create_directory(root / folder);
        categoryDirs.push_back(root / folder);
        categoryRel.emplace_back(folder);
    }

    // Separate streams, so that the aircraft are the same whatever the other options are.
    SeededRandom aircraftRng(options.Seed);
    // XOR with different constants gives each stream its own seed derived from the one option.
    SeededRandom placeRng(options.Seed ^ 0x5EEDCA7E6012ULL);
    SeededRandom extrasRng(options.Seed ^ 0xE7A5F00DULL);
    // Fast turns off both pictures and the extra folders written below.
    const bool pictures = options.Pictures && !options.Fast;
    // The +1 reserves room for the default aircraft, which is already in the list.
    info.Aircraft.reserve(static_cast<std::size_t>(options.AircraftCount) + 1);
    for (int i = 0; i < options.AircraftCount; ++i) {
        AircraftPlan plan = PlanAircraft(i, aircraftRng, pictures, options.DefaultTitle);
        // The awkward aircraft stay in the FS active category, where a first start shows them.
        const int spread = placeRng.Below(static_cast<int>(categoryDirs.size()));
        const int category = plan.Showcase ? 0 : spread;

        Fs2000AircraftInfo a;
        a.Name = unique.Claim(plan.FolderName);
        a.Folder = categoryRel[static_cast<std::size_t>(category)] / PathFromUtf8(a.Name);
        a.CfgName = plan.CfgName;
        a.Title = plan.Title;
        // Category numbers are 1-based: index 0, the aircraft folder, is category 1.
        a.Category = category + 1;
        const fs::path folder =
            categoryDirs[static_cast<std::size_t>(category)] / PathFromUtf8(a.Name);
        fs::create_directory(folder);
        WriteBytes(folder / plan.CfgName, plan.CfgBytes);
        // Aircraft i starts its picture variants at 3i, so aircraft 2 uses 6, 7 and so on.
        int variant = i * 3;
        for (const PicturePlan& p : plan.Pictures) {
            WriteBytes(folder / p.Name, PictureBytes(p.Kind, variant++));
            // Files whose names the viewer ignores are written but not listed. Names that count as
            // pictures but hold text go to BrokenPictures.
            if (NameCountsAsPicture(p.Name)) {
                (p.Kind == PictureKind::NotAPicture ? a.BrokenPictures : a.Pictures)
                    .push_back(p.Name);
            }
        }
        if (!options.Fast) {
            WriteAircraftExtras(folder, i, extrasRng);
        }
        info.Aircraft.push_back(std::move(a));
    }

    // The stray folder is claimed after all aircraft, so a generated aircraft with the same name
    // keeps the plain name and this folder gets the suffix.
    if (!options.Fast) {
        // An add-on's folder unpacked one level too high: it holds no aircraft.cfg.
        const std::string stray = unique.Claim("Repaints_to_install");
        fs::create_directory(aircraftDir / stray);
        WriteBytes(aircraftDir / stray / "readme.txt",
                   "Copy each repaint folder into the texture folder of its aircraft.\r\n");
        info.OtherFolders.push_back(fs::path(names.Aircraft) / stray);
    }

    // A CatalogDir with no categories still writes a catalog holding the single FS Aircraft
    // record.
    if (!options.CatalogDir.empty()) {
        info.CategoryNames.push_back("FS Aircraft");
        for (const std::string& name : options.Categories) {
            info.CategoryNames.push_back(name);
        }
        std::string catalog;
        for (std::size_t i = 0; i < info.CategoryNames.size(); ++i) {
            catalog += CatalogRecord(info.CategoryNames[i], i == 0);
            // Each category folder gets an empty file named after its category plus .QOR, with the
            // name used as given. Only record 0 is marked active.
            WriteBytes(categoryDirs[i] / PathFromUtf8(info.CategoryNames[i] + ".QOR"), "");
        }
        fs::create_directories(options.CatalogDir);
        WriteBytes(options.CatalogDir / "QOR.DAT", catalog);
    }
    return info;
}

} // namespace korvane::generator
