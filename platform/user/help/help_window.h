// The help window WinHelp shows: one for the whole program, made on first use.
#pragma once

#include <filesystem>
#include <string>

#include "win31/types.h"

namespace glimra {

// The help window, or 0 when none is open.
HWND FindHelpWindow();
// A new help window, hidden and still empty; 0 when it cannot be made.
HWND MakeHelpWindow();
// Shows the topic `context` of the help file `file` in `window`, or a line that says what is
// missing; the file is looked for in `configDir` first.
void ShowTopic(HWND window, const std::filesystem::path& configDir, const std::string& file,
               DWORD context);

}  // namespace glimra
