/*
 * Plans how one emulated screen is spread over the desktop's monitors. PlanMonitors first settles
 * the screen's size, then fits that screen into the primary monitor and into the box around all
 * monitors, and shifts the fitted picture into each window's own coordinates. When the screen
 * spans several monitors, the same fit is run backwards to find which part of the screen each one
 * shows.
 */
#include "display/shared/monitor_layout.h"

#include <algorithm>
#include <cstdint>

namespace glimra {

namespace {

// Starts from the first monitor and not from 0, since a desktop may lie wholly to one side of the
// origin.
MonitorRect BoundingBox(const std::vector<MonitorRect>& monitors) {
    int left = monitors.front().left;
    int top = monitors.front().top;
    int right = left + monitors.front().width;
    int bottom = top + monitors.front().height;
    for (const MonitorRect& m : monitors) {
        left = std::min(left, m.left);
        top = std::min(top, m.top);
        right = std::max(right, m.left + m.width);
        bottom = std::max(bottom, m.top + m.height);
    }
    return {left, top, right - left, bottom - top};
}

// A desktop offset within the picture as a screen coordinate, rounded down, in range.
int ToScreen(int offset, int pictureSide, int screenSide) {
    std::int64_t product = std::int64_t{offset} * screenSide;
    std::int64_t value = product / pictureSide;
    if (product % pictureSide != 0 && product < 0) --value;
    // The upper bound is the side itself and not the last pixel, because the results are used as
    // edges.
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, screenSide));
}

}  // namespace

MonitorLayout PlanMonitors(const std::vector<MonitorRect>& monitors, MonitorMode mode,
                           std::optional<int> screenWidth, std::optional<int> screenHeight,
                           int scale, int density, int maxSide) {
    MonitorLayout layout;
    const MonitorRect& primary = monitors.front();
    const MonitorRect box = BoundingBox(monitors);
    const MonitorRect& natural = mode == MonitorMode::Span ? box : primary;
    auto scaled = [&](int side) {
        // Multiplies before dividing, so only the final result is rounded: 1366 at density 1 and
        // scale 4 gives 341. A size given by the caller skips this and its limits.
        const std::int64_t pixels = std::int64_t{side} * std::max(density, 1) / std::max(scale, 1);
        return static_cast<int>(std::clamp<std::int64_t>(pixels, 1, maxSide));
    };
    layout.screenWidth = screenWidth.value_or(scaled(natural.width));
    layout.screenHeight = screenHeight.value_or(scaled(natural.height));
    const int w = layout.screenWidth;
    const int h = layout.screenHeight;

    const Viewport onPrimary(w, h, primary.width, primary.height);
    const Viewport onBox(w, h, box.width, box.height);
    for (const MonitorRect& m : monitors) {
        MonitorView view{m, true, Viewport(w, h, m.width, m.height)};
        if (mode == MonitorMode::Span) {
            // With the box starting at 0, a monitor at 1920 gets the picture moved 1920 pixels to
            // the left, so its window shows the part that continues there.
            view.picture = onBox.shifted(box.left - m.left, box.top - m.top);
        } else if (mode == MonitorMode::Primary && &m != &primary) {
            view.showsScreen = false;
            view.picture = onPrimary.shifted(primary.left - m.left, primary.top - m.top);
        }
        layout.views.push_back(view);
    }
    if (mode == MonitorMode::Span && monitors.size() > 1) {
        for (const MonitorRect& m : monitors) {
            // Both edges are converted and the width taken from them, so neighbours meet without
            // gap or overlap. Two 1920x1080 monitors side by side with a 1024x768 screen: the
            // picture is 1440 wide and starts at 1200, so the shared edge is (1920 - 1200) * 1024
            // / 1440 = 512 for both.
            const int left = ToScreen(m.left - box.left - onBox.left(), onBox.width(), w);
            const int top = ToScreen(m.top - box.top - onBox.top(), onBox.height(), h);
            const int right =
                ToScreen(m.left + m.width - box.left - onBox.left(), onBox.width(), w);
            const int bottom =
                ToScreen(m.top + m.height - box.top - onBox.top(), onBox.height(), h);
            layout.screenMonitors.push_back({left, top, right - left, bottom - top});
        }
    }
    return layout;
}

}  // namespace glimra
