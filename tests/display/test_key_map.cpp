// The host keyboard as the emulated system reads it: virtual keys and the characters keys
// type.
#include <gtest/gtest.h>

#include <win31.h>

#include "display/shared/key_map.h"

namespace glimra {
namespace {

using K = KeyPosition;
namespace M = KeyModifier;

// Two tables check the two steps from a host key to what a program receives. The first gives
// VirtualKeyFor a symbol, a position and the modifiers, and expects a virtual key; the second
// starts from a virtual key and expects the character CharacterWithoutText gives it. No row
// depends on another, so rows can be added or reordered freely.
struct KeyCase {
    const char* what;
    // What the user's layout puts on the key, as a character code or, for a key that types none, a
    // NamedKey made from a position.
    KeySymbol key;
    // Where the key sits, named after the US layout; it need not agree with the symbol, and
    // several rows turn on that difference.
    KeyPosition position;
    std::uint16_t modifiers;
    // Zero means the key has no virtual key.
    WPARAM vk;
};

TEST(SdlKeyMap, VirtualKeys) {
    // A Latin letter goes by its symbol: 'a' at the place of Q gives 'A'. Other symbols on
    // character keys fall back to the position, so 0x0444 at the place of A gives 'A' and '&' at
    // the place of 1 gives '1'. Caps Lock remapped by the user follows the symbol instead. On the
    // keypad digits the position and Num Lock decide: even reported as End, Keypad1 with the lock
    // on gives VK_NUMPAD0 + 1.
    const KeyCase cases[] = {
        {"letter", 'a', LetterKey('A'), M::None, 'A'},
        {"letter z", 'z', LetterKey('Z'), M::None, 'Z'},
        {"letter on an AZERTY layout follows the layout", 'a', LetterKey('Q'), M::None, 'A'},
        {"letter Q where US has A", 'q', LetterKey('A'), M::None, 'Q'},
        {"a non-Latin letter takes its position", 0x0444, LetterKey('A'), M::None, 'A'},
        {"digit", '1', DigitKey('1'), M::None, '1'},
        {"digit zero", '0', DigitKey('0'), M::None, '0'},
        {"digit row of an AZERTY layout", '&', DigitKey('1'), M::None, '1'},
        {"F1", NamedKey(K::F1), K::F1, M::None, VK_F1},
        {"F12", NamedKey(K::F12), K::F12, M::None, VK_F12},
        {"F13", NamedKey(K::F13), K::F13, M::None, VK_F13},
        {"Left", NamedKey(K::Left), K::Left, M::None, VK_LEFT},
        {"Right", NamedKey(K::Right), K::Right, M::None, VK_RIGHT},
        {"Up", NamedKey(K::Up), K::Up, M::None, VK_UP},
        {"Down", NamedKey(K::Down), K::Down, M::None, VK_DOWN},
        {"Home", NamedKey(K::Home), K::Home, M::None, VK_HOME},
        {"End", NamedKey(K::End), K::End, M::None, VK_END},
        {"PageUp", NamedKey(K::PageUp), K::PageUp, M::None, VK_PRIOR},
        {"PageDown", NamedKey(K::PageDown), K::PageDown, M::None, VK_NEXT},
        {"Insert", NamedKey(K::Insert), K::Insert, M::None, VK_INSERT},
        {"Delete", 0x7F, K::Delete, M::None, VK_DELETE},
        {"Return", '\r', K::Return, M::None, VK_RETURN},
        {"Escape", 0x1B, K::Escape, M::None, VK_ESCAPE},
        {"Tab", '\t', K::Tab, M::None, VK_TAB},
        {"Space", ' ', K::Space, M::None, VK_SPACE},
        {"Back", '\b', K::Backspace, M::None, VK_BACK},
        {"left Shift", NamedKey(K::LeftShift), K::LeftShift, M::None, VK_SHIFT},
        {"right Shift", NamedKey(K::RightShift), K::RightShift, M::None, VK_SHIFT},
        {"left Ctrl", NamedKey(K::LeftCtrl), K::LeftCtrl, M::None, VK_CONTROL},
        {"right Ctrl", NamedKey(K::RightCtrl), K::RightCtrl, M::None, VK_CONTROL},
        {"left Alt", NamedKey(K::LeftAlt), K::LeftAlt, M::None, VK_MENU},
        {"right Alt", NamedKey(K::RightAlt), K::RightAlt, M::None, VK_MENU},
        {"Caps Lock made a Ctrl", NamedKey(K::LeftCtrl), K::CapsLock, M::None, VK_CONTROL},
        {"Caps Lock made an Escape", 0x1B, K::CapsLock, M::None, VK_ESCAPE},
        {"Caps Lock", NamedKey(K::CapsLock), K::CapsLock, M::None, VK_CAPITAL},
        {"keypad digit with Num Lock", NamedKey(K::Keypad1), K::Keypad1, M::NumLock,
         VK_NUMPAD0 + 1},
        {"keypad 0 with Num Lock", NamedKey(K::Keypad0), K::Keypad0, M::NumLock, VK_NUMPAD0},
        {"keypad 9 with Num Lock", NamedKey(K::Keypad9), K::Keypad9, M::NumLock, VK_NUMPAD0 + 9},
        {"keypad 1 without Num Lock is End", NamedKey(K::Keypad1), K::Keypad1, M::None, VK_END},
        {"keypad 8 without Num Lock is Up", NamedKey(KeypadDigitKey('8')), KeypadDigitKey('8'),
         M::None, VK_UP},
        {"keypad 5 without Num Lock is Clear", NamedKey(KeypadDigitKey('5')), KeypadDigitKey('5'),
         M::None, VK_CLEAR},
        {"keypad 0 without Num Lock is Insert", NamedKey(K::Keypad0), K::Keypad0, M::None,
         VK_INSERT},
        {"keypad point with Num Lock", NamedKey(K::KeypadPeriod), K::KeypadPeriod, M::NumLock,
         VK_DECIMAL},
        {"keypad point without Num Lock", NamedKey(K::KeypadPeriod), K::KeypadPeriod, M::None,
         VK_DELETE},
        {"keypad key reported as End follows the lock", NamedKey(K::End), K::Keypad1, M::NumLock,
         VK_NUMPAD0 + 1},
        {"keypad Enter", NamedKey(K::KeypadEnter), K::KeypadEnter, M::None, VK_RETURN},
        {"keypad plus", NamedKey(K::KeypadPlus), K::KeypadPlus, M::NumLock, VK_ADD},
        {"keypad minus", NamedKey(K::KeypadMinus), K::KeypadMinus, M::None, VK_SUBTRACT},
        {"keypad times", NamedKey(K::KeypadMultiply), K::KeypadMultiply, M::None, VK_MULTIPLY},
        {"keypad divide", NamedKey(K::KeypadDivide), K::KeypadDivide, M::None, VK_DIVIDE},
        {"Num Lock", NamedKey(K::NumLock), K::NumLock, M::None, VK_NUMLOCK},
        {"semicolon", ';', K::Semicolon, M::None, VK_OEM_1},
        {"o umlaut where US has the semicolon", 0xF6, K::Semicolon, M::None, VK_OEM_1},
        {"minus", '-', K::Minus, M::None, VK_OEM_MINUS},
        {"comma", ',', K::Comma, M::None, VK_OEM_COMMA},
        {"slash", '/', K::Slash, M::None, VK_OEM_2},
        {"grave", '`', K::Grave, M::None, VK_OEM_3},
        {"extra ISO key", '<', K::NonUsBackslash, M::None, VK_OEM_102},
        {"Pause", NamedKey(K::Pause), K::Pause, M::None, VK_PAUSE},
        {"Print Screen", NamedKey(K::PrintScreen), K::PrintScreen, M::None, VK_SNAPSHOT},
        {"a media key", NamedKey(K::MediaPlay), K::MediaPlay, M::None, 0},
        {"an unknown key", 0, K::Unknown, M::None, 0},
    };
    for (const KeyCase& c : cases) {
        // Names the row in a failure, since the values alone would not tell which key was meant.
        SCOPED_TRACE(c.what);
        // EXPECT rather than ASSERT lets the loop go on, so one run reports every row that fails.
        EXPECT_EQ(VirtualKeyFor(c.key, c.position, c.modifiers), c.vk);
    }
}

struct CharacterCase {
    const char* what;
    // A virtual key as the first table yields it, so a letter is its capital whatever the case
    // typed.
    WPARAM vk;
    std::uint16_t modifiers;
    // Zero means that the key down carries no character.
    unsigned char character;
};

TEST(SdlKeyMap, CharactersOfKeysWithoutText) {
    // Ctrl with a letter gives the letter's place in the alphabet: 'A' gives 0x01 and 'Z' gives
    // 0x1A. A plain letter gives 0, as its character comes with the host's text. With Alt the
    // letter is worked out here, and Shift and Caps Lock cancel each other: either one alone gives
    // 'P', both or neither 'p'. Ctrl and Alt together give none.
    const CharacterCase cases[] = {
        {"Back", VK_BACK, M::None, 0x08},
        {"Tab", VK_TAB, M::None, 0x09},
        {"Shift+Tab", VK_TAB, M::LeftShift, 0x09},
        {"Return", VK_RETURN, M::None, 0x0D},
        {"Ctrl+Return", VK_RETURN, M::LeftCtrl, 0x0A},
        {"Escape", VK_ESCAPE, M::None, 0x1B},
        {"Ctrl+A", 'A', M::LeftCtrl, 0x01},
        {"Ctrl+Z with the right Ctrl", 'Z', M::RightCtrl, 0x1A},
        {"a letter types what the host's text says", 'A', M::None, 0},
        {"Alt+P", 'P', M::LeftAlt, 'p'},
        {"Alt+Shift+P", 'P', M::LeftAlt | M::LeftShift, 'P'},
        {"Alt+P with Caps Lock", 'P', M::LeftAlt | M::CapsLock, 'P'},
        {"Alt+Shift+P with Caps Lock", 'P', M::LeftAlt | M::LeftShift | M::CapsLock, 'p'},
        {"Alt+5", '5', M::RightAlt, '5'},
        {"Alt+Shift+5 has no character of its own", '5', M::LeftAlt | M::LeftShift, 0},
        {"Ctrl+Alt+P", 'P', M::LeftCtrl | M::LeftAlt, 0},
        {"Ctrl+1", '1', M::LeftCtrl, 0},
        {"F1", VK_F1, M::None, 0},
        {"Alt+F4", VK_F4, M::LeftAlt, 0},
        {"Shift", VK_SHIFT, M::LeftShift, 0},
    };
    for (const CharacterCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The position plays no part in this step; the virtual key and the modifiers are all it
        // goes by.
        EXPECT_EQ(CharacterWithoutText(c.vk, c.modifiers), c.character);
    }
}

}  // namespace
}  // namespace glimra
