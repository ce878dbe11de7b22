// The host keyboard as a Windows 3.1 keyboard driver reports it: host keys become virtual
// keys, and the keys that type a control character get it. A host key is given in plain
// numbers, as SDL numbers it, so that the map is the same with or without SDL at hand.
#pragma once

#include <cstdint>

namespace glimra {

// Where a key sits: its usage on the USB keyboard page, as SDL numbers its scancodes.
enum class KeyPosition : int {
    Unknown = 0,
    A = 4,
    Z = 29,
    Digit1 = 30,
    Digit9 = 38,
    Digit0 = 39,
    Return = 40,
    Escape = 41,
    Backspace = 42,
    Tab = 43,
    Space = 44,
    Minus = 45,
    Equals = 46,
    LeftBracket = 47,
    RightBracket = 48,
    Backslash = 49,
    NonUsHash = 50,
    Semicolon = 51,
    Apostrophe = 52,
    Grave = 53,
    Comma = 54,
    Period = 55,
    Slash = 56,
    CapsLock = 57,
    F1 = 58,
    F4 = 61,
    F12 = 69,
    PrintScreen = 70,
    ScrollLock = 71,
    Pause = 72,
    Insert = 73,
    Home = 74,
    PageUp = 75,
    Delete = 76,
    End = 77,
    PageDown = 78,
    Right = 79,
    Left = 80,
    Down = 81,
    Up = 82,
    NumLock = 83,
    KeypadDivide = 84,
    KeypadMultiply = 85,
    KeypadMinus = 86,
    KeypadPlus = 87,
    KeypadEnter = 88,
    Keypad1 = 89,
    Keypad9 = 97,
    Keypad0 = 98,
    KeypadPeriod = 99,
    NonUsBackslash = 100,
    Application = 101,
    F13 = 104,
    F24 = 115,
    KeypadComma = 133,
    Return2 = 158,
    LeftCtrl = 224,
    LeftShift = 225,
    LeftAlt = 226,
    LeftGui = 227,
    RightCtrl = 228,
    RightShift = 229,
    RightAlt = 230,
    RightGui = 231,
    MediaPlay = 261,  // beyond the keyboard page: SDL's own number
};
// Every position is below this.
constexpr int KeyPositionCount = 512;

// The key of a US letter ('A'..'Z') or digit ('0'..'9'), and the keypad's digits.
constexpr KeyPosition LetterKey(char upper) {
    return static_cast<KeyPosition>(static_cast<int>(KeyPosition::A) + (upper - 'A'));
}
constexpr KeyPosition DigitKey(char digit) {
    return digit == '0'
               ? KeyPosition::Digit0
               : static_cast<KeyPosition>(static_cast<int>(KeyPosition::Digit1) + (digit - '1'));
}
constexpr KeyPosition KeypadDigitKey(char digit) {
    return digit == '0'
               ? KeyPosition::Keypad0
               : static_cast<KeyPosition>(static_cast<int>(KeyPosition::Keypad1) + (digit - '1'));
}

// What the layout makes of a key: the character it types unshifted (a letter in lower
// case; Return, Escape, Back, Tab and Delete their control characters), or for a key
// that types none, namedKey of the position the layout gives it. 0: unknown.
using KeySymbol = std::uint32_t;
constexpr KeySymbol NamedKeyBit = 1u << 30;
constexpr KeySymbol NamedKey(KeyPosition position) {
    return NamedKeyBit | static_cast<KeySymbol>(position);
}

// The modifier keys held and the locks on, in SDL's bits.
namespace KeyModifier {
constexpr std::uint16_t None = 0x0000;
constexpr std::uint16_t LeftShift = 0x0001;
constexpr std::uint16_t RightShift = 0x0002;
constexpr std::uint16_t LeftCtrl = 0x0040;
constexpr std::uint16_t RightCtrl = 0x0080;
constexpr std::uint16_t LeftAlt = 0x0100;
constexpr std::uint16_t RightAlt = 0x0200;
constexpr std::uint16_t NumLock = 0x1000;
constexpr std::uint16_t CapsLock = 0x2000;
constexpr std::uint16_t Shift = LeftShift | RightShift;
constexpr std::uint16_t Ctrl = LeftCtrl | RightCtrl;
constexpr std::uint16_t Alt = LeftAlt | RightAlt;
}  // namespace KeyModifier

// The virtual key of a key press; 0 for a key that no PC keyboard of the time had.
// A letter follows the layout (the key that types "a" is VK 'A' wherever it sits), a
// remapped key follows its remapping (Caps Lock made a Ctrl is VK_CONTROL), every other
// key its position on a US keyboard. The keypad gives digits with Num Lock on and the
// cursor keys with it off; both Shift, both Ctrl and both Alt keys give VK_SHIFT,
// VK_CONTROL and VK_MENU.
std::uint16_t VirtualKeyFor(KeySymbol symbol, KeyPosition position, std::uint16_t modifiers);

// The character a key types that the host sends no text for: Back, Tab, Return
// (Ctrl+Return: line feed), Escape, and Ctrl with a letter (0x01..0x1A). With Alt and no
// Ctrl, a letter or digit types itself, so that Alt+letter reaches the module as a
// system character. 0 for every other key: those type what the host's text says.
unsigned char CharacterWithoutText(std::uint16_t vk, std::uint16_t modifiers);

}  // namespace glimra
