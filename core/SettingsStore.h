#pragma once
// The per-user settings store, addressed by application, section and key. Values are text; a
// key that is not there reads as empty text. Key names are compared without regard to case.

#include <map>
#include <string>

namespace korvane {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string GetSetting(const std::string& app, const std::string& section,
                                   const std::string& key) = 0;
    virtual void SaveSetting(const std::string& app, const std::string& section,
                             const std::string& key, const std::string& value) = 0;
};

// A store kept in memory, for tests and for runs that must not touch the user's settings.
class MemorySettingsStore : public SettingsStore {
public:
    std::string GetSetting(const std::string& app, const std::string& section,
                           const std::string& key) override;
    void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override;

private:
    static std::string Id(const std::string& app, const std::string& section,
                          const std::string& key);
    std::map<std::string, std::string> values_;
};

} // namespace korvane
