// Input as a backend hands it to the platform: what USER needs of a backend to take its
// input in, apart from the rest of the backend interface (backend.h).
#pragma once

#include <cstdint>
#include <optional>

namespace glimra {

// Input as a keyboard and mouse deliver it, before USER turns it into messages.
struct InputEvent {
    enum class Kind {
        KeyDown,     // vk, with the character the key types (0: none)
        KeyUp,       // vk
        MouseMove,   // x, y: absolute screen position
        ButtonDown,  // button
        ButtonUp,    // button
        Wheel,       // delta: the wheel's turn, WHEEL_DELTA a notch, positive away from the user
        FocusLost,   // the host's focus went to another program
        FocusGained,
        CloseRequest,  // the window manager asks to close the window
        WindowMoved,   // the desktop moved window `window`: its top-left corner is now at x, y
    };
    enum class Button { Left, Right, Middle };

    Kind kind = Kind::KeyDown;
    std::uint16_t vk = 0;
    unsigned char character = 0;
    int x = 0;
    int y = 0;
    Button button = Button::Left;
    int delta = 0;
    // FocusGained: the window of the module whose desktop window took the focus (0: not
    // known); WindowMoved: the window moved.
    std::uint32_t window = 0;
    // When the host says it happened, in the real clock's counter time; none: now. Input
    // stamped ahead of the counter waits for the counter to reach it, among the timers.
    std::optional<std::uint32_t> time{};
};

class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void queueInput(const InputEvent& event) = 0;
};

}  // namespace glimra
