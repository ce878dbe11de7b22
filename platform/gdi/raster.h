// Drawing into a window's surface: clipping and rectangle fills.
#pragma once

#include <algorithm>

#include "gdi/surface.h"
#include "user/draw_target.h"

namespace glimra {

// A half-open rectangle in plain ints, so that offsets never overflow 16 bits.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

inline Box intersect(Box a, Box b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Where the target may draw, in surface coordinates: its clip, inside its surface.
inline Box drawableBox(const DrawTarget& target) {
    if (target.surface == nullptr) return {};
    return intersect({target.clip.left, target.clip.top, target.clip.right, target.clip.bottom},
                     {0, 0, target.surface->width(), target.surface->height()});
}

// A rectangle given relative to the target's origin, in surface coordinates and clipped.
inline Box surfaceBox(const DrawTarget& target, Box logical) {
    Box moved{logical.left + target.originX, logical.top + target.originY,
              logical.right + target.originX, logical.bottom + target.originY};
    return intersect(moved, drawableBox(target));
}

// The rectangle of (x, y, width, height) with a negative extent reaching back from x or y.
// Coordinates lie far beyond any surface once clamped to +-2^24, so sums cannot overflow.
inline Box boxOfExtent(int x, int y, int width, int height) {
    auto clamp = [](long long v) {
        return static_cast<int>(std::clamp(v, -(1LL << 24), 1LL << 24));
    };
    Box b{clamp(x), clamp(y), clamp(static_cast<long long>(x) + width),
          clamp(static_cast<long long>(y) + height)};
    if (b.right < b.left) std::swap(b.left, b.right);
    if (b.bottom < b.top) std::swap(b.top, b.bottom);
    return b;
}

// Both take a rectangle relative to the target's origin; false when nothing was inside
// the clip.
bool fillBox(const DrawTarget& target, Box logical, Pixel pixel);
template <typename Change>
bool changeBox(const DrawTarget& target, Box logical, Change change) {
    Box b = surfaceBox(target, logical);
    if (b.empty()) return false;
    target.surface->forRows(b.top, b.bottom, [&](int, auto* p) {
        for (int x = b.left; x < b.right; ++x) p[x] = static_cast<ElementOf<decltype(p)>>(change(p[x]));
    });
    return true;
}

}  // namespace glimra
