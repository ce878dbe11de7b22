// The end of the process when the connection to the display breaks.
//
// Xlib reports a broken connection from deep inside whatever call found it, often one of
// SDL's, and ends the process itself if its handler returns; no caller up the stack could
// carry on with a display that is gone. So the handler ends the process there: one line
// on standard error, then _exit with the code the kind of run calls for. Nothing is lost
// by skipping the rest: control.ini is only ever replaced whole by a rename, and the
// instance lock goes with the process.
#pragma once

#include <string>

#include "runtime/exit_code.h"

namespace glimra {

// What the end says and returns: `display` names the connection in the line.
void PrepareConnectionLossExit(const std::string& display, ExitCode exitCode);

// Writes the line and ends the process with the prepared code (ExitCode::DisplayLost unless
// prepared otherwise).
[[noreturn]] void ExitAfterConnectionLoss();

}  // namespace glimra
