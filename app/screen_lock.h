// Whether a run locks the screen: a saver that will ask for the password before it ends.
#pragma once

#include <string_view>

#include <win31.h>

namespace glimra {

// The module's own switch, read from its own settings as the module reads it at each end
// request. Read once, before the module runs: a protection switched on while a saver runs
// is asked for at its end, but the screen is held as locked from the next run on.
bool LocksTheScreen(HINSTANCE module, std::string_view commandLine);

}  // namespace glimra
