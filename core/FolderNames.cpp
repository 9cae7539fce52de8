#include "FolderNames.h"

#include "Text.h"

namespace korvane {

void FolderNames::Add(std::string_view name, bool isFolder) {
    std::vector<FolderIntake::Entry>& same = byFolded_[FoldCase(name)];
    for (FolderIntake::Entry& entry : same) {
        if (entry.Name == name) {
            entry.IsFolder = isFolder;
            return;
        }
    }
    same.push_back({std::string(name), isFolder});
    ++size_;
}

std::optional<FolderIntake::Entry> FolderNames::Find(std::string_view name) const {
    const auto found = byFolded_.find(FoldCase(name));
    if (found == byFolded_.end())
        return std::nullopt;
    const FolderIntake::Entry* chosen = nullptr;
    for (const FolderIntake::Entry& entry : found->second) {
        if (entry.Name == name)
            return entry;
        if (chosen == nullptr || entry.Name < chosen->Name)
            chosen = &entry;
    }
    if (chosen == nullptr)
        return std::nullopt;
    return *chosen;
}

} // namespace korvane
