#include "Fs2000Files.h"

#include "FieldReader.h"
#include "FileSystem.h"
#include "Text.h"

#include <algorithm>
#include <optional>

namespace korvane {

namespace {

constexpr std::string_view kSituationPrefix = "PILOTS\\";

// Reads the file at path field by field and returns the first value that match gives, stopping
// there. A file that cannot be opened or read reads as a file without fields.
template <class Match>
std::optional<std::string> FirstMatch(FileSystem& fso, const std::string& path, Match match) {
    auto opened = fso.OpenRead(path);
    if (!opened)
        return std::nullopt;
    FieldReader reader(*opened.value());
    std::string field;
    while (reader.Next(field)) {
        if (auto value = match(field))
            return value;
    }
    return std::nullopt;
}

// The name of the default flight in fs2000.cfg: "SITUATION=PILOTS\FLTSIM" gives FLTSIM.
std::optional<std::string> SituationFlight(const std::string& field) {
    auto value = KeyValue(field, "SITUATION", KeyCase::Exact);
    if (!value || !value->starts_with(kSituationPrefix))
        return std::nullopt;
    return value->substr(kSituationPrefix.size());
}

bool IsFirstFltsimSection(const std::string& field) {
    return field.size() >= 10 && UpperAscii(std::string_view(field).substr(0, 10)) == "[FLTSIM.0]";
}

AircraftEntry NoDefaultAircraft() {
    AircraftEntry none;
    none.Title = FixedWidth("", kTitleWidth);
    none.Path = FixedWidth("", kPathWidth);
    return none;
}

} // namespace

AircraftFileScan ScanAircraftFile(FileSystem& fso, const std::string& folder, bool wantListTitle,
                                  bool wantFirstTitle) {
    AircraftFileScan scan;
    // Names match without regard to case; the file is asked for under its usual spelling, which
    // the file system finds without searching the folder.
    const std::string path = folder + kSep + "aircraft.cfg";
    auto opened = fso.OpenRead(path);
    if (!opened) {
        scan.Exists = fso.FileExists(path);
        return scan;
    }
    scan.Exists = true;
    FieldReader reader(*opened.value());
    std::string field;
    bool inFirstSection = false;
    bool listDone = !wantListTitle;
    bool firstDone = !wantFirstTitle;
    while (!(listDone && firstDone) && reader.Next(field)) {
        if (!firstDone) {
            if (auto title = KeyValue(field, "title", KeyCase::Exact)) {
                scan.FirstTitle = *title;
                firstDone = true;
            }
        }
        if (listDone)
            continue;
        if (!inFirstSection) {
            inFirstSection = IsFirstFltsimSection(field);
            continue;
        }
        if (auto title = KeyValue(field, "TITLE", KeyCase::AnyCase)) {
            scan.ListTitle = *title;
            listDone = true;
        }
    }
    return scan;
}

std::string ReadAircraftTitle(FileSystem& fso, const std::string& folder) {
    AircraftFileScan scan = ScanAircraftFile(fso, folder, true, false);
    // Only a folder that exists without its aircraft file is "no plane"; a folder that is gone,
    // or a file that exists but cannot be read, has no title to show.
    if (!scan.Exists)
        return fso.FolderExists(folder) ? kNoPlane : std::string{};
    return scan.ListTitle;
}

namespace {

// The search of the default aircraft, with the way each folder's first title is read left to
// the caller.
template <class FirstTitleOf>
AircraftEntry SearchDefaultAircraft(FileSystem& fso, const std::string& fsPath,
                                    FirstTitleOf firstTitleOf) {
    const auto flight = FirstMatch(fso, fsPath + "fs2000.cfg", SituationFlight);
    if (!flight)
        return NoDefaultAircraft();
    // The flight is named the Windows way (PILOTS\SUB\FLTSIM); its folders use this system's
    // separator.
    std::string flightName = *flight;
    std::replace(flightName.begin(), flightName.end(), '\\', kSep);

    const auto title = FirstMatch(
        fso, fsPath + "PILOTS" + kSep + flightName + ".FLT",
        [](const std::string& field) { return KeyValue(field, "Aircraft", KeyCase::Exact); });
    // An empty title would pick a folder whose title is just as empty and mark every aircraft
    // without a readable title as the default one: it finds nothing.
    if (!title || title->empty())
        return NoDefaultAircraft();

    auto folders = fso.SubFolders(fsPath + "AIRCRAFT");
    if (!folders)
        return NoDefaultAircraft();
    for (const FolderEntry& folder : folders.value()) {
        if (EqualsNoCase(folder.Name, "FSFSCONV"))
            continue;
        // Only the file's first small-letter title counts.
        const std::optional<std::string> first = firstTitleOf(folder.Path);
        if (first && *first == *title) {
            AircraftEntry found;
            found.FullPath = fsPath + "AIRCRAFT" + kSep + folder.Name + kSep;
            found.Title = FixedWidth(*title, kTitleWidth);
            found.Path = FixedWidth(found.FullPath, kPathWidth);
            return found;
        }
    }
    return NoDefaultAircraft();
}

} // namespace

AircraftEntry FindDefaultAircraft(FileSystem& fso, const std::string& fsPath) {
    return SearchDefaultAircraft(fso, fsPath, [&fso](const std::string& folder) {
        return ScanAircraftFile(fso, folder, false, true).FirstTitle;
    });
}

void FindDefaultAircraft(AppState& state) {
    state.DefaultAircraft =
        SearchDefaultAircraft(state.Fso, state.FsPath, [&state](const std::string& folder) {
            if (!state.Titles.Active())
                return ScanAircraftFile(state.Fso, folder, false, true).FirstTitle;
            // The listings that follow read the same files: read each one once for both.
            AircraftFileScan scan = ScanAircraftFile(state.Fso, folder, true, true);
            std::optional<std::string> first = scan.FirstTitle;
            state.Titles.Remember(folder, std::move(scan));
            return first;
        });
}

} // namespace korvane
