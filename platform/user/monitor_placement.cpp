/*
 * Compares the area a window shares with each monitor, then moves it by one horizontal and one
 * vertical shift, keeping its size.
 */
#include "user/monitor_placement.h"

#include <algorithm>
#include <cstdint>

namespace glimra {

namespace {
Rect AreaOf(const MonitorRect& m) { return {m.left, m.top, m.left + m.width, m.top + m.height}; }

// The product is taken in 64 bits, since two int sides can overflow an int.
std::int64_t Size(const Rect& a) { return a.empty() ? 0 : std::int64_t{a.width()} * a.height(); }

// The shift that brings [low, high) inside [first, last), when it fits.
int Shift(int low, int high, int first, int last) {
    if (low < first) return first - low;
    if (high > last) return last - high;
    return 0;
}
}  // namespace

Rect PlaceOnOneMonitor(const Rect& window, const std::vector<MonitorRect>& monitors) {
    const MonitorRect* best = nullptr;
    std::int64_t bestShare = 0;
    for (const MonitorRect& m : monitors) {
        const Rect on = AreaOf(m);
        const std::int64_t share = Size(window.intersect(on));
        // Strictly greater, so the first monitor wins a tie and one that shares nothing is never
        // chosen.
        if (share > bestShare) {
            best = &m;
            bestShare = share;
        }
    }
    if (best == nullptr || bestShare == Size(window)) return window;
    const Rect on = AreaOf(*best);
    if (window.width() > on.width() || window.height() > on.height()) return window;
    // A window from 600 to 700 lying mostly on a monitor from 640 to 1280 shifts by 640 - 600 =
    // 40, to 640 to 740.
    return window.offset(Shift(window.left, window.right, on.left, on.right),
                         Shift(window.top, window.bottom, on.top, on.bottom));
}

}  // namespace glimra
