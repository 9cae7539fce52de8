#pragma once
// The commands of korvane-cli, one function each, and what they share.

#include "CliCommand.h"

#include <string>

namespace korvane::cli {

// Writes korvane-cli's own refusal to the error stream and gives exit code 1.
CommandOutcome Refuse(CommandContext& context, const std::string& why);

// The whole bytes of the catalog, or nothing when it cannot be read (compared before and after
// a command to tell whether it changed anything).
std::string CatalogBytes(AppState& state);

CommandOutcome ListCategories(CommandContext& context, const CliOptions& options, JsonWriter& json);
CommandOutcome ListAircraft(CommandContext& context, const CliOptions& options, JsonWriter& json);

CommandOutcome Activate(CommandContext& context, const CliOptions& options, JsonWriter& json);
CommandOutcome Create(CommandContext& context, const CliOptions& options, JsonWriter& json);
CommandOutcome Rename(CommandContext& context, const CliOptions& options, JsonWriter& json);
CommandOutcome Delete(CommandContext& context, const CliOptions& options, JsonWriter& json);

CommandOutcome Transfer(CommandContext& context, const CliOptions& options, JsonWriter& json);
CommandOutcome Trash(CommandContext& context, const CliOptions& options, JsonWriter& json);
CommandOutcome Untrash(CommandContext& context, const CliOptions& options, JsonWriter& json);
CommandOutcome EmptyTrash(CommandContext& context, const CliOptions& options, JsonWriter& json);
CommandOutcome RestoreAll(CommandContext& context, const CliOptions& options, JsonWriter& json);

} // namespace korvane::cli
