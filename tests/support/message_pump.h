// Runs a message loop as the module's own one does, for tests that drive windows through
// the platform's queue and the virtual clock.
#pragma once

#include <cstdint>
#include <optional>

#include <win31.h>

namespace glimra::testing {

// Gets, translates and dispatches messages until `milliseconds` of the virtual counter have
// passed (a timer on `clockWindow` marks the time) or WM_QUIT arrives. Answers the WM_QUIT
// exit code, or nothing when the time ran out first.
std::optional<int> PumpMessagesFor(HWND clockWindow, std::uint32_t milliseconds);

// Removes every queued message of `message` for `window` without dispatching it, and
// answers how many there were.
int DiscardMessages(HWND window, UINT message);

}  // namespace glimra::testing
