/*
 * Parses korvane-cli's arguments into CliOptions and checks them against a table of command
 * shapes. One pass sorts each argument into a flag, a value option ("--name VALUE" or
 * "--name=VALUE") or a plain word. The first word picks the command, and the remaining words are
 * its arguments. The argument count and the allowed and required options are then checked against
 * that command's CommandShape. Only the first error is kept, Options is set only when there is
 * none, and Help or Version end the parse before any command check.
 */
#include "CliOptions.h"

#include <array>
#include <string_view>

namespace korvane::cli {

namespace {

// What each command takes. maxArguments -1: any number from minArguments on.
struct CommandShape {
    CommandKind Kind;
    const char* Word;
    // Counts only the plain words after the command word; the values of --from and --to are not
    // counted.
    int MinArguments;
    int MaxArguments;
    // When true, the option is both allowed and required; when false, giving it is an error.
    bool TakesFrom;
    bool TakesTo;
    bool TakesDeleteCategories;
    // Shown after "usage: korvane-cli " in the errors about arguments.
    const char* Usage;
};

// Each CommandKind has exactly one row. FindCommand searches by word and ShapeOf by kind, so the
// row order matters only for ShapeOf's fallback to the first row. Example: transfer's minimum of 1
// means one FOLDER, and trash's minimum of 2 means a CATEGORY plus one FOLDER.
constexpr std::array<CommandShape, 11> kCommands{{
    {CommandKind::Categories, "categories", 0, 0, false, false, false, "categories"},
    {CommandKind::Aircraft, "aircraft", 1, 1, false, false, false, "aircraft CATEGORY"},
    {CommandKind::Activate, "activate", 1, 1, false, false, false, "activate CATEGORY"},
    {CommandKind::Create, "create", 1, 1, false, false, false, "create NAME"},
    {CommandKind::Rename, "rename", 2, 2, false, false, false, "rename CATEGORY NEWNAME"},
    {CommandKind::Delete, "delete", 1, 1, false, false, false, "delete CATEGORY"},
    {CommandKind::Transfer, "transfer", 1, -1, true, true, false,
     "transfer --from CATEGORY --to CATEGORY FOLDER..."},
    {CommandKind::Trash, "trash", 2, -1, false, false, false, "trash CATEGORY FOLDER..."},
    {CommandKind::Untrash, "untrash", 1, -1, false, true, false, "untrash --to CATEGORY FOLDER..."},
    {CommandKind::EmptyTrash, "empty-trash", 0, 0, false, false, false, "empty-trash"},
    {CommandKind::RestoreAll, "restore-all", 0, 0, false, false, true,
     "restore-all [--delete-categories]"},
}};

// An exact, case-sensitive match on the word; nullptr for an unknown command.
const CommandShape* FindCommand(std::string_view word) {
    for (const CommandShape& shape : kCommands)
        if (word == shape.Word)
            return &shape;
    return nullptr;
}

// Falls back to the categories row only when kind is in no row.
const CommandShape& ShapeOf(CommandKind kind) {
    for (const CommandShape& shape : kCommands)
        if (shape.Kind == kind)
            return shape;
    return kCommands.front();
}

// The options that take a value, spelled "--name VALUE" or "--name=VALUE".
enum class ValueOption { Fs, Settings, DataDir, From, To };

struct ValueOptionName {
    ValueOption Option;
    std::string_view Name;
    // The placeholder in the missing-value message, e.g. "--fs needs a value: --fs PATH.".
    const char* Value;
};

constexpr std::array<ValueOptionName, 5> kValueOptions{{
    {ValueOption::Fs, "--fs", "PATH"},
    {ValueOption::Settings, "--settings", "FILE"},
    {ValueOption::DataDir, "--data-dir", "DIR"},
    {ValueOption::From, "--from", "CATEGORY"},
    {ValueOption::To, "--to", "CATEGORY"},
}};

} // namespace

const char* CommandWord(CommandKind command) {
    return ShapeOf(command).Word;
}

ParsedArguments ParseArguments(const std::vector<std::string>& arguments) {
    ParsedArguments parsed;
    CliOptions options;
    std::vector<std::string> words; // the command and its arguments, in order
    bool optionsEnded = false;

    // Keeps only the earliest error. Parsing goes on after an error, so a --help or --version
    // later on the line still takes effect.
    auto fail = [&parsed](std::string error) {
        if (parsed.Error.empty())
            parsed.Error = std::move(error);
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Plain words are anything after "--", anything not starting with '-', and "-" alone, so a
        // lone dash can be given as a name.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            words.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            parsed.Help = true;
            continue;
        }
        if (argument == "--version") {
            parsed.Version = true;
            continue;
        }
        if (argument == "--json") {
            // Also recorded in parsed, because options is dropped on a bad command line while the
            // error must still come out as JSON.
            options.Json = parsed.Json = true;
            continue;
        }
        if (argument == "--yes" || argument == "-y") {
            options.Yes = true;
            continue;
        }
        if (argument == "--delete-categories") {
            options.DeleteCategories = true;
            continue;
        }

        const ValueOptionName* valueOption = nullptr;
        std::optional<std::string> value;
        // A bare name takes the next argument as its value, even one that starts with '-'. A bare
        // name as the last argument leaves value unset, which gives the needs-a-value error.
        for (const ValueOptionName& candidate : kValueOptions) {
            if (argument == candidate.Name) {
                valueOption = &candidate;
                if (i + 1 < arguments.size())
                    value = arguments[++i];
                break;
            }
            // Example: "--to=Jets" matches "--to" with '=' right after it and gives the value
            // "Jets"; "--tox" matches neither spelling.
            if (argument.size() > candidate.Name.size() &&
                argument.compare(0, candidate.Name.size(), candidate.Name) == 0 &&
                argument[candidate.Name.size()] == '=') {
                valueOption = &candidate;
                value = argument.substr(candidate.Name.size() + 1);
                break;
            }
        }
        if (valueOption == nullptr) {
            fail("unknown option " + argument + ".");
            continue;
        }
        const std::string name(valueOption->Name);
        if (!value) {
            fail(name + " needs a value: " + name + " " + valueOption->Value + ".");
            continue;
        }
        // "--fs=" gives an empty value, which is refused as well.
        if (value->empty()) {
            fail(name + " needs a value that is not empty.");
            continue;
        }
        std::optional<std::string>* slot = nullptr;
        switch (valueOption->Option) {
        case ValueOption::Fs:
            slot = &options.FsPath;
            break;
        case ValueOption::Settings:
            slot = &options.SettingsFile;
            break;
        case ValueOption::DataDir:
            slot = &options.DataDir;
            break;
        case ValueOption::From:
            slot = &options.From;
            break;
        case ValueOption::To:
            slot = &options.To;
            break;
        }
        // A value option given twice is an error; the later value does not replace the earlier
        // one.
        if (slot->has_value()) {
            fail(name + " is given twice.");
            continue;
        }
        *slot = *value;
    }

