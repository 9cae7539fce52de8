#include "Fs2000Files.h"

#include "FieldReader.h"
#include "FileSystem.h"
#include "Text.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace korvane {

namespace {

constexpr std::string_view kSituationPrefix = "PILOTS\\";

// A stream that ends after kMaxTextFileBytes.
class BoundedInput final : public InputStream {
public:
    explicit BoundedInput(InputStream& inner) : inner_(inner) {}
    std::ptrdiff_t Read(char* buf, std::size_t n) override {
        if (left_ == 0)
            return 0;
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(n, left_));
        const std::ptrdiff_t got = inner_.Read(buf, want);
        if (got > 0)
            left_ -= static_cast<std::uint64_t>(got);
        return got;
    }

private:
    InputStream& inner_;
    std::uint64_t left_ = kMaxTextFileBytes;
};

// Reads the file at path field by field and returns the first value that match gives, stopping
// there. A file that cannot be opened or read reads as a file without fields.
template <class Match>
std::optional<std::string> FirstMatch(FileSystem& fso, const std::string& path, Match match) {
    auto opened = fso.OpenRead(path);
    if (!opened)
        return std::nullopt;
    BoundedInput bounded(*opened.value());
    FieldReader reader(bounded);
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

// Whether the field's first 10 characters, in capitals, read "[FLTSIM.0]".
bool IsFirstFltsimSection(std::string_view field) {
    constexpr std::string_view kSection = "[FLTSIM.0]";
    if (field.size() < kSection.size())
        return false;
    for (std::size_t i = 0; i < kSection.size(); ++i) {
        char c = field[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != kSection[i])
            return false;
    }
    return true;
}

AircraftEntry NoDefaultAircraft() {
    AircraftEntry none;
    none.Title = FixedWidth("", kTitleWidth);
    return none;
}

} // namespace

