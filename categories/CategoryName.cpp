#include "CategoryName.h"

#include "AppState.h"
#include "Text.h"
#include "TextEncoding.h"
#include "UserInterface.h"

#include <array>
#include <string_view>

namespace korvane {

namespace {

// Most file systems cap one name at 255 bytes (Windows at 255 UTF-16 units, never fewer than
// the UTF-8 bytes), and the marker adds ".QOR" to the name.
constexpr std::size_t kMaxFileNameBytes = 255;

constexpr std::string_view kForbiddenCharacters = "\\/:*?\"<>|";

std::string Tail() {
    return std::string(kCrLf) + kCrLf + "Please enter another name, or click the Cancel button.";
}

bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

// Windows opens a device, not a file, for these names, also with an extension and whatever the
// letter case; blanks before the extension do not help.
bool IsReservedDeviceName(std::string_view name) {
    std::string base(name.substr(0, name.find('.')));
    base = UpperAscii(TrimRight(base));
    static constexpr std::array<std::string_view, 6> kPlain = {"CON", "PRN",    "AUX",
                                                               "NUL", "CONIN$", "CONOUT$"};
    for (auto reserved : kPlain)
        if (base == reserved)
            return true;
    if (base.size() < 4 || (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0))
        return false;
    std::string_view digit = std::string_view(base).substr(3);
    // 1 to 9, and the superscript digits one to three that Windows also reserves.
    static constexpr std::array<std::string_view, 12> kDigits = {
        "1", "2", "3", "4", "5", "6", "7", "8", "9", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
    for (auto d : kDigits)
        if (digit == d)
            return true;
    return false;
}

std::optional<std::string> ProblemOf(std::string_view name) {
    if (!IsValidUtf8(name))
        return std::string(kCrLf) + "The name is not valid text." + Tail();
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(name, i);
        if (IsControl(cp))
            return std::string(kCrLf) +
                   "A category name can not contain control characters, such as a tab or a "
                   "line break." +
                   Tail();
        if (cp < 0x80 && kForbiddenCharacters.find(static_cast<char>(cp)) != std::string_view::npos)
            return std::string(kCrLf) + "The character " +
                   std::string(name.substr(start, i - start)) +
                   " can not be used in a category name." + kCrLf +
                   "These characters are not allowed:  \\ / : * ? \" < > |" + Tail();
        const std::string one(name.substr(start, i - start));
        if (Cp1252ToUtf8(Utf8ToCp1252(one)) != one)
            return std::string(kCrLf) + "The character " + one +
                   " can not be stored in the category catalog." + Tail();
    }
    if (name == "." || name == "..")
        return std::string(kCrLf) + "A category name can not be \".\" or \"..\"." + Tail();
    if (IsReservedDeviceName(name))
        return std::string(kCrLf) + "Windows keeps the name " +
               UpperAscii(TrimRight(name.substr(0, name.find('.')))) +
               " for a device, so it can not be used as a category name." + Tail();
    if (name.size() + std::string_view(kMarkerExtension).size() > kMaxFileNameBytes)
        return std::string(kCrLf) + "The name is too long to be used as a file name." + Tail();
    return std::nullopt;
}

} // namespace

std::string EmptyNamePrompt() {
    return "You must enter a categroy name before clicking OK.\r\r\r"
           "Click the Cancel button if you don't want to create a new categroy.";
}

std::optional<std::string> CategoryNameProblem(std::string_view name) {
    if (name.empty())
        return EmptyNamePrompt();
    if (auto problem = ProblemOf(name))
        return problem;
    // The catalog keeps 30 characters; a rename writes the marker from that stored name, which
    // must be a file name of its own (for example "CON" followed by blanks and more text).
    const std::string stored = TrimRight(LeftChars(name, kNameWidth));
    if (stored.empty())
        return std::nullopt;
    return ProblemOf(stored);
}

void ShowNameProblem(UserInterface& ui, const std::string& prompt) {
    ui.ShowMessage(std::string(kAppTitle) + " - Carefull", prompt, kIconWarning, kButtonsOk);
}

} // namespace korvane
