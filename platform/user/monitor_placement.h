// Where a top-level window goes on a screen split between monitors: never across the gap
// between two, where half of a prompt would be out of sight or cut by a bezel.
#pragma once

#include <vector>

#include "display/backend.h"
#include "user/window.h"

namespace glimra {

// `window` moved, by as little as it takes, wholly onto the monitor that holds most of it
// (the first such in `monitors` on a tie). A window that lies on one monitor already,
// one that touches none, and one larger than the monitor that holds most of it (a
// full-screen window), stay where they are.
Area PlaceOnOneMonitor(const Area& window, const std::vector<MonitorRect>& monitors);

}  // namespace glimra
