// The settings korvane-cli reads; where the user's own are kept is in
// CliSettingsStorePosix.cpp and CliSettingsStoreWindows.cpp.

#include "CliSettingsStore.h"

#include "FileSystem.h"
#include "IniSettingsFile.h"
#include "Text.h"

#include <memory>

namespace korvane::cli {

namespace {

// A settings file is a few lines; anything far larger is not one.
constexpr std::uint64_t kMaxSettingsBytes = 1024 * 1024;

} // namespace

std::string CliSettingsStore::Id(const std::string& app, const std::string& section,
                                 const std::string& key) {
    // Names are compared without regard to case, like the window's store.
    return FoldCase(app) + '\n' + FoldCase(section) + '\n' + FoldCase(key);
}

void CliSettingsStore::Ignore(const std::string& app, const std::string& section,
                              const std::string& key) {
    thisRun_[Id(app, section, key)] = std::nullopt;
}

std::string CliSettingsStore::GetSetting(const std::string& app, const std::string& section,
                                         const std::string& key) {
    if (auto it = thisRun_.find(Id(app, section, key)); it != thisRun_.end())
        return it->second.value_or(std::string{});
    if (!source_)
        return {};
    return source_(app, section, key).value_or(std::string{});
}

void CliSettingsStore::SaveSetting(const std::string& app, const std::string& section,
                                   const std::string& key, const std::string& value) {
    thisRun_[Id(app, section, key)] = value;
}

CliSettingsStore::Source IniFileSource(FileSystem& fso, const std::string& path,
                                       std::string& problem) {
    auto file = std::make_shared<IniSettingsFile>();
    if (fso.FileExists(path)) {
        if (auto bytes = fso.ReadFile(path, kMaxSettingsBytes))
            *file = IniSettingsFile::Parse(*bytes);
        else
            problem = bytes.error().Describe();
    }
    return [file](const std::string&, const std::string& section, const std::string& key) {
        return file->Value(section, key);
    };
}

} // namespace korvane::cli
