/*
 * Turns a host key into a Windows virtual key, and a virtual key with its modifiers into the
 * character it types when no text comes for it. VirtualKeyFor tries its sources in a fixed order:
 * the keypad position with Num Lock, the layout's letter, a named key, a control character, and
 * last the position on a US keyboard. CharacterWithoutText takes a virtual key and not a host
 * position, so the key has to be mapped first. No state is kept between calls, and 0 means no key
 * or no character.
 */
#include "display/shared/key_map.h"

#include <win31.h>

namespace glimra {

namespace {

using K = KeyPosition;

int Number(KeyPosition position) { return static_cast<int>(position); }

// Covers every position that IsKeypad accepts and KeypadComma besides; any other position gives 0.
std::uint16_t KeypadKey(KeyPosition position, bool numLock) {
    struct Pair {
        KeyPosition position;
        WPARAM withNumLock;
        WPARAM withoutNumLock;
    };
    static constexpr Pair Keypad[] = {
        {KeypadDigitKey('0'), VK_NUMPAD0 + 0, VK_INSERT},
        {KeypadDigitKey('1'), VK_NUMPAD0 + 1, VK_END},
        {KeypadDigitKey('2'), VK_NUMPAD0 + 2, VK_DOWN},
        {KeypadDigitKey('3'), VK_NUMPAD0 + 3, VK_NEXT},
        {KeypadDigitKey('4'), VK_NUMPAD0 + 4, VK_LEFT},
        {KeypadDigitKey('5'), VK_NUMPAD0 + 5, VK_CLEAR},
        {KeypadDigitKey('6'), VK_NUMPAD0 + 6, VK_RIGHT},
        {KeypadDigitKey('7'), VK_NUMPAD0 + 7, VK_HOME},
        {KeypadDigitKey('8'), VK_NUMPAD0 + 8, VK_UP},
        {KeypadDigitKey('9'), VK_NUMPAD0 + 9, VK_PRIOR},
        {K::KeypadPeriod, VK_DECIMAL, VK_DELETE},
    };
    for (const Pair& pair : Keypad)
        if (pair.position == position) return numLock ? pair.withNumLock : pair.withoutNumLock;
    // These keys mean the same with Num Lock on or off, so they stay out of the table.
    switch (position) {
    case K::KeypadEnter: return VK_RETURN;
    case K::KeypadPlus: return VK_ADD;
    case K::KeypadMinus: return VK_SUBTRACT;
    case K::KeypadMultiply: return VK_MULTIPLY;
    case K::KeypadDivide: return VK_DIVIDE;
    case K::KeypadComma: return VK_SEPARATOR;
    default: return 0;
    }
}

// Every other key by its position.
std::uint16_t KeyAtPosition(KeyPosition position) {
    // The ranges below rely on the positions and the virtual keys both running without gaps: F3 is
    // position 60, 60 - 58 = 2, so VK_F1 + 2. Digit0 comes after Digit9 among the positions but
    // '0' before '1' among the keys, so it needs a case of its own.
    const int n = Number(position);
    if (position >= K::A && position <= K::Z)
        return static_cast<std::uint16_t>('A' + (n - Number(K::A)));
    if (position >= K::Digit1 && position <= K::Digit9)
        return static_cast<std::uint16_t>('1' + (n - Number(K::Digit1)));
    if (position >= K::F1 && position <= K::F12)
        return static_cast<std::uint16_t>(VK_F1 + (n - Number(K::F1)));
    if (position >= K::F13 && position <= K::F24)
        return static_cast<std::uint16_t>(VK_F13 + (n - Number(K::F13)));
    switch (position) {
    case K::Digit0: return '0';
    case K::Return: return VK_RETURN;
    case K::Return2: return VK_RETURN;
    case K::Escape: return VK_ESCAPE;
    case K::Backspace: return VK_BACK;
    case K::Tab: return VK_TAB;
    case K::Space: return VK_SPACE;
    case K::Minus: return VK_OEM_MINUS;
    case K::Equals: return VK_OEM_PLUS;
    case K::LeftBracket: return VK_OEM_4;
    case K::RightBracket: return VK_OEM_6;
    case K::Backslash: return VK_OEM_5;
    case K::NonUsHash: return VK_OEM_5;
    case K::Semicolon: return VK_OEM_1;
    case K::Apostrophe: return VK_OEM_7;
    case K::Grave: return VK_OEM_3;
    case K::Comma: return VK_OEM_COMMA;
    case K::Period: return VK_OEM_PERIOD;
    case K::Slash: return VK_OEM_2;
    case K::NonUsBackslash: return VK_OEM_102;
    case K::CapsLock: return VK_CAPITAL;
    case K::PrintScreen: return VK_SNAPSHOT;
    case K::ScrollLock: return VK_SCROLL;
    case K::Pause: return VK_PAUSE;
    case K::Insert: return VK_INSERT;
    case K::Home: return VK_HOME;
    case K::PageUp: return VK_PRIOR;
    case K::Delete: return VK_DELETE;
    case K::End: return VK_END;
    case K::PageDown: return VK_NEXT;
    case K::Right: return VK_RIGHT;
    case K::Left: return VK_LEFT;
    case K::Down: return VK_DOWN;
    case K::Up: return VK_UP;
    case K::NumLock: return VK_NUMLOCK;
    case K::Application: return VK_APPS;
    case K::LeftCtrl: return VK_CONTROL;
    case K::RightCtrl: return VK_CONTROL;
    case K::LeftShift: return VK_SHIFT;
    case K::RightShift: return VK_SHIFT;
    case K::LeftAlt: return VK_MENU;
    case K::RightAlt: return VK_MENU;
    case K::LeftGui: return VK_LWIN;
    case K::RightGui: return VK_RWIN;
    default: return 0;
    }
}

// One unbroken run of positions, 84 to 99. KeypadComma, at 133, lies outside it and has to be
// tested separately.
bool IsKeypad(KeyPosition position) {
    return position >= K::KeypadDivide && position <= K::KeypadPeriod;
}

}  // namespace

std::uint16_t VirtualKeyFor(KeySymbol symbol, KeyPosition position, std::uint16_t modifiers) {
    const bool numLock = (modifiers & KeyModifier::NumLock) != 0;
    // The keypad's own symbols do not follow Num Lock; its position and the lock do.
    if (IsKeypad(position) || position == K::KeypadComma) return KeypadKey(position, numLock);
    // The layout wins over the position here: where the key at position A types 'q', the result is
    // 'Q'.
    if (symbol >= 'a' && symbol <= 'z') return static_cast<std::uint16_t>('A' + (symbol - 'a'));
    if ((symbol & NamedKeyBit) != 0) {
        // Without the marker bit the symbol is a position again, the one the layout assigns, which
        // may differ from where the key sits.
        const auto named = static_cast<KeyPosition>(symbol & ~NamedKeyBit);
        if (IsKeypad(named)) return KeypadKey(named, numLock);
        // A named position without a virtual key falls through to the switch, where no case
        // matches with the bit set, so the key's own position decides.
        if (std::uint16_t vk = KeyAtPosition(named)) return vk;
    }
    switch (symbol) {
    case '\r': return VK_RETURN;
    case 0x1B: return VK_ESCAPE;
    case '\b': return VK_BACK;
    case '\t': return VK_TAB;
    case ' ': return VK_SPACE;
    case 0x7F: return VK_DELETE;
    // Digits and punctuation end up here, so the key at Digit1 is '1' even where the layout types
    // '&' on it.
    default: return KeyAtPosition(position);
    }
}

unsigned char CharacterWithoutText(std::uint16_t vk, std::uint16_t modifiers) {
    const bool ctrl = (modifiers & KeyModifier::Ctrl) != 0;
    const bool alt = (modifiers & KeyModifier::Alt) != 0;
    const bool shift = (modifiers & KeyModifier::Shift) != 0;
    const bool caps = (modifiers & KeyModifier::CapsLock) != 0;
    // Tested before the modifiers, so these four keep their character with Alt held as well.
    switch (vk) {
    case VK_BACK: return 0x08;
    case VK_TAB: return 0x09;
    case VK_RETURN: return ctrl ? 0x0A : 0x0D;
    case VK_ESCAPE: return 0x1B;
    default: break;
    }
    const bool letter = vk >= 'A' && vk <= 'Z';
    // Ctrl+C gives 'C' - 'A' + 1 = 3, whatever Shift and Caps Lock say.
    if (ctrl && !alt) return letter ? static_cast<unsigned char>(vk - 'A' + 1) : 0;
    // Ctrl and Alt together, which is how Windows sees AltGr, match neither branch and give 0.
    if (alt && !ctrl) {
        // Shift and Caps Lock cancel each other: either alone gives 'A' (0x41), both or neither
        // 'a' (0x61).
        if (letter) return static_cast<unsigned char>(shift != caps ? vk : vk + 0x20);
        if (vk >= '0' && vk <= '9' && !shift) return static_cast<unsigned char>(vk);
    }
    return 0;
}

}  // namespace glimra
