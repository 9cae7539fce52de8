#pragma once
// The window's settings, read by korvane-cli, which never changes them: a value saved during a
// run (the FS2000 folder given with --fs, once it has passed the window's checks) is kept for
// that run only.

#include "SettingsStore.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace korvane {
class FileSystem;
}

namespace korvane::cli {

class CliSettingsStore final : public SettingsStore {
public:
    // Reads one stored value: nothing when there is none.
    using Source = std::function<std::optional<std::string>(
        const std::string& app, const std::string& section, const std::string& key)>;

    explicit CliSettingsStore(Source source) : source_(std::move(source)) {}

    // The key reads as empty for this run, whatever is stored (--fs: the stored folder is not
    // looked at).
    void Ignore(const std::string& app, const std::string& section, const std::string& key);

    std::string GetSetting(const std::string& app, const std::string& section,
                           const std::string& key) override;
    void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override;

private:
    static std::string Id(const std::string& app, const std::string& section,
                          const std::string& key);
    Source source_;
    std::map<std::string, std::optional<std::string>> thisRun_; // nothing: ignored
};

// The values of an INI file written by the window (a missing file holds none). problem is set
// when the file is there but cannot be read.
CliSettingsStore::Source IniFileSource(FileSystem& fso, const std::string& path,
                                       std::string& problem);

// The values the window keeps for app in the user's own store: the registry on Windows, the INI
// file of UserSettingsFile elsewhere. Other applications read as having none.
CliSettingsStore::Source UserSettingsSource(FileSystem& fso, const std::string& app,
                                            std::string& problem);

} // namespace korvane::cli
