#pragma once
// The command line of korvane-cli: one command with its arguments, and options that may stand
// before or after it.
//
//   korvane-cli [OPTIONS] COMMAND [ARGUMENTS...]
//
// "--" ends the options, so that a name starting with "-" can be given.

#include <optional>
#include <string>
#include <vector>

namespace korvane::cli {

enum class CommandKind {
    Categories,
    Aircraft,
    Activate,
    Create,
    Rename,
    Delete,
    Transfer,
    Trash,
    Untrash,
    EmptyTrash,
    RestoreAll,
};

struct CliOptions {
    CommandKind Command = CommandKind::Categories;
    std::string CommandName; // as typed, for messages and the JSON document
    // The command's own arguments: category names, new names, aircraft folders.
    std::vector<std::string> Arguments;
    std::optional<std::string> From;   // transfer --from
    std::optional<std::string> To;     // transfer and untrash --to
    bool DeleteCategories = false;     // restore-all --delete-categories
    std::optional<std::string> FsPath; // --fs: the FS2000 folder for this run only
    std::optional<std::string> SettingsFile;
    std::optional<std::string> DataDir;
    bool Json = false;
    bool Yes = false;
};

struct ParsedArguments {
    // Set when the command line asks for a command to run.
    std::optional<CliOptions> Options;
    bool Help = false;
    bool Version = false;
    bool Json = false; // --json was seen, also on a bad command line
    // Why the command line is wrong, in one sentence; empty when it is not.
    std::string Error;
    std::string CommandName; // the command, when one was recognised
};

// Parses the arguments after the program's name.
ParsedArguments ParseArguments(const std::vector<std::string>& arguments);

// The command's name as the command line spells it.
const char* CommandWord(CommandKind command);

} // namespace korvane::cli
