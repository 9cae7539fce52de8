#pragma once
// Titles remembered during one start-up. Start-up searches the default aircraft among the
// folders of AIRCRAFT and then lists that same folder in both panes, one right after the other,
// with nothing else running in between: each aircraft file is read once for all three.

#include <optional>
#include <string>
#include <unordered_map>

namespace korvane {

struct AircraftFileScan;

class TitleMemory {
public:
    TitleMemory();
    ~TitleMemory();
    TitleMemory(const TitleMemory&) = delete;
    TitleMemory& operator=(const TitleMemory&) = delete;

    // Remembering is on between Begin and End only; End forgets everything.
    void Begin() { active_ = true; }
    void End();
    bool Active() const { return active_; }

    // What was read for an aircraft folder (its full path), or nothing.
    const AircraftFileScan* Find(const std::string& folder) const;
    void Remember(const std::string& folder, AircraftFileScan scan);

private:
    bool active_ = false;
    std::unordered_map<std::string, AircraftFileScan> scans_;
};

} // namespace korvane
