// Holding and letting go of the folders' locks; how a folder is opened and locked is the
// system's (InstanceLockPosix.cpp, InstanceLockWindows.cpp).

#include "InstanceLock.h"

#include "InstanceLockSystem.h"
#include "PathResolver.h"

#include <algorithm>
#include <utility>

namespace korvane {

namespace {

std::string WithoutTrailingSeparators(std::string folder) {
    while (folder.size() > 1 && IsSeparator(folder.back()) && folder[folder.size() - 2] != ':')
        folder.pop_back();
    return folder;
}

} // namespace

namespace lock {

std::string Words(const std::error_code& ec) {
    std::string text = ec.message();
    while (!text.empty() &&
           (text.back() == '.' || text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (text.empty())
        return "system error " + std::to_string(ec.value());
    if (text[0] >= 'A' && text[0] <= 'Z')
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

std::string LockFilePath(const std::string& folder) {
    std::string path = folder;
    if (!path.empty() && !IsSeparator(path.back()))
        path += '/';
    return path + kLockFileName;
}

} // namespace lock

InstanceLock::InstanceLock() = default;
InstanceLock::~InstanceLock() = default;

InstanceLock::Result InstanceLock::Hold(const std::vector<std::string>& folders) {
    std::vector<std::unique_ptr<Held>> now;
    for (const std::string& given : folders) {
        const std::string folder = WithoutTrailingSeparators(given);
        auto held = std::make_unique<Held>();
        held->Folder = given;
        std::string reason;
        if (!lock::OpenFolder(folder, *held, reason)) {
            Release();
            return {Outcome::Failed, given, reason};
        }
        // Two paths of one folder: the lock of the first serves both. A second lock of the same
        // folder would only find the first in its way.
        const auto same = [&held](const std::unique_ptr<Held>& other) {
            return other && held->SameFolder(*other);
        };
        if (std::any_of(now.begin(), now.end(), same))
            continue;
        if (auto before = std::find_if(held_.begin(), held_.end(), same); before != held_.end()) {
            now.push_back(std::move(*before));
            continue;
        }
        const Outcome outcome = lock::LockFolder(folder, *held, reason);
        if (outcome != Outcome::Held) {
            Release();
            return {outcome, given, reason};
        }
        now.push_back(std::move(held));
    }
    // Folders no longer named are let go.
    held_ = std::move(now);
    return {};
}

void InstanceLock::Release() {
    held_.clear();
}

std::vector<std::string> InstanceLock::Folders() const {
    std::vector<std::string> names;
    for (const auto& held : held_)
        if (held)
            names.push_back(held->Folder);
    return names;
}

} // namespace korvane
