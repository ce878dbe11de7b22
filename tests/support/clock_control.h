// Moves the virtual tick counter of the current test platform from a test, for unit tests
// of the module's timing that run no message loop.
#pragma once

#include <cstdint>

namespace glimra::testing {

// The counter becomes `tick` (it may wrap past 0xFFFFFFFF, as the real one does).
void SetVirtualTick(std::uint32_t tick);
// The counter moves on by `milliseconds`, wrapping as the 32-bit counter does.
void AdvanceVirtualTick(std::uint32_t milliseconds);

}  // namespace glimra::testing
