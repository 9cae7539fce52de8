#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end
// of the test.

#include <filesystem>
#include <string>
#include <vector>

namespace korvane::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder as program text, ending with the separator.
    std::string str() const;

    // Helpers to lay out fixtures.
    std::filesystem::path MakeDir(const std::string& relative) const;
    std::filesystem::path WriteFile(const std::string& relative, const std::string& bytes) const;
    std::string ReadFile(const std::string& relative) const;
    // The names of the entries of a folder (UTF-8), sorted.
    std::vector<std::string> Names(const std::string& relative = "") const;

    // Whether this folder's file system holds "a" and "A" as two names (Linux) or finds one by
    // the other (Windows, macOS): tests whose outcome depends on it state both outcomes.
    bool TellsLetterCaseApart() const;

private:
    std::filesystem::path path_;
};

} // namespace korvane::test
