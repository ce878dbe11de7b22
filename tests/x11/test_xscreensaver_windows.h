// Windows made the way a screen-saver host makes them, for glimra to draw into with
// --root / --window-id, and what was drawn there.
#pragma once

#include <chrono>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "xvfb_session.h"

namespace glimra::testing {

// As XScreenSaver writes ids: upper-case hex.
inline std::string HexId(XWindowId window) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%lX", window);
    return text;
}

// The picture fills `area` with the saver's many colours, in every part of a 4 x 4
// grid over it, where the area's background stood before.
inline ::testing::AssertionResult ShowsTheSaver(const Screenshot& shot, ShotArea area,
                                                std::uint32_t background) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const ShotArea cell{area.x + column * area.width / 4, area.y + row * area.height / 4,
                                area.width / 4, area.height / 4};
            std::set<std::uint32_t> colours = ColoursIn(shot, cell);
            colours.erase(background);
            if (colours.size() < 12)
                return ::testing::AssertionFailure()
                       << "cell " << column << "," << row << " of the area at " << area.x << ","
                       << area.y << " shows " << colours.size()
                       << " colours besides its background";
        }
    // The last row and column too: the picture has the window's size, not less.
    int plain = 0;
    for (int x = area.x; x < area.x + area.width; ++x)
        plain += shot.at(x, area.y + area.height - 1) == background;
    for (int y = area.y; y < area.y + area.height; ++y)
        plain += shot.at(area.x + area.width - 1, y) == background;
    if (plain > (area.width + area.height) / 10)
        return ::testing::AssertionFailure()
               << plain << " pixels of the last row and column show the background";
    return ::testing::AssertionSuccess();
}

// Only `colour` in `area`.
inline bool Plain(const Screenshot& shot, ShotArea area, std::uint32_t colour) {
    return ColoursIn(shot, area) == std::set<std::uint32_t>{colour};
}

}  // namespace glimra::testing