namespace {

// Reads an opened aircraft file as far as needed for what is asked.
AircraftFileScan ReadAircraftFile(InputStream& in, bool wantListTitle, bool wantFirstTitle) {
    AircraftFileScan scan;
    scan.Exists = true;
    BoundedInput bounded(in);
    FieldReader reader(bounded);
    std::string field;
    field.reserve(256); // most fields fit, so the text grows once at most
    bool inFirstSection = false;
    bool listDone = !wantListTitle;
    bool firstDone = !wantFirstTitle;
    while (!(listDone && firstDone)) {
        // Lines that cannot hold what is still looked for need not be cut into fields: the
        // "[FLTSIM.0]" field begins with '[', a "title=" field holds "title". This spares the
        // lines before the section and, left waiting for the first "title=" only, the rest of a
        // file that writes Title= or TITLE= (read to its end).
        if (listDone)
            reader.SkipLinesWithout({"title"});
        else if (!inFirstSection)
            firstDone ? reader.SkipLinesWithout({"["}) : reader.SkipLinesWithout({"[", "title"});
        if (!reader.Next(field))
            break;
        if (!firstDone) {
            if (auto title = KeyValue(field, "title", KeyCase::Exact)) {
                scan.FirstTitle = std::move(*title);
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
            scan.ListTitle = std::move(*title);
            listDone = true;
        }
    }
    return scan;
}

// The aircraft file's name as the program writes it. Names match without regard to case; the
// file is asked for under its usual spelling, which the file system finds without searching
// the folder.
constexpr const char* kAircraftFileName = "aircraft.cfg";

} // namespace

AircraftFileScan ScanAircraftFile(FileSystem& fso, const std::string& folder, bool wantListTitle,
                                  bool wantFirstTitle) {
    const std::string path = folder + kSep + kAircraftFileName;
    auto opened = fso.OpenRead(path);
    if (!opened) {
        AircraftFileScan scan;
        scan.Exists = fso.FileExists(path);
        return scan;
    }
    return ReadAircraftFile(*opened.value(), wantListTitle, wantFirstTitle);
}

AircraftFileScan ScanAircraftFile(FileSystem& fso, const FolderEntry& folder, bool wantListTitle,
                                  bool wantFirstTitle) {
    auto opened = fso.OpenReadIn(folder, kAircraftFileName);
    if (!opened) {
        AircraftFileScan scan;
        scan.Exists = fso.FileExists(folder.Path + kSep + kAircraftFileName);
        return scan;
    }
    return ReadAircraftFile(*opened.value(), wantListTitle, wantFirstTitle);
}

std::string ReadAircraftTitle(FileSystem& fso, const std::string& folder) {
    AircraftFileScan scan = ScanAircraftFile(fso, folder, true, false);
    // Only a folder that exists without its aircraft file is "no plane"; a folder that is gone,
    // or a file that exists but cannot be read, has no title to show.
    if (!scan.Exists)
        return fso.FolderExists(folder) ? kNoPlane : std::string{};
    return scan.ListTitle;
}

std::string ReadAircraftTitle(FileSystem& fso, const FolderEntry& folder) {
    AircraftFileScan scan = ScanAircraftFile(fso, folder, true, false);
    if (!scan.Exists)
        return fso.FolderExists(folder.Path) ? kNoPlane : std::string{};
    return scan.ListTitle;
}

namespace {

// The search of the default aircraft, with the way each folder's first title is read left to
// the caller.
template <class SubFoldersOf, class FirstTitleOf>
AircraftEntry SearchDefaultAircraft(FileSystem& fso, const std::string& fsPath,
                                    SubFoldersOf subFoldersOf, FirstTitleOf firstTitleOf) {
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

    const std::vector<FolderEntry>* folders = subFoldersOf(fsPath + "AIRCRAFT");
    if (folders == nullptr)
        return NoDefaultAircraft();
    for (const FolderEntry& folder : *folders) {
        if (EqualsNoCase(folder.Name, "FSFSCONV"))
            continue;
        // Only the file's first small-letter title counts.
        const std::optional<std::string> first = firstTitleOf(folder);
        if (first && *first == *title) {
            AircraftEntry found;
            found.FullPath = fsPath + "AIRCRAFT" + kSep + folder.Name + kSep;
            found.Title = FixedWidth(*title, kTitleWidth);
            return found;
        }
    }
    return NoDefaultAircraft();
}

} // namespace

AircraftEntry FindDefaultAircraft(FileSystem& fso, const std::string& fsPath) {
    FsResult<std::vector<FolderEntry>> listed{std::vector<FolderEntry>{}};
    return SearchDefaultAircraft(
        fso, fsPath,
        [&](const std::string& path) {
            listed = fso.SubFolders(path);
            return listed ? &listed.value() : nullptr;
        },
        [&fso](const FolderEntry& folder) {
            return ScanAircraftFile(fso, folder, false, true).FirstTitle;
        });
}

void FindDefaultAircraft(AppState& state) {
    FsResult<std::vector<FolderEntry>> listed{std::vector<FolderEntry>{}};
    state.DefaultAircraft = SearchDefaultAircraft(
        state.Fso, state.FsPath,
        [&](const std::string& path) -> const std::vector<FolderEntry>* {
            listed = state.Fso.SubFolders(path);
            if (!listed)
                return nullptr;
            // The listings that follow list the same folder: list it once for all.
            if (state.Titles.KeepsTitles())
                return state.Titles.RememberListing(path, std::move(listed.value()));
            return &listed.value();
        },
        [&state](const FolderEntry& folder) {
            if (!state.Titles.KeepsTitles())
                return ScanAircraftFile(state.Fso, folder, false, true).FirstTitle;
            // The listings that follow read the same files: read each one once for both.
            AircraftFileScan scan = ScanAircraftFile(state.Fso, folder, true, true);
            // The listings need no first title: it is handed back, not kept.
            std::optional<std::string> first = std::move(scan.FirstTitle);
            scan.FirstTitle.reset();
            state.Titles.Remember(folder, std::move(scan));
            return first;
        });
}

} // namespace korvane
