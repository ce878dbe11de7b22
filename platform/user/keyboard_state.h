// The keys held, and the key messages Windows makes of a press or a release.
#pragma once

#include <array>
#include <cstdint>

#include "win31/user.h"

namespace glimra {

struct KeyMessage {
    UINT message = 0;  // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP
    WPARAM vk = 0;
    LPARAM lParam = 0;
};

class KeyboardState {
public:
    // Records the change and answers its message. `toFocus` is false when no window
    // has the focus: the key then goes to the active window as a system key.
    KeyMessage press(WPARAM vk, bool toFocus);
    KeyMessage release(WPARAM vk, bool toFocus);
    void setButton(WPARAM vk, bool down);

    bool isDown(int vk) const { return (keys_[index(vk)] & Down) != 0; }
    // GetKeyState: negative while held, the low bit toggled by every press.
    int state(int vk) const;
    // MK_ flags of the buttons and of Shift and Ctrl.
    WPARAM mouseKeys() const;

private:
    static constexpr std::uint8_t Down = 0x80;
    static constexpr std::uint8_t Toggled = 0x01;
    static std::size_t index(int vk) { return static_cast<std::size_t>(vk) & 0xFF; }
    bool altAlone() const;

    std::array<std::uint8_t, 256> keys_{};
    bool keyWhileAlt_ = false;  // a key went down since Alt did
};

// The scan code a PC keyboard sends for a key, and whether it is one of the extended keys.
struct ScanCode {
    std::uint8_t code = 0;
    bool extended = false;
};
ScanCode ScanCodeOf(WPARAM vk);

// The lParam of a key message: repeat count 1, scan code, extended flag, bit 29 for Alt,
// bit 30 for a key that was down before, bit 31 for a release.
LPARAM KeyLParam(WPARAM vk, bool alt, bool wasDown, bool release);

}  // namespace glimra
