#pragma once
// Which texts can be category names. A name becomes the file name of the category's marker
// (name & ".QOR"), so anything that a file name cannot hold, or that would make the marker land
// outside its category folder, is refused before any file or folder is touched.

#include <optional>
#include <string>
#include <string_view>

namespace korvane {

class UserInterface;

// The answer of the name dialog when the user pressed Cancel.
inline constexpr const char* kCanceledAnswer = "CANCELED";
inline constexpr const char* kMarkerExtension = ".QOR";

// The message shown when Ok is pressed with an empty name.
std::string EmptyNamePrompt();

// Nothing when name can be a category name; otherwise the message that says why not, in plain
// words. The empty name gives EmptyNamePrompt(). Both the whole name (the marker of a new
// category) and its first 30 characters without trailing blanks (the name kept in the catalog,
// which a rename writes as marker) are checked.
std::optional<std::string> CategoryNameProblem(std::string_view name);

// Shows a name problem in the message dialog, as a warning with an Ok button.
void ShowNameProblem(UserInterface& ui, const std::string& prompt);

} // namespace korvane
