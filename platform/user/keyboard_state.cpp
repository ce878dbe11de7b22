/*
 * Turns key presses and releases into a message number, virtual key and lParam, keeping a byte of
 * Down and Toggled bits for each key. Both paths update the byte first, then choose the system or
 * the ordinary message from Alt, F10 and the focus. Mouse buttons live in the same table, so the
 * state queries answer for them too.
 */
#include "user/keyboard_state.h"

namespace glimra {

namespace {

bool IsModifier(WPARAM vk) { return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU; }

}  // namespace

ScanCode ScanCodeOf(WPARAM vk) {
    // Set 1 codes of the US layout.
    static constexpr std::uint8_t letters[26] = {
        0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
        0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    if (vk >= 'A' && vk <= 'Z') return {letters[vk - 'A'], false};
    // The digit 3 gives 0x02 + 2 = 0x04; 0 follows 9 on the keyboard, so it is handled apart.
    if (vk >= '1' && vk <= '9') return {static_cast<std::uint8_t>(0x02 + (vk - '1')), false};
    if (vk == '0') return {0x0B, false};
    if (vk >= VK_F1 && vk <= VK_F10) return {static_cast<std::uint8_t>(0x3B + (vk - VK_F1)), false};
    switch (vk) {
    case VK_F11: return {0x57, false};
    case VK_F12: return {0x58, false};
    case VK_ESCAPE: return {0x01, false};
    case VK_BACK: return {0x0E, false};
    case VK_TAB: return {0x0F, false};
    case VK_RETURN: return {0x1C, false};
    case VK_CONTROL: return {0x1D, false};
    case VK_SHIFT: return {0x2A, false};
    case VK_MENU: return {0x38, false};
    case VK_SPACE: return {0x39, false};
    case VK_CAPITAL: return {0x3A, false};
    case VK_NUMLOCK: return {0x45, false};
    case VK_SCROLL: return {0x46, false};
    // These keys share their codes with the numeric pad; the extended flag tells them apart.
    case VK_HOME: return {0x47, true};
    case VK_UP: return {0x48, true};
    case VK_PRIOR: return {0x49, true};
    case VK_LEFT: return {0x4B, true};
    case VK_RIGHT: return {0x4D, true};
    case VK_END: return {0x4F, true};
    case VK_DOWN: return {0x50, true};
    case VK_NEXT: return {0x51, true};
    case VK_INSERT: return {0x52, true};
    case VK_DELETE: return {0x53, true};
    case VK_OEM_MINUS: return {0x0C, false};
    case VK_OEM_PLUS: return {0x0D, false};
    case VK_OEM_4: return {0x1A, false};
    case VK_OEM_6: return {0x1B, false};
    case VK_OEM_1: return {0x27, false};
    case VK_OEM_7: return {0x28, false};
    case VK_OEM_3: return {0x29, false};
    case VK_OEM_5: return {0x2B, false};
    case VK_OEM_COMMA: return {0x33, false};
    case VK_OEM_PERIOD: return {0x34, false};
    case VK_OEM_2: return {0x35, false};
    default: return {};
    }
}

// The repeat count is fixed at 1. A pressed alone gives 0x001E0001; its release sets bits 30 and
// 31 as well, giving 0xC01E0001.
LPARAM KeyLParam(WPARAM vk, bool alt, bool wasDown, bool release) {
    ScanCode scan = ScanCodeOf(vk);
    DWORD value = 1;
    value |= static_cast<DWORD>(scan.code) << 16;
    if (scan.extended) value |= 1u << 24;
    if (alt) value |= 1u << 29;
    if (wasDown) value |= 1u << 30;
    if (release) value |= 1u << 31;
    return static_cast<LPARAM>(value);
}

// With Ctrl held too, Alt no longer makes a key a system key.
bool KeyboardState::altAlone() const { return isDown(VK_MENU) && !isDown(VK_CONTROL); }

KeyMessage KeyboardState::press(WPARAM vk, bool toFocus) {
    bool wasDown = isDown(vk);
    auto& key = keys_[index(vk)];
    // A repeat finds the key already down and must not flip the toggle again.
    if (!wasDown) key ^= Toggled;
    key |= Down;
    if (vk == VK_MENU) {
        // Only a fresh Alt press starts over; a repeat of Alt must not forget the key it served.
        if (!wasDown) keyWhileAlt_ = false;
    } else if (isDown(VK_MENU) && !IsModifier(vk)) {
        keyWhileAlt_ = true;
    }
    // Read after the update, so that pressing Alt itself counts as Alt held.
    bool alt = altAlone();
    bool sys = alt || vk == VK_F10 || !toFocus;
    return {sys ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, KeyLParam(vk, alt, wasDown, false)};
}

KeyMessage KeyboardState::release(WPARAM vk, bool toFocus) {
    // Alt let go after it served another key is an ordinary release, as on Windows;
    // Alt pressed and let go alone stays a system key.
    bool altBefore = altAlone();
    keys_[index(vk)] &= static_cast<std::uint8_t>(~Down);
    // The Down bit of Alt is already cleared here, so its own release goes by the state taken
    // before.
    bool alt = vk == VK_MENU ? (altBefore && !keyWhileAlt_) : altAlone();
    bool sys = alt || vk == VK_F10 || !toFocus;
    return {sys ? WM_SYSKEYUP : WM_KEYUP, vk, KeyLParam(vk, alt, true, true)};
}

void KeyboardState::setButton(WPARAM vk, bool down) {
    auto& key = keys_[index(vk)];
    if (down) {
        if ((key & Down) == 0) key ^= Toggled;
        key |= Down;
    } else {
        key &= static_cast<std::uint8_t>(~Down);
    }
}

int KeyboardState::state(int vk) const {
    std::uint8_t key = keys_[index(vk)];
    int value = (key & Toggled) != 0 ? 1 : 0;
    // Sets bit 15 and all above it, so the result is negative as an int and as a 16-bit value;
    // down and toggled together give -0x7FFF.
    if ((key & Down) != 0) value |= -0x8000;
    return value;
}

WPARAM KeyboardState::mouseKeys() const {
    WPARAM flags = 0;
    if (isDown(VK_LBUTTON)) flags |= MK_LBUTTON;
    if (isDown(VK_RBUTTON)) flags |= MK_RBUTTON;
    if (isDown(VK_MBUTTON)) flags |= MK_MBUTTON;
    if (isDown(VK_SHIFT)) flags |= MK_SHIFT;
    if (isDown(VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

}  // namespace glimra
