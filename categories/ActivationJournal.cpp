/*
 * Writes, reads and acts on a journal of one category activation: the folder moves planned while
 * one category is made FS active in place of another. EncodeActivationJournal writes an
 * ActivationPlan as a header line, tab-separated escaped fields and an end line, and
 * DecodeActivationJournal accepts only that exact shape. RecoverActivationJournal acts only when
 * the journal file exists. It refuses while FS2000 runs and checks the journal against the current
 * FS path and catalog. It then keeps a complete exchange or undoes a partial one, writes the
 * Active flags of both categories and deletes the journal, and it returns false after an error
 * message whenever a step fails.
 */
#include "ActivationJournal.h"

#include "AppState.h"
#include "Catalog.h"
#include "CommandMessages.h"
#include "FileSystem.h"
#include "Text.h"
#include "UserInterface.h"

#include <charconv>
#include <vector>

namespace korvane {

namespace {

constexpr std::string_view kHeader = "KORVANE ACTIVATION 1";
constexpr std::string_view kEnd = "end";
// A journal holds six short lines; anything much larger is not one.
constexpr std::uint64_t kMaxJournalBytes = 64 * 1024;

// Percent-encodes only the four characters that would break the line and field layout, so "a\tb"
// becomes "a%09b". Because '%' itself is encoded, decoding is never ambiguous.
std::string Escape(std::string_view field) {
    std::string out;
    for (char c : field) {
        switch (c) {
        case '%':
            out += "%25";
            break;
        case '\t':
            out += "%09";
            break;
        case '\r':
            out += "%0D";
            break;
        case '\n':
            out += "%0A";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Reverses Escape. A '%' without one of the four known codes after it, including the lowercase
// "%0a" or a '%' near the end, makes the whole field invalid.
std::optional<std::string> Unescape(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            out += field[i];
            continue;
        }
        // With "x%2" the '%' sits at index 1 and 1 + 2 is not below the size 3, so the field is
        // rejected.
        if (i + 2 >= field.size())
            return std::nullopt;
        std::string_view code = field.substr(i + 1, 2);
        if (code == "25")
            out += '%';
        else if (code == "09")
            out += '\t';
        else if (code == "0D")
            out += '\r';
        else if (code == "0A")
            out += '\n';
        else
            return std::nullopt;
        // Skips the two code characters just consumed.
        i += 2;
    }
    return out;
}

// Keeps empty pieces, so n separators always give n + 1 parts: "a\tb\t" gives "a", "b" and "".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

// Needs the whole text to be decimal digits with a value of at least 1. "0", "-3", "4x" and "" all
// fail, which lets 0 mean unset in a plan.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1)
        return std::nullopt;
    return value;
}

std::string Title() {
    return std::string(kAppTitle) + " - Unfinished activation";
}

// Category numbers are 1-based. A number out of range falls back to "category N", so messages
// still name something.
std::string NameOf(const std::vector<CategoryRecord>& records, int n) {
    if (n < 1 || n > static_cast<int>(records.size()))
        return "category " + std::to_string(n);
    return TrimRight(records[static_cast<std::size_t>(n - 1)].Name);
}

// Told when the journal cannot be acted on; the program then ends without touching anything.
bool GiveUp(AppState& state, const std::string& why) {
    state.Ui.ShowMessage(Title(),
                         std::string(kCrLf) + why + kCrLf + kCrLf +
                             "Put the folders in order, or delete the file " +
                             ActivationJournalPath(state) + ", then start Korvane again.",
                         kIconError, kButtonsOk);
    return false;
}

} // namespace

// The journal lives in the data folder, beside the catalog it refers to.
std::string ActivationJournalPath(const AppState& state) {
    return state.DataDir + kActivationJournalName;
}

// A plan with one move encodes to six lines: the header, "fs", "from", "to", one "move" line with
// source and destination, and "end", each ending in a line feed.
std::string EncodeActivationJournal(const ActivationPlan& plan) {
    std::string text = std::string(kHeader) + "\n";
    text += "fs\t" + Escape(plan.FsPath) + "\n";
    text += "from\t" + std::to_string(plan.From) + "\n";
    text += "to\t" + std::to_string(plan.To) + "\n";
    for (const FolderMove& move : plan.Moves)
        text += "move\t" + Escape(move.Source) + "\t" + Escape(move.Destination) + "\n";
    text += std::string(kEnd) + "\n";
    return text;
}

std::optional<ActivationPlan> DecodeActivationJournal(std::string_view text) {
    auto lines = Split(text, '\n');
    // The text ends with a line feed, so the last part is empty.
    if (lines.size() < 6 || lines.front() != kHeader || !lines.back().empty() ||
        lines[lines.size() - 2] != kEnd)
        return std::nullopt;
    ActivationPlan plan;
    bool haveFs = false;
    // Visits only the lines between the header and the end line.
    for (std::size_t i = 1; i + 2 < lines.size(); ++i) {
        auto fields = Split(lines[i], '\t');
        // fields[0] always exists because Split returns at least one part. A second fs line falls
        // through to the final else and fails the decode.
        if (fields[0] == "fs" && fields.size() == 2 && !haveFs) {
            auto fs = Unescape(fields[1]);
            if (!fs || fs->empty())
                return std::nullopt;
            plan.FsPath = *fs;
            haveFs = true;
        } else if ((fields[0] == "from" || fields[0] == "to") && fields.size() == 2) {
            auto n = Number(fields[1]);
            int& slot = fields[0] == "from" ? plan.From : plan.To;
            // Number never yields 0, so a nonzero slot means a repeated from or to line, which
            // fails the decode.
            if (!n || slot != 0)
                return std::nullopt;
            slot = *n;
        } else if (fields[0] == "move" && fields.size() == 3) {
            auto source = Unescape(fields[1]);
            auto destination = Unescape(fields[2]);
            if (!source || !destination || source->empty() || destination->empty())
                return std::nullopt;
            plan.Moves.push_back({*source, *destination});
        } else {
            return std::nullopt;
        }
    }
    // A plan that moves a category onto itself, or one with no moves, is not accepted.
    if (!haveFs || plan.From == 0 || plan.To == 0 || plan.From == plan.To || plan.Moves.empty())
        return std::nullopt;
    return plan;
}

bool RecoverActivationJournal(AppState& state) {
    const std::string journal = ActivationJournalPath(state);
    // No journal means there is nothing to recover.
    if (!state.Fso.FileExists(journal))
        return true;

    // Putting the folders in order moves AIRCRAFT; under a running FS2000 that would fail or
    // crash it.
    if (state.Fs2000Running) {
        // The check is optional; when it is set, it returns a description of the running FS2000,
        // or nothing.
        if (auto running = state.Fs2000Running(state.FsPath)) {
            state.Ui.ShowMessage(Title(),
                                 std::string(kCrLf) +
                                     "Korvane was stopped while it made a category FS active, "
                                     "and FS2000 is running now (" +
                                     *running + ")." + kCrLf + kCrLf +
                                     "Please close FS2000, then start Korvane again: it will put "
                                     "the folders in order then. Nothing was moved.",
                                 kIconError, kButtonsOk);
            return false;
        }
    }

    // The read is bounded, so an unrelated large file at this path cannot be loaded whole.
    auto text = state.Fso.ReadFile(journal, kMaxJournalBytes);
    if (!text)
        return GiveUp(state, "Korvane was stopped while it made a category FS active, and the "
                             "note it kept of that work cannot be read." +
                                 std::string(kCrLf) + text.error().Describe());
    auto plan = DecodeActivationJournal(*text);
    if (!plan)
        return GiveUp(state, "Korvane was stopped while it made a category FS active, and the "
                             "note it kept of that work is damaged, so it does not know which "
                             "folders were moved.");
    // A journal written for another FS2000 folder is left alone, since its paths would not match
    // the current folders.
    if (plan->FsPath != state.FsPath)
        return GiveUp(state, "Korvane was stopped while it made a category FS active in the "
                             "FS2000 folder " +
                                 plan->FsPath + ", not in the one it uses now.");

    auto records = ReadCatalog(state);
    if (!records)
        return GiveUp(state, "Korvane was stopped while it made a category FS active, and its "
                             "catalog cannot be read." +
                                 std::string(kCrLf) + records.error().Describe());
    // The names are taken before the range check, so the message below can still use the fallback
    // name.
    const std::string fromName = NameOf(*records, plan->From);
    const std::string toName = NameOf(*records, plan->To);
    const int count = static_cast<int>(records->size());
    // Number already guarantees both values are at least 1, so only the upper bound needs
    // checking.
    if (plan->From > count || plan->To > count)
        return GiveUp(state, "Korvane was stopped while it made the category \"" + toName +
                                 "\" FS active, and its catalog no longer holds that category.");

    // The count found here is compared with the number of planned moves; a failure means the disk
    // matches neither state.
    auto done = MovesDoneOnDisk(state.Fso, *plan);
    if (!done)
        return GiveUp(state, "Korvane was stopped while it made the category \"" + toName +
                                 "\" FS active, and the folders are neither as before nor as "
                                 "after it, so Korvane changes nothing." +
                                 kCrLf + kCrLf +
                                 WhereFoldersAre(state.Fso, *plan, fromName, toName));

    // Finish what is complete; undo what is not, since the user never saw it succeed.
    const bool finish = *done == plan->Moves.size();
    std::size_t made = *done;
    if (!finish) {
        if (auto undone = UndoMoves(state.Fso, *plan, made); !undone)
            return GiveUp(state, "Korvane was stopped while it made the category \"" + toName +
                                     "\" FS active, and could not put the folders back." + kCrLf +
                                     undone.error().Describe() + kCrLf + kCrLf +
                                     WhereFoldersAre(state.Fso, *plan, fromName, toName));
    }
    // These are copies, and both flags are set explicitly. For From 2 and To 5, a finished
    // exchange writes record 2 as inactive and record 5 as active; an undo writes the reverse.
    CategoryRecord from = (*records)[static_cast<std::size_t>(plan->From - 1)];
    CategoryRecord to = (*records)[static_cast<std::size_t>(plan->To - 1)];
    from.Active = finish ? kFalse : kTrue;
    to.Active = finish ? kTrue : kFalse;
    // From is written before To, so a failure on To leaves From already rewritten.
    for (auto [number, record] : {std::pair{plan->From, from}, std::pair{plan->To, to}}) {
        if (auto written = WriteCategory(state, number, record); !written)
            return GiveUp(state, "Korvane was stopped while it made the category \"" + toName +
                                     "\" FS active, and cannot write its catalog." + kCrLf +
                                     written.error().Describe());
    }

    std::string prompt =
        std::string(kCrLf) + "Korvane was stopped while it made the category \"" + toName +
        "\" FS active." + kCrLf + kCrLf +
        (finish ? "The exchange of folders was complete, so \"" + toName + "\" is now FS active."
                : "The folders were put back as they were, so \"" + fromName +
                      "\" is still FS active.");
    // A journal that cannot be deleted only adds its error to the message, and recovery still
    // counts as done.
    if (auto removed = state.Fso.DeleteFile(journal); !removed)
        prompt += std::string(kCrLf) + kCrLf + removed.error().Describe();
    state.Ui.ShowMessage(Title(), prompt, kIconInformation, kButtonsOk);
    return true;
}

} // namespace korvane
