/*
 * Dispatches a parsed command to its handler, and holds the helpers that the handlers share.
 * ResultWord names an exit code for the JSON document, Refuse reports korvane-cli's own refusal on
 * the error stream and builds the outcome, and CatalogBytes reads the catalog file whole.
 */
#include "CliCommand.h"

#include "AppState.h"
#include "Catalog.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "FileSystem.h"

namespace korvane::cli {

namespace {

// The catalog is read whole; it never holds more than 32767 records.
constexpr std::uint64_t kMaxCatalogBytes = kRecordSize * 32767;

} // namespace

// Maps each known exit code to the word written under "result"; any code not listed here reads
// "failed".
const char* ResultWord(int exitCode) {
    switch (exitCode) {
    case kExitDone:
        return "done";
    case kExitRefused:
        return "refused";
    case kExitBadCommand:
        return "bad command line";
    case kExitPartly:
        return "partly done";
    case kExitLocked:
        return "locked";
    default:
        return "failed";
    }
}

// Flushed at once so the refusal shows before any later output. The outcome carries kExitRefused,
// no standard-output text, and why as its Error.
CommandOutcome Refuse(CommandContext& context, const std::string& why) {
    context.Errors << "korvane-cli: " << why << '\n';
    context.Errors.flush();
    return {kExitRefused, {}, why};
}

// Reads at most kMaxCatalogBytes. When ReadFile gives nothing the result is an empty string, so
// callers cannot tell a failed read from an empty file.
std::string CatalogBytes(AppState& state) {
    auto bytes = state.Fso.ReadFile(state.CatalogPath(), kMaxCatalogBytes);
    return bytes ? *bytes : std::string{};
}

CommandOutcome RunCommand(CommandContext& context, const CliOptions& options, JsonWriter& json) {
    switch (options.Command) {
    case CommandKind::Categories:
        return ListCategories(context, options, json);
    case CommandKind::Aircraft:
        return ListAircraft(context, options, json);
    case CommandKind::Activate:
        return Activate(context, options, json);
    case CommandKind::Create:
        return Create(context, options, json);
    case CommandKind::Rename:
        return Rename(context, options, json);
    case CommandKind::Delete:
        return Delete(context, options, json);
    case CommandKind::Transfer:
        return Transfer(context, options, json);
    case CommandKind::Trash:
        return Trash(context, options, json);
    case CommandKind::Untrash:
        return Untrash(context, options, json);
    case CommandKind::EmptyTrash:
        return EmptyTrash(context, options, json);
    case CommandKind::RestoreAll:
        return RestoreAll(context, options, json);
    }
    // Reached only for a CommandKind value outside the cases listed above.
    return Refuse(context, "unknown command.");
}

} // namespace korvane::cli
