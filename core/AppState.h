#pragma once
// The application state: the program-wide data every command reads and writes, the services it
// leans on, and the main window's controls as plain models.

#include "ListModel.h"
#include "TitleMemory.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

class FileSystem;
class InstanceLock;
class SettingsStore;
class UserInterface;

inline constexpr const char* kAppTitle = "Korvane";
inline constexpr std::size_t kNameWidth = 30;  // CategoryRecord::Name
inline constexpr std::size_t kTitleWidth = 50; // AircraftEntry::Title
inline constexpr std::size_t kPathWidth = 200; // AircraftEntry::Path
inline constexpr std::int32_t kCyan = 0x00FFFF00;
inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

// A message's caption: the program's name and what the message is about (" - Carefull !").
inline std::string MessageTitle(const char* suffix) {
    return std::string(kAppTitle) + suffix;
}

struct CategoryRecord {
    std::string Name;         // exactly 30 characters, padded with spaces
    std::int16_t Active = 0;  // non-zero: the FS active category
    std::int16_t Deleted = 0; // non-zero: a free record
};

// The catalog in memory, numbered from 1 like the records of QOR.DAT.
class CategoryTable {
public:
    int Count() const { return static_cast<int>(records_.size()); }
    bool Has(int n) const { return n >= 1 && n <= Count(); }
    CategoryRecord& operator()(int n) { return records_.at(static_cast<std::size_t>(n - 1)); }
    const CategoryRecord& operator()(int n) const {
        return records_.at(static_cast<std::size_t>(n - 1));
    }
    void Assign(std::vector<CategoryRecord> records) { records_ = std::move(records); }

private:
    std::vector<CategoryRecord> records_;
};

struct AircraftEntry {
    std::string Title;          // exactly 50 characters, padded with spaces
    std::int16_t IsDefault = 0; // non-zero: FS2000's default aircraft
    // The folder's whole path; moves use it, so that a long path never points at the wrong
    // folder.
    std::string FullPath;

    // The path in its display width: FullPath cut or padded to exactly 200 characters. Made when
    // asked rather than kept, since a list of ten thousand aircraft would hold every path twice.
    std::string Path() const;
};

// A label's caption or a button's enabled state, with a hook for the view.
struct ControlState {
    std::string Caption;
    bool Enabled = true;
    std::function<void()> Changed;

    void SetCaption(std::string caption);
    void SetEnabled(bool enabled);
};

// The main window's controls that the logic reads and writes.
struct MainControls {
    std::array<ListModel, 2> CatLst{ListModel(ListModel::Selection::Single),
                                    ListModel(ListModel::Selection::Single)};
    std::array<ListModel, 2> PlanesLst{ListModel(ListModel::Selection::Extended),
                                       ListModel(ListModel::Selection::Extended)};
    std::array<ControlState, 2> PrmLbl;
    std::array<ControlState, 2> TrfBtn;
    std::array<ControlState, 4> CatCmd;
};

struct AppState {
    AppState(FileSystem& fso, UserInterface& ui, SettingsStore& settings, std::string dataDir);
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // Services.
    FileSystem& Fso;
    UserInterface& Ui;
    SettingsStore& Settings;
    // The folder that holds QOR.DAT and qor.htm, with a trailing separator.
    std::string DataDir;

    // The FS2000 folder, always ending with the separator.
    std::string FsPath;
    std::int32_t ForeColor = 0;
    std::int16_t CatPane = 0;
    std::int16_t PlanesPane = 0;
    std::string MsgText;
    std::int32_t MaxListCount = 0; // 32 bits: a folder may hold more than 32767 subfolders
    std::int16_t TrashDeleting = 0;
    CategoryTable Categories;
    std::array<std::vector<AircraftEntry>, 3> PaneAircraft;
    std::vector<AircraftEntry> TrashAircraft;
    AircraftEntry DefaultAircraft;
    std::string AppTitle;

    MainControls Controls;
    TitleMemory Titles;

    // Run by StartUp as soon as the FS2000 folder is known and before anything is listed:
    // finishes or rolls back work that a killed run left half done. Returns false when start-up
    // cannot go on.
    std::function<bool(AppState&)> RecoverInterruptedWork;

    // The lock that keeps a second Korvane away from the data folder and the FS2000 folder
    // (InstanceLock.h). StartUp takes it before it looks at either, and ends the program when
    // another run holds it. The program sets it for its whole run; without it nothing is locked.
    InstanceLock* Lock = nullptr;

    // Whether FS2000 runs now (a few words on it, or nothing), asked before any command moves or
    // deletes a folder. The program sets FindRunningFs2000 (Fs2000Process.h); unset, nothing is
    // asked, so that tests never depend on what else runs on the machine.
    std::function<std::optional<std::string>(const std::string& fsPath)> Fs2000Running;

    // The catalog file.
    std::string CatalogPath() const { return DataDir + "QOR.DAT"; }
};

} // namespace korvane
