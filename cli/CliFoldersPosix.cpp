// Where korvane-cli finds its folders on POSIX: /proc/self/exe and the XDG base folders.

#include "CliFolders.h"
#include "CliFoldersSystem.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace korvane::cli {

namespace {

namespace fs = std::filesystem;

// An environment variable as UTF-8 text; empty when it is not set.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string{} : std::string(value);
}

// A base folder of the XDG rules: the variable when it holds an absolute path, else the
// fallback under the home folder.
std::string XdgFolder(const char* variable, const char* underHome) {
    const std::string value = Environment(variable);
    if (!value.empty() && PathFromUtf8(value).is_absolute())
        return value;
    return Environment("HOME") + "/" + underHome;
}

} // namespace

std::string ProgramFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return PathToUtf8(self.parent_path());
}

std::string PerUserDataDir() {
    return XdgFolder("XDG_DATA_HOME", ".local/share") + "/korvane";
}

std::optional<std::string> UserSettingsFile(const std::string& app) {
    return FileText(XdgFolder("XDG_CONFIG_HOME", ".config") + "/" + app + "/" + app + ".ini");
}

} // namespace korvane::cli
