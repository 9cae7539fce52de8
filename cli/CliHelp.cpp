/*
 * Gives the text that --help prints: the usage line, each command with its window action, how
 * categories and aircraft folders are named, the options, the exit codes and two examples.
 */
#include "CliProgram.h"

namespace korvane::cli {

// Returned as one raw string literal, so its line breaks and quotes stay as written, and RunCli
// prints it unchanged. The command list, option list and exit-code numbers are written out by
// hand. Nothing here is read from the command table in CliOptions.cpp or from the kExit constants,
// so a new command, option or code needs its line added here as well. Commands marked "asks"
// refuse without --yes, because the answer to the window's question comes from options.Yes, which
// is handed to CliUserInterface.
std::string HelpText() {
    return R"(usage: korvane-cli [OPTIONS] COMMAND [ARGUMENTS...]

Sorts the aircraft of Flight Simulator 2000 into categories, like the Korvane window, from a
script: the same catalog, settings, checks, journal and messages.

Commands:
  categories                       the categories, one a line: name, folder, number of
                                   aircraft, and "FS active" for the FS active one
  aircraft CATEGORY                the aircraft of a category: the line the window shows, and
                                   the aircraft's folder
  activate CATEGORY                Set as FS Active
  create NAME                      Create Category
  rename CATEGORY NEWNAME          Rename Category
  delete CATEGORY                  Delete Category (asks: needs --yes)
  transfer --from CATEGORY --to CATEGORY FOLDER...
                                   move aircraft, named by their folders, to another category
  trash CATEGORY FOLDER...         send aircraft of a category to the aircraft trash
  untrash --to CATEGORY FOLDER...  restore aircraft from the trash into a category
  empty-trash                      delete the aircraft trash for good (asks: needs --yes)
  restore-all [--delete-categories]
                                   move every aircraft back into AIRCRAFT, and with
                                   --delete-categories delete the categories (asks: needs --yes)

A CATEGORY is its name as the window lists it, in any letter case ("FS Aircraft" too), or its
folder (AIRCRAFT for the FS active one, QOR03, ...). A FOLDER is the aircraft's folder name, in
any letter case.

Options (before or after the command):
  --fs PATH         the FS2000 folder, for this run only (otherwise the stored setting)
  --settings FILE   read the settings from this INI file instead of your own settings
  --data-dir DIR    the folder of the catalog QOR.DAT (as the window's --data-dir)
  --json            one JSON document on the standard output (keys: see korvane-cli(1))
  --yes, -y         answer OK or Yes to the window's questions; without it a command that
                    would ask refuses and says so
  --help, -h        this text
  --version         the version
  --                the arguments after it are no options

The window's messages go to the standard error, in its words. korvane-cli never reads the
standard input and never changes the settings.

Exit codes:
  0  done
  1  refused, nothing changed
  2  bad command line
  3  partly done: some aircraft stayed where they were, each named on the standard error
  4  another Korvane holds this FS2000 folder

Examples:
  korvane-cli activate "WW2 Fighters" && wine fs2000.exe
  korvane-cli transfer --from "FS Aircraft" --to Jets b747 a320
)";
}

} // namespace korvane::cli
