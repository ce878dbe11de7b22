// The real screen on a Wayland compositor, through libwayland itself: the saver full
// screen on every output, drawn by the processor into shared memory, with the seat's
// keyboard and pointer. Everything it shows is handed to it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "display/backend.h"
#include "platform_config.h"

namespace glimra {

// Full screen on every output of the compositor $WAYLAND_DISPLAY names, or with
// `config.window` in one window of the desktop that the window manager's close ends. Null, with
// `error` set to one line, when there is none to connect to.
std::unique_ptr<Backend> MakeWaylandBackend(const PlatformConfig& config, std::string& error);

}  // namespace glimra
