#include "TitleMemory.h"

#include "Fs2000Files.h"

namespace korvane {

TitleMemory::TitleMemory() = default;
TitleMemory::~TitleMemory() = default;

void TitleMemory::End() {
    active_ = false;
    scans_.clear();
}

const AircraftFileScan* TitleMemory::Find(const std::string& folder) const {
    if (!active_)
        return nullptr;
    auto it = scans_.find(folder);
    return it == scans_.end() ? nullptr : &it->second;
}

void TitleMemory::Remember(const std::string& folder, AircraftFileScan scan) {
    if (active_)
        scans_.insert_or_assign(folder, std::move(scan));
}

} // namespace korvane
