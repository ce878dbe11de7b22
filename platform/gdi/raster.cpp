#include "gdi/raster.h"

namespace glimra {

bool fillBox(const DrawTarget& target, Rect logical, Pixel pixel) {
    Rect b = surfaceBox(target, logical);
    if (b.empty()) return false;
    for (int y = b.top; y < b.bottom; ++y) {
        Pixel* p = target.surface->row(y);
        std::fill(p + b.left, p + b.right, pixel);
    }
    return true;
}

}  // namespace glimra
