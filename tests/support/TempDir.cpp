/*
 * Creates a uniquely named folder under the system temporary folder and holds its path for the
 * object's lifetime. Relative paths passed to the helpers are read as UTF-8 and resolved under
 * that folder. The destructor first gives the owner full permissions on every entry, then removes
 * the whole tree. Its error_code overloads keep it from throwing.
 */
#include "TempDir.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace korvane::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    // The counter is shared by every TempDir in the process. Two folders made one after the other
    // therefore differ even if random_device repeats a value.
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    // create_directory returns false when the name already exists, so a clash just tries a new
    // name. The loop stops after 100 attempts.
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = fs::temp_directory_path() / ("korvane-test-" + std::to_string(rd()) + "-" +
                                                      std::to_string(counter.fetch_add(1)));
        std::error_code ec;
        if (fs::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    // Reached only when all 100 attempts failed.
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // Folders made read-only by a test must not survive it.
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Permissions are added, not replaced, so remove_all can enter and delete folders a test
        // made read-only.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
}

std::string TempDir::str() const {
    // A folder at /tmp/korvane-test-7-0 gives "/tmp/korvane-test-7-0/".
    return path_.string() + static_cast<char>(fs::path::preferred_separator);
}

fs::path TempDir::MakeDir(const std::string& relative) const {
    // Throws if the folder cannot be created; an existing folder is not an error.
    auto p = path_ / fs::u8path(relative);
    fs::create_directories(p);
    return p;
}

fs::path TempDir::WriteFile(const std::string& relative, const std::string& bytes) const {
    auto p = path_ / fs::u8path(relative);
    // Parent folders are made first. An existing file is truncated, and the bytes are written
    // unchanged.
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
}

std::string TempDir::ReadFile(const std::string& relative) const {
    std::ifstream in(path_ / fs::u8path(relative), std::ios::binary);
    // If the file cannot be opened, the stream yields nothing and the result is an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
std::vector<std::string> TempDir::Names(const std::string& relative) const {
    std::vector<std::string> names;
    // This overload throws if the folder does not exist.
    for (const auto& entry : fs::directory_iterator(path_ / fs::u8path(relative))) {
        const std::u8string name = entry.path().filename().u8string();
        // The UTF-8 bytes of the name are copied into a std::string unchanged.
        names.emplace_back(reinterpret_cast<const char*>(name.data()), name.size());
    }
    // Sorted by byte value, so the order does not depend on how the platform lists entries.
    std::sort(names.begin(), names.end());
    return names;
}

bool TempDir::TellsLetterCaseApart() const {
    const fs::path probe = path_ / "letter-case-probe";
    fs::create_directory(probe);
    std::error_code ec;
    // Looks up the upper-case spelling of the probe. If it is found, the file system does not tell
    // letter case apart.
    const bool apart = !fs::exists(path_ / "LETTER-CASE-PROBE", ec);
    // The probe is removed either way, so it never shows in Names().
    fs::remove(probe, ec);
    return apart;
}

} // namespace korvane::test
