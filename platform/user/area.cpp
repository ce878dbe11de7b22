/*
 * Arithmetic on rectangles in which empty areas carry no position, and the narrowing to a 16-bit
 * RECT.
 */
#include "user/window.h"

#include <algorithm>

namespace glimra {

Area Area::intersect(const Area& o) const {
    Area r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
           std::min(bottom, o.bottom)};
    // Areas apart give crossed edges: 0..5 and 10..20 make left 10, right 5.
    if (r.empty()) return {};
    return r;
}

Area Area::unite(const Area& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
}

RECT Area::toRect() const {
    return {static_cast<INT16>(left), static_cast<INT16>(top), static_cast<INT16>(right),
            static_cast<INT16>(bottom)};
}

}  // namespace glimra
