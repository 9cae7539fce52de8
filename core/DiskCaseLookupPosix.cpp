// The case-blind shortcuts on POSIX, where a name must be searched in another letter case: a
// folder kept open lets a file in it be opened and listed without walking the whole path again.

#include "DiskCaseLookup.h"

#include "DiskInputStream.h"
#include "DiskPathText.h"
#include "NativeFile.h"
#include "Text.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace korvane::disk {

namespace {

// The file name of an open folder in whatever letter case it is written there, chosen as the
// full resolution would choose it. Nothing when the case is not that simple (no match, the exact
// name there but not openable, a folder): the full resolution then decides, and words the error.
// With probe, the file's kind is asked only where its first piece leaves it in doubt.
std::unique_ptr<InputStream> OpenNameNoCase(NativeFolder& folder, const std::string& name,
                                            bool probe = false) {
    // An exact match wins, else the first match in byte order.
    std::error_code ec;
    std::optional<std::string> chosen;
    bool exact = false;
    const bool listed = folder.ForEach(
        false,
        [&](std::string_view entry, bool) {
            if (entry == name) {
                exact = true;
            } else if (EqualsNoCase(entry, name) && (!chosen || entry < *chosen)) {
                chosen = std::string(entry);
            }
        },
        ec);
    if (!listed || exact || !chosen) {
        return nullptr;
    }
    NativeFile file;
    if (probe) {
        return file.OpenInUnchecked(folder, chosen->c_str(), ec)
                   ? StartReadingUnchecked(std::move(file))
                   : nullptr;
    }
    if (!file.OpenIn(folder, chosen->c_str(), NativeFile::Mode::Read, ec)) {
        return nullptr;
    }
    return StartReading(std::move(file));
}

// The folder a listing was made of, kept open for the files its entries are asked for.
class DiskListedFolder final : public ListedFolder {
public:
    explicit DiskListedFolder(NativeFolder folder) : folder_(std::move(folder)) {}

    // The file name in the subfolder sub, in whatever letter case it is written there; nothing
    // when that is not simple, which the full path then settles.
    std::unique_ptr<InputStream> OpenRead(const std::string& sub, const std::string& name) const {
        // sub, the separator and name, on the stack when short enough (as folder names are).
        char onStack[256];
        std::string onHeap;
        const char* relative = onStack;
        if (sub.size() + 1 + name.size() < sizeof onStack) {
            char* end = std::copy(sub.begin(), sub.end(), onStack);
            *end++ = kSep;
            end = std::copy(name.begin(), name.end(), end);
            *end = '\0';
        } else {
            onHeap = sub + kSep + name;
            relative = onHeap.c_str();
        }
        // Ten thousand aircraft files are opened this way in a listing: the status call each
        // open for reading makes to refuse pipes and devices is left to where it is needed.
        NativeFile file;
        std::error_code ec;
        if (file.OpenInUnchecked(folder_, relative, ec)) {
            return StartReadingUnchecked(std::move(file));
        }
        if (ec != std::errc::no_such_file_or_directory) {
            return nullptr;
        }
        NativeFolder subFolder;
        if (!subFolder.OpenIn(folder_, sub, ec)) {
            return nullptr;
        }
        return OpenNameNoCase(subFolder, name, true);
    }

private:
    NativeFolder folder_;
};

} // namespace

std::unique_ptr<InputStream> OpenInOtherCase(const std::string& path) {
    const auto [folderText, name] = FolderAndName(path);
    if (name.empty()) {
        return nullptr;
    }
    NativeFolder folder;
    std::error_code ec;
    if (!folder.OpenUtf8(folderText, ec)) {
        return nullptr;
    }
    return OpenNameNoCase(folder, name);
}

std::shared_ptr<const ListedFolder> KeepListedFolder(NativeFolder folder) {
    return std::make_shared<const DiskListedFolder>(std::move(folder));
}

std::unique_ptr<InputStream> OpenInListedFolder(const FolderEntry& folder,
                                                const std::string& name) {
    if (const auto* listed = dynamic_cast<const DiskListedFolder*>(folder.Listed.get())) {
        return listed->OpenRead(folder.Name, name);
    }
    return nullptr;
}

} // namespace korvane::disk
