/*
 * Keeps settings in one map whose key joins app, section and case-folded key name with newlines,
 * so both methods address the same entry and a missing entry reads as empty text.
 */
#include "SettingsStore.h"

#include "Text.h"

namespace korvane {

std::string MemorySettingsStore::Id(const std::string& app, const std::string& section,
                                    const std::string& key) {
    // Key names are compared without regard to case, like the Windows settings store.
    return app + '\n' + section + '\n' + FoldCase(key);
}

std::string MemorySettingsStore::GetSetting(const std::string& app, const std::string& section,
                                            const std::string& key) {
    auto it = values_.find(Id(app, section, key));
    return it == values_.end() ? std::string{} : it->second;
}

void MemorySettingsStore::SaveSetting(const std::string& app, const std::string& section,
                                      const std::string& key, const std::string& value) {
    // Saving under the same key in any letter case overwrites the earlier value.
    values_[Id(app, section, key)] = value;
}

} // namespace korvane
