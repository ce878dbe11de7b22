// The emulated screen on a window of a screen-saver host (--root, --window-id): the
// screen has the window's size, the host keeps the keyboard, the mouse and the lock,
// and the module gets no input at all; the cursor rests at the centre.
#pragma once

#include <memory>
#include <string>

#include "display/backend.h"
#include "platform_config.h"

namespace glimra {

// On `config.hostWindowId`, or the root window without one. Null, with `error` set to
// one line, when the window is not there or cannot be drawn into.
std::unique_ptr<Backend> MakeHostWindowBackend(const PlatformConfig& config, std::string& error);

}  // namespace glimra
