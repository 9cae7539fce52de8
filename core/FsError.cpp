/*
 * Turns a failed file operation into one sentence for the user.
 */
#include "FileSystem.h"

namespace korvane {

std::string FsError::Describe() const {
    std::string text = "Could not " + Operation;
    if (!Path.empty()) {
        text += " \"" + Path + "\"";
    }
    if (!Reason.empty()) {
        text += ": " + Reason;
    }
    // The text is never empty here, so back() is valid, and a stop is never doubled.
    if (text.back() != '.' && text.back() != '!') {
        text += '.';
    }
    return text;
}

} // namespace korvane
