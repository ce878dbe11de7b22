// How the one emulated screen is shown on the monitors of the desktop: what each monitor's
// window shows, and where the screen's parts lie on the monitors when it spans them.
#pragma once

#include <optional>
#include <vector>

#include "display/backend.h"
#include "display/shared/viewport.h"
#include "platform_config.h"

namespace glimra {

// What one monitor's window shows.
struct MonitorView {
    MonitorRect monitor;      // on the desktop, in its pixels
    bool showsScreen = true;  // false: black
    // Where the whole screen lies in this monitor's own pixels. It also places the pointer
    // on a black monitor: at the nearest edge of the screen on the primary one.
    Viewport picture{1, 1, 1, 1};
};

struct MonitorLayout {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<MonitorView> views;  // in the order of the monitors given
    // Span: each monitor's part of the screen, in screen pixels; else empty.
    std::vector<MonitorRect> screenMonitors;
};

// `monitors` on the desktop, the primary one first (at least one). The screen takes the
// given size, else the primary monitor's, with span the box around all monitors, in
// pixels of the display (`density` of them to a unit of the desktop) divided by `scale`
// and rounded down (each side at most `maxSide`). Each monitor shows the screen scaled
// to fit, centred, its proportions kept; with span the box around all monitors does.
MonitorLayout PlanMonitors(const std::vector<MonitorRect>& monitors, MonitorMode mode,
                           std::optional<int> screenWidth, std::optional<int> screenHeight,
                           int scale = 1, int density = 1, int maxSide = 16383);

}  // namespace glimra
