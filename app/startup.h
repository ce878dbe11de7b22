// The run-time start-up: options, platform set-up, the module's main routine.
#pragma once

namespace glimra {

int RunStartup(int argc, char** argv);

}  // namespace glimra
