// Real aircraft files of many add-ons and simulator generations (tests/data/corpus/SOURCES.md):
// each folder's title as listed, and whether the default-aircraft search recognises it.
//
// The expected titles were read off the files by hand: the listed title is the first title key
// (any case) after the first [fltsim.0] line in file order; the search title is the file's
// first small-letter "title" key. Both with blanks around '=' allowed, quotes and a trailing
// "; comment" removed.

#include "FileSystem.h"
#include "Fs2000Files.h"
#include "TempDir.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace korvane {
namespace {

namespace fs = std::filesystem;

const std::string kCorpus = std::string(KORVANE_CORPUS_DIR) + kSep + "aircraft";

struct CorpusAircraft {
    const char* Folder;
    const char* Listed;   // ReadAircraftTitle
    const char* Searched; // the first small-letter title; "" when the search cannot see one
    // When the search cannot see the folder: a title it holds all the same, which the search
    // must not match.
    const char* Unseen = "";
};

const CorpusAircraft kCorpusAircraft[] = {
    // Tabs before '=' and a space after it; Windows-1252 elsewhere in the file.
    {"dla-jodel-dr1050", "Jodel DR-1050", "Jodel DR-1050"},
    {"dla-jodel-dr1050-head-mixed-eol", "Jodel DR-1050", "Jodel DR-1050"},
    {"fgmembers-hampden", "Hampden", "Hampden"},
    {"fs9-alphasim-swift-fr5", "ALPHA Swift FR5", "ALPHA Swift FR5"},
    // 49 characters, tab-padded key.
    {"fsx-aerosoft-a318", "Aerosoft A318 professional BRITISH AIRWAYS G-EUNA",
     "Aerosoft A318 professional BRITISH AIRWAYS G-EUNA"},
    {"fsx-carenado-c208b-surair", "C208B Grand Caravan EX", "C208B Grand Caravan EX"},
    {"fsx-default-c208b-es", "Cessna Grand Caravan Paint1", "Cessna Grand Caravan Paint1"},
    {"fsx-ifly-737-800-dup-sections", "iFly 737-800 (Normal screen)",
     "iFly 737-800 (Normal screen)"},
    {"fsx-wilco-emb190-surair", "Embraer 190 house", "Embraer 190 house"},
    // Quoted titles followed by "; Variation name".
    {"msfs-automegapack-a320neo-dup-titles", "Airbus A320 Neo Asobo", "Airbus A320 Neo Asobo"},
    // Its only section is [FLTSIM.%]: no section 0 to list, but the search reads any title.
    {"msfs-automegapack-fragment-fltsim-percent", "", "Airbus A320 Neo TEMPLATE"},
    // Title= with a capital T only.
    {"msfs-bigradials-goose-utf8-copyright", "The BRG BR", "", "The BRG BR"},
    // [FLTSIM.0] is the last section; the search takes the first title of the file.
    {"msfs-blacksquare-baron-fltsim0-last", "Analog Baron 58 Default",
     "Black Square Baron 58 Default Black"},
    {"msfs-blacksquare-kingair-reverse-order", "Black Square King Air 350 Default Red", "",
     "Black Square King Air 350 Default Blue"},
    // Keys sorted: the title is far below the section line; unquoted with blanks around '='.
    {"msfs-carenado-c337-skymaster", "Carenado C337H Skymaster II D-IKSWG",
     "Carenado C337H Skymaster II D-IKSWG"},
    {"msfs-dc3-livery-emerald-Title-key", "Douglas DC-3 EMERALD DEE", "",
     "Douglas DC-3 EMERALD DEE"},
    {"msfs-javier-b748", "Boeing 747-8i Asobo", "Boeing 747-8i Asobo"},
    {"msfs-jf-bae146-200", "Just Flight 146-200 DCX", "Just Flight 146-200 DCX"},
    {"msfs-jpl-c152-Title-key", "Cessna 152 JPL", "", "Cessna 152 JPL"},
    {"msfs-jpl-c152-aerobat-kenmore", "Cessna 152 Aero Kenmore Livery",
     "Cessna 152 Aero Kenmore Livery"},
    {"msfs-salty-b7478i-livery", "Boeing 747-8i Salty Simulations",
     "Boeing 747-8i Salty Simulations"},
    {"p3d-carenado-a36-cheva", "~A36~ 60th Anniversary by Cheva",
     "~A36~ 60th Anniversary by Cheva"},
    {"p3d-carenado-c172n-skyhawk2", "C172N Skyhawk II", "C172N Skyhawk II"},
    {"p3d-pmdg-777-300er-surair", "PMDG 777-300ER PMDG House", "PMDG 777-300ER PMDG House"},
    // UTF-16 with a byte-order mark.
    {"p3dv4sdk-irsim-mooney-bravo", "Mooney Bravo", "Mooney Bravo"},
    // sim.cfg, not aircraft.cfg: no aircraft for FS2000.
    {"p3dv4sdk-esfo-externalsim", "NOPLANE", "", "Externally Simulated Flying Object (Slow)"},
    {"p3dv4sdk-simpleairplane", "NOPLANE", "", "ISimObject.Simple.Airplane"},
    {"swift-terrainprobe-simobject", "NOPLANE", "", "swiftTerrainProbe0"},
    // 115 sections; [Fltsim.0] in mixed case.
    {"utlive-a320-echo-ai-scanner", "UTLive_320_Daedalus", "UTLive_320_Daedalus"},
};

TEST(CorpusTest, TheTableCoversEveryCorpusFolder) {
    std::set<std::string> inTable;
    for (const auto& a : kCorpusAircraft)
        inTable.insert(a.Folder);
    std::set<std::string> onDisk;
    for (const auto& entry : fs::directory_iterator(kCorpus))
        if (entry.is_directory())
            onDisk.insert(entry.path().filename().string());
    EXPECT_EQ(inTable, onDisk);
}

TEST(CorpusTest, ListsEachAircraftUnderItsTitle) {
    auto fso = CreateDiskFileSystem();
    for (const auto& a : kCorpusAircraft)
        EXPECT_EQ(ReadAircraftTitle(*fso, kCorpus + kSep + a.Folder), a.Listed) << a.Folder;
}

// Copies one corpus folder into a fresh FS2000 folder, beside a decoy, with a default flight
// whose aircraft is title, and runs the search.
AircraftEntry SearchCorpusFolder(FileSystem& fso, const test::TempDir& dir, const char* folder,
                                 const std::string& title) {
    dir.WriteFile("fs2000.cfg", "[Main]\r\nSITUATION=PILOTS\\FLTSIM\r\n");
    dir.WriteFile("PILOTS/FLTSIM.FLT", "[Sim.0]\r\nAircraft=" + title + "\r\n");
    dir.WriteFile("AIRCRAFT/decoy/aircraft.cfg", "[fltsim.0]\r\ntitle=Decoy\r\n");
    fs::copy(fs::path(kCorpus) / folder, dir.MakeDir(std::string("AIRCRAFT/") + folder),
             fs::copy_options::recursive);
    return FindDefaultAircraft(fso, dir.str());
}

TEST(CorpusTest, TheDefaultSearchFindsEachFirstSmallLetterTitle) {
    auto fso = CreateDiskFileSystem();
    for (const auto& a : kCorpusAircraft) {
        if (*a.Searched == '\0')
            continue;
        test::TempDir dir;
        const AircraftEntry found = SearchCorpusFolder(*fso, dir, a.Folder, a.Searched);
        EXPECT_EQ(found.FullPath, dir.str() + "AIRCRAFT" + kSep + a.Folder + kSep) << a.Folder;
        EXPECT_EQ(TrimRight(found.Title), LeftChars(a.Searched, kTitleWidth)) << a.Folder;
    }
}

TEST(CorpusTest, TheDefaultSearchIgnoresCapitalTitleKeysAndSimCfgFiles) {
    auto fso = CreateDiskFileSystem();
    for (const auto& a : kCorpusAircraft) {
        if (*a.Searched != '\0')
            continue;
        ASSERT_NE(*a.Unseen, '\0') << a.Folder;
        test::TempDir dir;
        const AircraftEntry found = SearchCorpusFolder(*fso, dir, a.Folder, a.Unseen);
        EXPECT_EQ(TrimRight(found.Title), "") << a.Folder;
        EXPECT_EQ(found.FullPath, "") << a.Folder;
    }
}

} // namespace
} // namespace korvane
