#include "gdi/raster.h"

namespace glimra {

bool fillBox(const DrawTarget& target, Rect logical, Pixel pixel) {
    Rect b = surfaceBox(target, logical);
    if (b.empty()) return false;
    target.surface->forRows(b.top, b.bottom, [&](int, auto* p) {
        std::fill(p + b.left, p + b.right, static_cast<ElementOf<decltype(p)>>(pixel));
    });
    return true;
}

}  // namespace glimra
