// Every exit code glimra has besides the module's own (0 after the saver, 1 after setup).
// Whatever ends the process with a code of its own takes it from here, as an ExitCode.
// --help prints ExitCodeTable; the manual page and the README list the same numbers
// (tests/app/test_exit_codes.cpp holds them to it).
#pragma once

#include <array>
#include <string_view>

namespace glimra {

enum ExitCode : int {
    ExitSaverDone = 0,           // the module's own: a saver run ended (or refused to start)
    ExitAnswered = 0,            // --help, --version or --module-info printed what was asked
    ExitSetupDone = 1,           // the module's own: a setup run ended
    ExitUsage = 2,               // a bad option, value or script line; no display to open
    ExitNotEnded = 3,            // the module had not ended a second after it was asked to
    ExitHostFailure = 4,         // a snapshot or recording could not be written; a host error
    ExitSettingsUnreadable = 5,  // control.ini exists but cannot be read: nothing ran unlocked
    ExitNotSaved = 6,            // a write to control.ini failed and the user gave up
    ExitAlreadyRunning = 7,      // another glimra of this config folder refused the saver
    ExitDisplayLost = 8,         // the connection to the display was lost
    ExitSignalBase = 128,        // plus the number of the host signal that ended the run
};

// One exit code as --help tells of it: its value, its name above, and what it means.
struct ExitCodeFact {
    int value;
    std::string_view name;
    std::string_view sentence;
};

// Each code once, in increasing order; a new code is a row here and a value above.
inline constexpr std::array ExitCodeTable{
    ExitCodeFact{ExitSaverDone, "ExitSaverDone",
                 "the module's own after the saver; also after --help, --version and "
                 "--module-info, and a saver on a screen-saver host's window whose display "
                 "went"},
    ExitCodeFact{ExitSetupDone, "ExitSetupDone", "the module's own after setup"},
    ExitCodeFact{ExitUsage, "ExitUsage",
                 "a bad option, value or script line, or a video format this system cannot "
                 "encode"},
    ExitCodeFact{ExitNotEnded, "ExitNotEnded",
                 "the module had not ended a second after it was asked to"},
    ExitCodeFact{ExitHostFailure, "ExitHostFailure", "a snapshot or video could not be written"},
    ExitCodeFact{ExitSettingsUnreadable, "ExitSettingsUnreadable",
                 "control.ini exists but cannot be read"},
    ExitCodeFact{ExitNotSaved, "ExitNotSaved",
                 "a write to control.ini failed and its box was cancelled"},
    ExitCodeFact{ExitAlreadyRunning, "ExitAlreadyRunning",
                 "the saver did not start, or setup did not open: another glimra with the "
                 "same config folder runs (its setup dialog, say)"},
    ExitCodeFact{ExitDisplayLost, "ExitDisplayLost", "the connection to the display was lost"},
    ExitCodeFact{ExitSignalBase, "ExitSignalBase",
                 "plus the signal's number: SIGTERM (143), SIGINT (130) or SIGHUP (129) ended "
                 "the run, protected or not"},
};

// What a run ended by host signal `signal` exits with, whatever the module answered: the
// shell's convention, so that a launcher tells "unlocked by its user" from "killed".
constexpr int ExitCodeOfSignal(int signal) { return ExitSignalBase + signal; }

}  // namespace glimra
