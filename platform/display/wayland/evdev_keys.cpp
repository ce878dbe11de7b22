/*
 * Turns Linux key codes into key positions, and keysyms with their characters into key symbols, by
 * lookups in constant tables. KeyPositionOfEvdev reads an array indexed by code, filled at compile
 * time from a sparse list and three runs of function keys. KeySymbolOf tries the character first,
 * then the keysym, and falls back on the position its caller passes, such as the one the first
 * function returned. Nothing here changes at run time, so the two can be called in any order.
 */
#include "display/wayland/evdev_keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <array>

namespace glimra {

namespace {

using K = KeyPosition;

// The kernel's numbers (linux/input-event-codes.h) of the keys of a PC keyboard.
struct EvdevKey {
    std::uint32_t code;
    KeyPosition position;
};
// F1 to F24 are left out, since EvdevTable computes them. The order of the entries is free, but
// each code must be below EvdevCodeCount, and of two entries with one code the later would win.
constexpr EvdevKey EvdevKeys[] = {
    {1, K::Escape},
    {2, DigitKey('1')},
    {3, DigitKey('2')},
    {4, DigitKey('3')},
    {5, DigitKey('4')},
    {6, DigitKey('5')},
    {7, DigitKey('6')},
    {8, DigitKey('7')},
    {9, DigitKey('8')},
    {10, DigitKey('9')},
    {11, DigitKey('0')},
    {12, K::Minus},
    {13, K::Equals},
    {14, K::Backspace},
    {15, K::Tab},
    {16, LetterKey('Q')},
    {17, LetterKey('W')},
    {18, LetterKey('E')},
    {19, LetterKey('R')},
    {20, LetterKey('T')},
    {21, LetterKey('Y')},
    {22, LetterKey('U')},
    {23, LetterKey('I')},
    {24, LetterKey('O')},
    {25, LetterKey('P')},
    {26, K::LeftBracket},
    {27, K::RightBracket},
    {28, K::Return},
    {29, K::LeftCtrl},
    {30, LetterKey('A')},
    {31, LetterKey('S')},
    {32, LetterKey('D')},
    {33, LetterKey('F')},
    {34, LetterKey('G')},
    {35, LetterKey('H')},
    {36, LetterKey('J')},
    {37, LetterKey('K')},
    {38, LetterKey('L')},
    {39, K::Semicolon},
    {40, K::Apostrophe},
    {41, K::Grave},
    {42, K::LeftShift},
    {43, K::Backslash},
    {44, LetterKey('Z')},
    {45, LetterKey('X')},
    {46, LetterKey('C')},
    {47, LetterKey('V')},
    {48, LetterKey('B')},
    {49, LetterKey('N')},
    {50, LetterKey('M')},
    {51, K::Comma},
    {52, K::Period},
    {53, K::Slash},
    {54, K::RightShift},
    {55, K::KeypadMultiply},
    {56, K::LeftAlt},
    {57, K::Space},
    {58, K::CapsLock},
    {69, K::NumLock},
    {70, K::ScrollLock},
    {71, KeypadDigitKey('7')},
    {72, KeypadDigitKey('8')},
    {73, KeypadDigitKey('9')},
    {74, K::KeypadMinus},
    {75, KeypadDigitKey('4')},
    {76, KeypadDigitKey('5')},
    {77, KeypadDigitKey('6')},
    {78, K::KeypadPlus},
    {79, KeypadDigitKey('1')},
    {80, KeypadDigitKey('2')},
    {81, KeypadDigitKey('3')},
    {82, KeypadDigitKey('0')},
    {83, K::KeypadPeriod},
    {86, K::NonUsBackslash},
    {96, K::KeypadEnter},
    {97, K::RightCtrl},
    {98, K::KeypadDivide},
    {99, K::PrintScreen},
    {100, K::RightAlt},
    {102, K::Home},
    {103, K::Up},
    {104, K::PageUp},
    {105, K::Left},
    {106, K::Right},
    {107, K::End},
    {108, K::Down},
    {109, K::PageDown},
    {110, K::Insert},
    {111, K::Delete},
    {119, K::Pause},
    {121, K::KeypadComma},
    {125, K::LeftGui},
    {126, K::RightGui},
    {127, K::Application},
    {164, K::MediaPlay},
};

// The table above by code, made once.
constexpr std::uint32_t EvdevCodeCount = 256;
// Codes that nothing fills keep the enumerator whose value is zero.
constexpr std::array<KeyPosition, EvdevCodeCount> EvdevTable() {
    std::array<KeyPosition, EvdevCodeCount> table{};
    for (const EvdevKey& key : EvdevKeys) table[key.code] = key.position;
    // Codes 59 to 68: f = 9 writes code 68 with the position nine after F1. This needs F1 to F12
    // to be consecutive in KeyPosition.
    for (std::uint32_t f = 0; f < 10; ++f)  // F1..F10
        table[59 + f] = static_cast<K>(static_cast<int>(K::F1) + static_cast<int>(f));
    // F11 and F12 came later than the rest, and follow the keypad.
    table[87] = static_cast<K>(static_cast<int>(K::F1) + 10);
    table[88] = K::F12;
    // Codes 183 to 194, with F13 to F24 consecutive in KeyPosition; F13 itself need not follow
    // F12.
    for (std::uint32_t f = 0; f < 12; ++f)  // F13..F24
        table[183 + f] = static_cast<K>(static_cast<int>(K::F13) + static_cast<int>(f));
    return table;
}
// Being constexpr, the table is built by the compiler, and a code past its end stops the build
// instead of writing out of bounds.
constexpr std::array<KeyPosition, EvdevCodeCount> ByCode = EvdevTable();

// The keys that type nothing and that a layout may move: by the key their keysym names.
struct NamedKeysym {
    std::uint32_t keysym;
    KeyPosition position;
};
// Several keysyms may share a position, as Alt_L and Meta_L do; the search takes the first entry
// that matches.
constexpr NamedKeysym NamedKeysyms[] = {
    {XKB_KEY_Shift_L, K::LeftShift},
    {XKB_KEY_Shift_R, K::RightShift},
    {XKB_KEY_Control_L, K::LeftCtrl},
    {XKB_KEY_Control_R, K::RightCtrl},
    {XKB_KEY_Alt_L, K::LeftAlt},
    {XKB_KEY_Alt_R, K::RightAlt},
    {XKB_KEY_Meta_L, K::LeftAlt},
    {XKB_KEY_Meta_R, K::RightAlt},
    {XKB_KEY_Super_L, K::LeftGui},
    {XKB_KEY_Super_R, K::RightGui},
    {XKB_KEY_Caps_Lock, K::CapsLock},
    {XKB_KEY_Num_Lock, K::NumLock},
    {XKB_KEY_Escape, K::Escape},
    {XKB_KEY_ISO_Level3_Shift, K::RightAlt},
    // A virtual keyboard's keymap (wtype's, an on-screen keyboard's) puts keys at any
    // code: the keys that type nothing are known by their symbols, not where they sit.
    {XKB_KEY_Insert, K::Insert},
    {XKB_KEY_Home, K::Home},
    {XKB_KEY_End, K::End},
    {XKB_KEY_Prior, K::PageUp},
    {XKB_KEY_Next, K::PageDown},
    {XKB_KEY_Left, K::Left},
    {XKB_KEY_Right, K::Right},
    {XKB_KEY_Up, K::Up},
    {XKB_KEY_Down, K::Down},
    {XKB_KEY_Print, K::PrintScreen},
    {XKB_KEY_Scroll_Lock, K::ScrollLock},
    {XKB_KEY_Pause, K::Pause},
    {XKB_KEY_Menu, K::Application},
};

}  // namespace

// The bound is tested before the array is read, so a code of 256 or more gives Unknown.
KeyPosition KeyPositionOfEvdev(std::uint32_t code) {
    return code < EvdevCodeCount ? ByCode[code] : K::Unknown;
}

// The order of the tests is the rule: a key that types a character is never looked up by its
// keysym.
KeySymbol KeySymbolOf(std::uint32_t keysym, std::uint32_t character, KeyPosition position) {
    // Only ASCII capitals are lowered: 'Q' (81) becomes 81 - 65 + 97 = 113, 'q'. Other capitals
    // pass through unchanged below.
    if (character >= 'A' && character <= 'Z') return character - 'A' + 'a';
    if (character != 0) return character;
    // The keysyms F1 to F12 are consecutive too, so F5 lies 4 past F1 in both. Higher function
    // keys fall through to their own position.
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F12)
        return NamedKey(
            static_cast<K>(static_cast<int>(K::F1) + static_cast<int>(keysym - XKB_KEY_F1)));
    for (const NamedKeysym& named : NamedKeysyms)
        if (named.keysym == keysym) return NamedKey(named.position);
    // Zero means no symbol at all: no character, no known keysym and no known position.
    return position == K::Unknown ? 0 : NamedKey(position);
}

}  // namespace glimra
