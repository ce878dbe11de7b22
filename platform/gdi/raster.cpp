/*
 * Fills a rectangle row by row once SurfaceBox has shifted and clipped it, narrowing the pixel to
 * the surface's element type.
 */
#include "gdi/raster.h"

namespace glimra {

bool FillBox(const DrawTarget& target, Rect logical, Pixel pixel) {
    Rect b = SurfaceBox(target, logical);
    if (b.empty()) return false;
    target.surface->forRows(b.top, b.bottom, [&](int, auto* p) {
        std::fill(p + b.left, p + b.right, static_cast<ElementOf<decltype(p)>>(pixel));
    });
    return true;
}

}  // namespace glimra
