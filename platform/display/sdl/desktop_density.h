// What the running desktop tells of its density, read once SDL's video has started.
#pragma once

#include "display/desktop_scale.h"

namespace glimra {

// $GDK_SCALE; on X the server's resource string; on Wayland the primary output's scale.
DesktopDensity ReadDesktopDensity();

}  // namespace glimra
