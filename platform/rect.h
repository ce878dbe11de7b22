// The platform's one rectangle: half-open, in plain ints, so that offsets and sums never
// overflow the 16 bits of a Windows RECT.
#pragma once

#include <algorithm>

#include "win31/types.h"

namespace glimra {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Empty when the two do not meet.
    Rect intersect(const Rect& o) const;
    // The bounding rectangle; an empty side is ignored.
    Rect unite(const Rect& o) const;
    RECT toRect() const;
    static Rect from(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The overlap as it falls, possibly empty with right < left: drawing code tests empty().
inline Rect Intersect(Rect a, Rect b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

inline Rect Rect::intersect(const Rect& o) const {
    const Rect r = glimra::Intersect(*this, o);
    if (r.empty()) return {};
    return r;
}

inline Rect Rect::unite(const Rect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
}

inline RECT Rect::toRect() const {
    return {static_cast<INT16>(left), static_cast<INT16>(top), static_cast<INT16>(right),
            static_cast<INT16>(bottom)};
}

}  // namespace glimra
