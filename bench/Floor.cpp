/*
 * Does by hand, with plain POSIX calls, what the benchmarks measure Korvane against: listing a
 * category, listing subfolders, moving a folder and deleting a tree. ListCategory drives the only
 * chain here: for each subfolder, OpenAircraftFile finds aircraft.cfg in any letter case, and
 * ReadUpToTitle feeds its lines to a TitleScanner until the title is found. The other three
 * functions stand alone and share no state.
 */
#include "Floor.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace floorprog {

namespace {

// Byte-wise comparison through tolower, so only ASCII letters fold; a length mismatch ends it
// before any byte is compared.
bool EqualsNoCaseAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Opens folder/aircraft.cfg in whatever letter case it is written; -1 when there is none.
int OpenAircraftFile(const std::string& folder) {
    const int fd = ::open((folder + "/aircraft.cfg").c_str(), O_RDONLY);
    // The directory is scanned only when the exact name is missing; any other error, such as no
    // permission, is returned as it is.
    if (fd >= 0 || errno != ENOENT)
        return fd;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return -1;
    int found = -1;
    while (const dirent* e = ::readdir(dir)) {
        // The first matching entry in readdir order wins; if that one cannot be opened the result
        // is -1, with no further search.
        if (EqualsNoCaseAscii(e->d_name, "aircraft.cfg")) {
            found = ::open((folder + "/" + e->d_name).c_str(), O_RDONLY);
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// Reads lines up to the first "title ... =" line after the [fltsim.0] line.
class TitleScanner {
public:
    // Feeds one line; true when it was the title line.
    bool Line(std::string_view line) {
        std::size_t i = 0;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        line.remove_prefix(i);
        // Once [fltsim.0] has been seen, the scanner stays in the section for every later line.
        if (!inSection_) {
            inSection_ = line.size() >= 10 && EqualsNoCaseAscii(line.substr(0, 10), "[fltsim.0]");
            return false;
        }
        if (line.size() < 6 || !EqualsNoCaseAscii(line.substr(0, 5), "title"))
            return false;
        std::size_t k = 5;
        while (k < line.size() && (line[k] == ' ' || line[k] == '\t'))
            ++k;
        if (k >= line.size() || line[k] != '=')
            return false;
        // Everything after '=' is kept, spaces included: "  Title = Cessna" gives " Cessna".
        title_ = std::string(line.substr(k + 1));
        return true;
    }
    const std::string& Title() const { return title_; }

private:
    bool inSection_ = false;
    std::string title_;
};

bool ReadUpToTitle(int fd, std::string& title) {
    TitleScanner scanner;
    std::string carry;
    char buf[4096];
    for (;;) {
        const auto got = ::read(fd, buf, sizeof buf);
        if (got <= 0)
            break;
        std::size_t start = 0;
        // Both '\n' and '\r' end a line, so CRLF also feeds an empty line, which the scanner
        // ignores.
        for (std::size_t i = 0; i < static_cast<std::size_t>(got); ++i) {
            if (buf[i] != '\n' && buf[i] != '\r')
                continue;
            std::string_view line(buf + start, i - start);
            // A line begun in the previous 4096-byte chunk is joined with its rest here; line then
            // points into carry, not buf.
            if (!carry.empty()) {
                carry.append(line);
                line = carry;
            }
            if (scanner.Line(line)) {
                title = scanner.Title();
                // Returning here leaves the rest of the file unread, which is the least any lister
                // must read.
                return true;
            }
            carry.clear();
            start = i + 1;
        }
        carry.append(buf + start, static_cast<std::size_t>(got) - start);
    }
    // A last line with no line end is still scanned; a read error counts as the end of the file.
    if (!carry.empty() && scanner.Line(carry)) {
        title = scanner.Title();
        return true;
    }
    return false;
}

bool IsFolder(const std::string& folder, const dirent* e) {
    if (e->d_type == DT_DIR)
        return true;
    // DT_LNK and DT_UNKNOWN are resolved with stat, which follows links, so a link to a folder
    // counts as one.
    if (e->d_type != DT_UNKNOWN && e->d_type != DT_LNK)
        return false;
    struct stat st {};
    return ::stat((folder + "/" + e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsDots(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

} // namespace

int ListCategory(const std::string& folder, std::size_t& titleBytes) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return -1;
    int files = 0;
    while (const dirent* e = ::readdir(dir)) {
        // FSFSCONV is skipped only in this exact spelling.
        if (IsDots(e->d_name) || std::strcmp(e->d_name, "FSFSCONV") == 0 || !IsFolder(folder, e))
            continue;
        const int fd = OpenAircraftFile(folder + "/" + e->d_name);
        if (fd < 0)
            continue;
        std::string title;
        ReadUpToTitle(fd, title);
        titleBytes += title.size();
        ::close(fd);
        // A file that was opened counts even when it has no title; it then adds 0 bytes.
        ++files;
    }
    ::closedir(dir);
    return files;
}

std::vector<std::string> SubfolderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* e = ::readdir(dir))
        if (!IsDots(e->d_name) && IsFolder(folder, e))
            names.emplace_back(e->d_name);
    ::closedir(dir);
    return names;
}

bool MoveInto(const std::string& folder, const std::string& name, const std::string& into) {
    // rename cannot move across file systems, so into must be on the same one as folder.
    return ::rename((folder + "/" + name).c_str(), (into + "/" + name).c_str()) == 0;
}

bool RemoveTree(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    bool ok = true;
    while (const dirent* e = ::readdir(dir)) {
        if (IsDots(e->d_name))
            continue;
        const std::string path = folder + "/" + e->d_name;
        bool sub = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN) {
            struct stat st {};
            // lstat, unlike the stat in IsFolder, does not follow links, so a link is unlinked and
            // never descended into.
            sub = ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        // ok is on the right, so a failure does not stop the removal of the remaining entries.
        ok = (sub ? RemoveTree(path) : ::unlink(path.c_str()) == 0) && ok;
    }
    ::closedir(dir);
    return ::rmdir(folder.c_str()) == 0 && ok;
}

} // namespace floorprog
