// One event of the host's, in plain values: what the input translator reads. The sdl
// backend fills it from SDL's event field by field, keeping SDL's numbers, so that every
// rule about what an event means lives in the translator.
#pragma once

#include <cstdint>
#include <string>

#include "display/shared/key_map.h"

namespace glimra {

struct HostEvent {
    enum class Kind {
        Other,  // nothing the emulated system hears of
        KeyDown,
        KeyUp,
        Text,
        Motion,
        ButtonDown,
        ButtonUp,
        Wheel,
        FocusGained,
        FocusLost,
        WindowClose,
        Quit,
    };
    // The buttons in SDL's (and X's) numbers; the others go on from 4.
    static constexpr int LeftButton = 1;
    static constexpr int MiddleButton = 2;
    static constexpr int RightButton = 3;

    Kind kind = Kind::Other;
    std::uint32_t ticks = 0;     // when the host took it in, in milliseconds
    std::uint32_t windowId = 0;  // the host's window it came to, 0 when none
    // A key.
    KeySymbol symbol = 0;
    KeyPosition position = KeyPosition::Unknown;
    std::uint16_t modifiers = 0;
    // Typed text, in UTF-8.
    std::string text;
    // A motion: where in the window. A wheel: the turn, y away from the user unless
    // `flipped` (the desktop's "natural scrolling").
    int x = 0;
    int y = 0;
    bool flipped = false;
    int button = 0;
};

}  // namespace glimra
