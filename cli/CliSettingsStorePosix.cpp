// The user's own settings on POSIX: the INI file of UserSettingsFile.

#include "CliFolders.h"
#include "CliSettingsStore.h"
#include "Text.h"

namespace korvane::cli {

CliSettingsStore::Source UserSettingsSource(FileSystem& fso, const std::string& app,
                                            std::string& problem) {
    auto file = IniFileSource(fso, UserSettingsFile(app).value_or(std::string{}), problem);
    return [app, file](const std::string& wantedApp, const std::string& section,
                       const std::string& key) -> std::optional<std::string> {
        if (!EqualsNoCase(wantedApp, app))
            return std::nullopt;
        return file(wantedApp, section, key);
    };
}

} // namespace korvane::cli
