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

std::string ReadAircraftTitle(FileSystem& fso, const std::string& folder) {
    // Names match without regard to case; the file is asked for under its usual spelling, which
    // the file system finds without searching the folder.
    const std::string path = folder + kSep + "aircraft.cfg";
    auto opened = fso.OpenRead(path);
    if (!opened) {
        // Only a folder that exists without its aircraft file is "no plane"; a folder that is
        // gone, or a file that exists but cannot be opened, has no title to show.
        if (fso.FolderExists(folder) && !fso.FileExists(path))
            return kNoPlane;
        return {};
    }
    FieldReader reader(*opened.value());
    std::string field;
    bool inFirstSection = false;
    while (reader.Next(field)) {
        if (!inFirstSection) {
            inFirstSection = IsFirstFltsimSection(field);
            continue;
        }
        if (auto title = KeyValue(field, "TITLE", KeyCase::AnyCase))
            return *title;
    }
    return {};
}

AircraftEntry FindDefaultAircraft(FileSystem& fso, const std::string& fsPath) {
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
        const auto first =
            FirstMatch(fso, folder.Path + kSep + "aircraft.cfg", [](const std::string& field) {
                return KeyValue(field, "title", KeyCase::Exact);
            });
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

void FindDefaultAircraft(AppState& state) {
    state.DefaultAircraft = FindDefaultAircraft(state.Fso, state.FsPath);
}

} // namespace korvane
