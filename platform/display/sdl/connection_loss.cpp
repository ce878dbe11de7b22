#include "display/sdl/connection_loss.h"

#include <unistd.h>

#include <cstdio>

#include "runtime/exit_code.h"

namespace glimra {

namespace {
// Read from Xlib's handler, which has no place for a context.
char lostDisplay[256] = "the display";
ExitCode lostExitCode = ExitCode::DisplayLost;
}  // namespace

void PrepareConnectionLossExit(const std::string& display, ExitCode exitCode) {
    std::snprintf(lostDisplay, sizeof lostDisplay, "%s", display.c_str());
    lostExitCode = exitCode;
}

void ExitAfterConnectionLoss() {
    std::fprintf(stderr, "glimra: lost the connection to %s; ending\n", lostDisplay);
    std::fflush(stderr);
    _exit(ExitStatus(lostExitCode));
}

}  // namespace glimra
