// Equality and gtest printing for RECT and POINT, so that a test compares a whole
// rectangle or point and a failure shows all of it. The API's types stay plain structs.
#pragma once

#include <ostream>

#include <win31.h>

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator!=(const RECT& a, const RECT& b) { return !(a == b); }

inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const POINT& a, const POINT& b) { return !(a == b); }

inline void PrintTo(const RECT& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
inline void PrintTo(const POINT& p, std::ostream* out) { *out << "{" << p.x << ", " << p.y << "}"; }

namespace glimra::testing {

// Built from ints, as tests compute them, without narrowing complaints.
inline POINT Point(int x, int y) { return {static_cast<INT16>(x), static_cast<INT16>(y)}; }
inline RECT Rect(int left, int top, int right, int bottom) {
    return {static_cast<INT16>(left), static_cast<INT16>(top), static_cast<INT16>(right),
            static_cast<INT16>(bottom)};
}

}  // namespace glimra::testing
