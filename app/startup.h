// The run-time start-up: options, platform set-up, the module's main routine.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "runtime/exit_code.h"

namespace glimra {

// The whole program: returns the process's exit code.
ExitCode RunStartup(int argc, char** argv);

// The same for `args` (the arguments after the program name), with its own output.
ExitCode RunStartup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace glimra