    // Help and Version win over any error, including an unknown option or a missing command.
    if (parsed.Help || parsed.Version)
        return parsed;

    if (words.empty()) {
        fail("no command given.");
        return parsed;
    }
    const CommandShape* shape = FindCommand(words.front());
    if (shape == nullptr) {
        fail("unknown command " + words.front() + ".");
        return parsed;
    }
    parsed.CommandName = shape->Word;
    options.Command = shape->Kind;
    options.CommandName = shape->Word;
    // Every word after the command word is an argument, whatever options stood between them.
    options.Arguments.assign(words.begin() + 1, words.end());

    const std::string usage = std::string("usage: korvane-cli ") + shape->Usage;
    const int count = static_cast<int>(options.Arguments.size());
    // A negative MaxArguments means there is no upper bound. Example: "trash Jets" has 1 argument
    // against a minimum of 2 and fails with "trash needs more arguments; usage: korvane-cli trash
    // CATEGORY FOLDER...".
    if (count < shape->MinArguments)
        fail(std::string(shape->Word) + " needs more arguments; " + usage + ".");
    else if (shape->MaxArguments >= 0 && count > shape->MaxArguments)
        fail(std::string(shape->Word) + " takes fewer arguments; " + usage + ".");
    if (options.From && !shape->TakesFrom)
        fail(std::string("--from does not go with ") + shape->Word + ".");
    if (options.To && !shape->TakesTo)
        fail(std::string("--to does not go with ") + shape->Word + ".");
    if (options.DeleteCategories && !shape->TakesDeleteCategories)
        fail(std::string("--delete-categories does not go with ") + shape->Word + ".");
    // transfer needs both --from and --to, and untrash needs --to.
    if (shape->TakesFrom && !options.From)
        fail(std::string(shape->Word) + " needs --from CATEGORY; " + usage + ".");
    if (shape->TakesTo && !options.To)
        fail(std::string(shape->Word) + " needs --to CATEGORY; " + usage + ".");
    // An empty string reaches words as a plain argument because it is shorter than 2, and it is
    // refused here for every command.
    for (const std::string& argument : options.Arguments)
        if (argument.empty())
            fail("an argument of " + std::string(shape->Word) + " is empty.");

    // Options is filled only when there is no error, so callers test Options rather than Error.
    if (parsed.Error.empty())
        parsed.Options = std::move(options);
    return parsed;
}

} // namespace korvane::cli
