#pragma once
// The settings store over QSettings.
//
// Where the values live:
//   - the user's own store: on Windows the registry, under
//     HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>\<section>, the place
//     Windows programs of FS2000's time kept such settings, so that an existing FS2000 folder
//     setting is found; elsewhere the INI file <config>/<application>/<application>.ini of the
//     user's configuration folder (on Linux ~/.config/QOR/QOR.ini), with one [section] per
//     section;
//   - an INI file named on the command line (--settings FILE, and the demo's own file), with the
//     same [section] layout.
//
// Key names are compared without regard to case: a value stored under "FsPath" is read as
// "FSPath", and writing "FSPath" replaces it under its existing spelling.

#include "SettingsStore.h"

#include <QString>

#include <functional>
#include <memory>

class QSettings;

namespace korvane::ui {

class QtSettingsStore final : public SettingsStore {
public:
    // The user's own store.
    QtSettingsStore();
    // The INI file at path (created when a value is first written).
    explicit QtSettingsStore(const QString& iniPath);

    std::string GetSetting(const std::string& app, const std::string& section,
                           const std::string& key) override;
    void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override;

    // Where the values of an application are kept, for messages and the README.
    QString Location(const std::string& app) const;

    // Told when a value could not be written, with the place it was meant for. The logic has
    // no way to hear of it (saving a setting cannot fail for it), so the program tells the user.
    void SetWriteFailed(std::function<void(const QString& location)> handler) {
        writeFailed_ = std::move(handler);
    }

private:
    std::unique_ptr<QSettings> Open(const std::string& app) const;

    QString iniPath_; // empty: the user's own store
    std::function<void(const QString&)> writeFailed_;
};

} // namespace korvane::ui
