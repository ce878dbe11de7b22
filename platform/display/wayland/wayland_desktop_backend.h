// Setup, its dialogs and message boxes on a Wayland compositor, through libwayland itself:
// each top-level window of the module a window of the desktop of exactly its size, kept
// above its owner, with the window's own frame only; a window without a caption a popup
// beside its owner. The compositor places them, moves them by their captions and gives
// the focus; the clipboard is the seat's.
#pragma once

#include <memory>
#include <string>

#include "display/backend.h"
#include "platform_config.h"

namespace glimra {

// On the compositor $WAYLAND_DISPLAY names. Null, with `error` set to one line, when there
// is none to connect to.
std::unique_ptr<Backend> MakeWaylandDesktopBackend(const PlatformConfig& config,
                                                   std::string& error);

}  // namespace glimra
