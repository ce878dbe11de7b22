// A window's control state, as the class that made it keeps it in the control slot.
#pragma once

#include "platform.h"
#include "user/user_system.h"
#include "user/window_tree.h"

namespace glimra {

// Null with no platform, for no window, and for a window of another class (or one whose
// state is not made yet).
template <typename State>
State* ControlStateOf(HWND window) {
    if (!Platform::exists() || window == 0) return nullptr;
    return dynamic_cast<State*>(User().tree().controlState(window));
}

}  // namespace glimra
