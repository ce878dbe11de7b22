// Every exit code glimra has besides the module's own (0 after the saver, 1 after setup).
// Whatever ends the process with a code of its own takes it from here, as an ExitCode.
// --help, the manual page and the README list the same numbers.
#pragma once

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

// What a run ended by host signal `signal` exits with, whatever the module answered: the
// shell's convention, so that a launcher tells "unlocked by its user" from "killed".
constexpr int ExitCodeOfSignal(int signal) { return ExitSignalBase + signal; }

}  // namespace glimra
