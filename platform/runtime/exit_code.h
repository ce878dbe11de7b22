// Every exit code glimra has, the module's own (0 after the saver, 1 after setup) among them.
// Whatever ends the process with a code of its own takes it from here, as an ExitCode.
// --help prints ExitCodeTable; the manual page and the README list the same numbers
// (tests/app/test_exit_codes.cpp holds them to it).
#pragma once

#include <array>
#include <string_view>

namespace glimra {

enum class ExitCode : int {
    Done = 0,                // the module's own after the saver; also what only answered (--help)
    SetupDone = 1,           // the module's own: a setup run ended
    Usage = 2,               // a bad option, value or script line; no display to open
    NotEnded = 3,            // the module had not ended a second after it was asked to
    HostFailure = 4,         // a snapshot or recording could not be written; a host error
    SettingsUnreadable = 5,  // control.ini exists but cannot be read: nothing ran unlocked
    NotSaved = 6,            // a write to control.ini failed and the user gave up
    AlreadyRunning = 7,      // another glimra of this config folder refused the saver
    DisplayLost = 8,         // the connection to the display was lost
    SignalBase = 128,        // plus the number of the host signal that ended the run
};

// The process's exit status for `code`: the one way from an ExitCode back to a number.
constexpr int ExitStatus(ExitCode code) { return static_cast<int>(code); }

// The module's own answer (0 after the saver, 1 after setup) as an ExitCode; any other
// number it returns passes on unchanged.
constexpr ExitCode ExitCodeOfModule(int moduleCode) { return static_cast<ExitCode>(moduleCode); }

// One exit code as --help tells of it: its value, its name above, and what it means.
struct ExitCodeFact {
    ExitCode value;
    std::string_view name;
    std::string_view sentence;
};

// Each code once, in increasing order; a new code is a row here and a value above.
inline constexpr std::array ExitCodeTable{
    ExitCodeFact{ExitCode::Done, "Done",
                 "the module's own after the saver; also after --help, --version and "
                 "--module-info, and a saver on a screen-saver host's window whose display "
                 "went"},
    ExitCodeFact{ExitCode::SetupDone, "SetupDone", "the module's own after setup"},
    ExitCodeFact{ExitCode::Usage, "Usage",
                 "a bad option, value or script line, or a video format this system cannot "
                 "encode"},
    ExitCodeFact{ExitCode::NotEnded, "NotEnded",
                 "the module had not ended a second after it was asked to"},
    ExitCodeFact{ExitCode::HostFailure, "HostFailure", "a snapshot or video could not be written"},
    ExitCodeFact{ExitCode::SettingsUnreadable, "SettingsUnreadable",
                 "control.ini exists but cannot be read"},
    ExitCodeFact{ExitCode::NotSaved, "NotSaved",
                 "a write to control.ini failed and its box was cancelled"},
    ExitCodeFact{ExitCode::AlreadyRunning, "AlreadyRunning",
                 "the saver did not start, or setup did not open: another glimra with the "
                 "same config folder runs (its setup dialog, say)"},
    ExitCodeFact{ExitCode::DisplayLost, "DisplayLost", "the connection to the display was lost"},
    ExitCodeFact{ExitCode::SignalBase, "SignalBase",
                 "plus the signal's number: SIGTERM (143), SIGINT (130) or SIGHUP (129) ended "
                 "the run, protected or not"},
};

// What a run ended by host signal `signal` exits with, whatever the module answered: the
// shell's convention, so that a launcher tells "unlocked by its user" from "killed".
constexpr ExitCode ExitCodeOfSignal(int signal) {
    return static_cast<ExitCode>(ExitStatus(ExitCode::SignalBase) + signal);
}

}  // namespace glimra
