/*
 * Lays out a minimal FS2000 install on disk from hand-written files and builds an application
 * state over two temporary folders. The layout helpers all write through TempDir::WriteFile, which
 * creates missing parent folders, so they can be called in any order. The harness owns the FS2000
 * folder, the data folder, the disk file system, the scripted interface, the settings and the
 * state, and wires the state's list clicks once it is built.
 */
#include "Fs2000Fixture.h"

#include "AircraftLists.h"
#include "Catalog.h"
#include "StartUp.h"
#include "Text.h"

namespace korvane::test {

std::string AircraftCfg(const std::string& title) {
    // Lines end in CRLF and model= is left empty; the title is the only part that varies.
    return "[fltsim.0]\r\ntitle=" + title +
           "\r\nsim=plane\r\nmodel=\r\n\r\n[General]\r\n"
           "atc_type=CESSNA\r\n";
}

void LayOutFs2000Program(const TempDir& root) {
    // Only the presence of the file matters here, so its contents are two bytes.
    root.WriteFile("FS2000.exe", "MZ");
    root.WriteFile("fs2000.cfg", "[MAIN]\r\nUser Objects=Airplane\r\n[USERINTERFACE]\r\n"
                                 "SITUATION=PILOTS\\FLTSIM\r\n");
    root.WriteFile("PILOTS/FLTSIM.FLT", "[Main]\r\nTitle=Default flight\r\n[Sim.0]\r\n"
                                        "Aircraft=Cessna Skylane 182S\r\n");
}

void LayOutFs2000(const TempDir& root) {
    // Program files first, then the default aircraft whose title the flight file names as its
    // aircraft.
    LayOutFs2000Program(root);
    AddAircraft(root, "AIRCRAFT", "c182s", kDefaultTitle);
    root.WriteFile("AIRCRAFT/FSFSCONV/aircraft.cfg", AircraftCfg("Converter"));
}

std::string CatalogRecordBytes(const std::string& name, bool active, bool deleted) {
    // The name is padded to kNameWidth, and each flag is stored as kTrue or kFalse, not as a C++
    // bool.
    return EncodeCategoryRecord(
        {FixedWidth(name, kNameWidth), active ? kTrue : kFalse, deleted ? kTrue : kFalse});
}

void AddAircraft(const TempDir& root, const std::string& folder, const std::string& name,
                 const std::string& title) {
    // The path is folder/name/aircraft.cfg, and any missing folders are created on the way.
    root.WriteFile(folder + "/" + name + "/aircraft.cfg", AircraftCfg(title));
}

Fs2000Harness::Fs2000Harness()
    : Disk(CreateDiskFileSystem()), State(*Disk, Ui, Settings, Data.str()) {
    ConnectListClicks(State);
}

void Fs2000Harness::StoreFsPath() {
    // Fs.str() ends with the separator, so the stored FSPath does too.
    Settings.SaveSetting(kSettingsApp, kSettingsSection, "FSPath", Fs.str());
}

} // namespace korvane::test
