// Whether a screenshot shows an emulated screen at a whole scale: each of its pixels a
// square of the scale's side.
#pragma once

#include <optional>
#include <utility>

#include "xvfb_session.h"

namespace glimra::testing {

// Where `shot`, within the rectangle, is not made of whole `side` x `side` squares
// aligned on the rectangle's corner; nullopt when it is.
inline std::optional<std::pair<int, int>> FirstBrokenSquare(const Screenshot& shot, int left,
                                                            int top, int width, int height,
                                                            int side) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            const int x0 = left + (x - left) / side * side;
            const int y0 = top + (y - top) / side * side;
            if (shot.at(x, y) != shot.at(x0, y0)) return std::pair{x, y};
        }
    return std::nullopt;
}

// Colour changes between neighbours on the lines between two squares of `side` whose
// index is odd: a picture made of squares twice that side has none there.
inline int ChangesBetweenOddSquares(const Screenshot& shot, int left, int top, int width,
                                    int height, int side) {
    int changes = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left + 2 * side; x < left + width; x += 2 * side)
            if (shot.at(x - side - 1, y) != shot.at(x - side, y)) ++changes;
    return changes;
}

}  // namespace glimra::testing
