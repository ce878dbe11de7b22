// Drawing into a window's surface: clipping and rectangle fills.
#pragma once

#include <algorithm>

#include "gdi/draw_target.h"
#include "gdi/surface.h"
#include "rect.h"

namespace glimra {

// Where the target may draw, in surface coordinates: its clip, inside its surface.
inline Rect DrawableBox(const DrawTarget& target) {
    if (target.surface == nullptr) return {};
    return Intersect({target.clip.left, target.clip.top, target.clip.right, target.clip.bottom},
                     {0, 0, target.surface->width(), target.surface->height()});
}

// A rectangle given relative to the target's origin, in surface coordinates and clipped.
inline Rect SurfaceBox(const DrawTarget& target, Rect logical) {
    Rect moved{logical.left + target.originX, logical.top + target.originY,
               logical.right + target.originX, logical.bottom + target.originY};
    return Intersect(moved, DrawableBox(target));
}

// The rectangle of (x, y, width, height) with a negative extent reaching back from x or y.
// Coordinates lie far beyond any surface once clamped to +-2^24, so sums cannot overflow.
inline Rect BoxOfExtent(int x, int y, int width, int height) {
    auto clamp = [](long long v) {
        return static_cast<int>(std::clamp(v, -(1LL << 24), 1LL << 24));
    };
    Rect b{clamp(x), clamp(y), clamp(static_cast<long long>(x) + width),
           clamp(static_cast<long long>(y) + height)};
    if (b.right < b.left) std::swap(b.left, b.right);
    if (b.bottom < b.top) std::swap(b.top, b.bottom);
    return b;
}

// Both take a rectangle relative to the target's origin; false when nothing was inside
// the clip.
bool FillBox(const DrawTarget& target, Rect logical, Pixel pixel);
template <typename Change>
bool ChangeBox(const DrawTarget& target, Rect logical, Change change) {
    Rect b = SurfaceBox(target, logical);
    if (b.empty()) return false;
    target.surface->forRows(b.top, b.bottom, [&](int, auto* p) {
        for (int x = b.left; x < b.right; ++x)
            p[x] = static_cast<ElementOf<decltype(p)>>(change(p[x]));
    });
    return true;
}

}  // namespace glimra
