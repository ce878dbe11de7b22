// Setup on the real screen: each top-level window of the module is a window of the user's
// desktop, of exactly its frame's size, titled with its caption, placed as on a screen the
// size of the monitor it opens on, and kept above its owner; nothing of the emulated
// desktop shows. The desktop's focus activates the module's windows, and a caption drag
// is the window manager's own move where there is one.
#pragma once

#include <memory>
#include <string>

#include "display/backend.h"
#include "platform_config.h"

namespace glimra {

// On the video driver SDL's hint names. Null, with `reason` set, when SDL cannot open the
// display or it reports no monitor.
std::unique_ptr<Backend> OpenDesktopBackend(const PlatformConfig& config, std::string& reason);

}  // namespace glimra
