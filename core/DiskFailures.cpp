/*
 * Turns system error codes and fixed reasons into FsError values that hold the operation, the path
 * and a reason in lower-case words. ReasonOf rewrites a system message so it reads mid-sentence,
 * and it gives a cross-device link its own wording. Missing and NameTaken pick the reason for a
 * path that does not exist and for a name already in use.
 */
#include "DiskFailures.h"

#include <utility>

namespace korvane::disk {

namespace fs = std::filesystem;

std::string ReasonOf(const std::error_code& ec) {
    if (ec == std::errc::cross_device_link) {
        return kOtherDrive;
    }
    std::string text = ec.message();
    // Windows' messages are sentences with a full stop and a line break.
    while (!text.empty() && (text.back() == '.' || text.back() == '\r' || text.back() == '\n' ||
                             text.back() == ' ')) {
        text.pop_back();
    }
    // A message that trims to nothing still yields a reason: an error value of 5 becomes "system
    // error 5".
    if (text.empty()) {
        return "system error " + std::to_string(ec.value());
    }
    // Only an ASCII capital is lowered, so "Permission denied" becomes "permission denied"; a
    // message that starts with any other byte is kept as it is.
    if (text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

FsError Fail(std::string operation, std::string path, std::string reason) {
    return FsError{std::move(operation), std::move(path), std::move(reason)};
}

FsError Fail(std::string operation, std::string path, const std::error_code& ec) {
    return Fail(std::move(operation), std::move(path), ReasonOf(ec));
}

FsError Missing(std::string operation, std::string path) {
    return Fail(std::move(operation), std::move(path),
                std::make_error_code(std::errc::no_such_file_or_directory));
}

const char* NameTaken(const fs::file_status& status) {
    return fs::is_directory(status) ? kTakenByFolder : kTakenByFile;
}

} // namespace korvane::disk
