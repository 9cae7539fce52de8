#pragma once
// The note that an activation is under way. It lies beside QOR.DAT from before the first folder
// move until both catalog records are written, so a run that dies in between leaves it behind
// and the next start can finish or undo the exchange.
//
// A small UTF-8 text file, one item a line, fields separated by a tab; '%', tab, CR and LF
// inside a field are written %25, %09, %0D and %0A:
//
//   KORVANE ACTIVATION 1
//   fs      <the FS2000 folder, with its trailing separator>
//   from    <number of the category that was FS active>
//   to      <number of the category being made FS active>
//   move    <source>    <destination>        one line per move, in order, relative to fs
//   end
//
// The last line shows that the note was written whole.

#include "ActivationPlan.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvane {

struct AppState;

inline constexpr const char* kActivationJournalName = "QOR.JNL";

std::string ActivationJournalPath(const AppState& state);

std::string EncodeActivationJournal(const ActivationPlan& plan);
// Nothing when the text is not a whole journal.
std::optional<ActivationPlan> DecodeActivationJournal(std::string_view text);

// Run at start-up before anything is listed (AppState::RecoverInterruptedWork). With no journal
// it does nothing. Otherwise it finds how far the exchange got: when all moves were made it
// writes both catalog records, else it undoes the moves made and writes the records as they were
// before; then it removes the journal and tells the user. When the disk matches no state of the
// exchange it changes nothing, tells the user where the folders are, and returns false so that
// the program ends rather than show categories that are not where the catalog says.
bool RecoverActivationJournal(AppState& state);

} // namespace korvane
