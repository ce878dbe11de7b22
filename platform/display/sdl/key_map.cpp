/*
 * Maps SDL keys to Windows virtual keys, and virtual keys to the characters that come without
 * text. VirtualKeyFor asks the keypad table first, then the keycode, which carries layout and
 * remapping, and last the position of the key. CharacterWithoutText works on the resulting virtual
 * key and the SDL modifiers. Both are plain functions of their arguments, with no state kept
 * between calls, and 0 means no key or no character.
 */
#include "display/sdl/key_map.h"

#include <win31.h>

namespace glimra {

namespace {

// Keys with two meanings come from the table, where Num Lock picks the column: keypad 7 is
// VK_NUMPAD0 + 7 with it on and VK_HOME with it off. The operators and Enter in the switch ignore
// the lock.
std::uint16_t KeypadKey(SDL_Scancode scancode, bool numLock) {
    struct Pair {
        SDL_Scancode scancode;
        WPARAM withNumLock;
        WPARAM withoutNumLock;
    };
    static constexpr Pair Keypad[] = {
        {SDL_SCANCODE_KP_0, VK_NUMPAD0 + 0, VK_INSERT}, {SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1, VK_END},
        {SDL_SCANCODE_KP_2, VK_NUMPAD0 + 2, VK_DOWN},   {SDL_SCANCODE_KP_3, VK_NUMPAD0 + 3, VK_NEXT},
        {SDL_SCANCODE_KP_4, VK_NUMPAD0 + 4, VK_LEFT},   {SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5, VK_CLEAR},
        {SDL_SCANCODE_KP_6, VK_NUMPAD0 + 6, VK_RIGHT},  {SDL_SCANCODE_KP_7, VK_NUMPAD0 + 7, VK_HOME},
        {SDL_SCANCODE_KP_8, VK_NUMPAD0 + 8, VK_UP},     {SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9, VK_PRIOR},
        {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, VK_DELETE},
    };
    for (const Pair& pair : Keypad)
        if (pair.scancode == scancode) return numLock ? pair.withNumLock : pair.withoutNumLock;
    switch (scancode) {
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
    case SDL_SCANCODE_KP_COMMA: return VK_SEPARATOR;
    default: return 0;
    }
}

// Every other key by its position.
std::uint16_t KeyAtPosition(SDL_Scancode scancode) {
    // Letters, digits 1 to 9 and function keys run in the same order in both numberings, so the
    // offset carries over: SDL_SCANCODE_C is two past A and gives 'C'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<std::uint16_t>('A' + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<std::uint16_t>('1' + (scancode - SDL_SCANCODE_1));
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<std::uint16_t>(VK_F1 + (scancode - SDL_SCANCODE_F1));
    // A range of its own, because SDL's scancode for F13 does not follow the one for F12.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
        return static_cast<std::uint16_t>(VK_F13 + (scancode - SDL_SCANCODE_F13));
    switch (scancode) {
    // SDL puts 0 after 9, as on the keyboard, so it cannot join the range that starts at '1'.
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_RETURN: return VK_RETURN;
    case SDL_SCANCODE_RETURN2: return VK_RETURN;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_TAB: return VK_TAB;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_BACKSLASH: return VK_OEM_5;
    case SDL_SCANCODE_NONUSHASH: return VK_OEM_5;
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_NONUSBACKSLASH: return VK_OEM_102;
    case SDL_SCANCODE_CAPSLOCK: return VK_CAPITAL;
    case SDL_SCANCODE_PRINTSCREEN: return VK_SNAPSHOT;
    case SDL_SCANCODE_SCROLLLOCK: return VK_SCROLL;
    case SDL_SCANCODE_PAUSE: return VK_PAUSE;
    case SDL_SCANCODE_INSERT: return VK_INSERT;
    case SDL_SCANCODE_HOME: return VK_HOME;
    case SDL_SCANCODE_PAGEUP: return VK_PRIOR;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_END: return VK_END;
    case SDL_SCANCODE_PAGEDOWN: return VK_NEXT;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDL_SCANCODE_APPLICATION: return VK_APPS;
    case SDL_SCANCODE_LCTRL: return VK_CONTROL;
    case SDL_SCANCODE_RCTRL: return VK_CONTROL;
    case SDL_SCANCODE_LSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_LALT: return VK_MENU;
    case SDL_SCANCODE_RALT: return VK_MENU;
    case SDL_SCANCODE_LGUI: return VK_LWIN;
    case SDL_SCANCODE_RGUI: return VK_RWIN;
    default: return 0;
    }
}

// The range runs over the operators, Enter, the digits and the period. The keypad comma has a
// scancode outside it, so VirtualKeyFor tests for it separately.
bool IsKeypad(SDL_Scancode scancode) {
    return scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD;
}

}  // namespace

std::uint16_t VirtualKeyFor(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t modifiers) {
    // The keypad's own keycodes do not follow Num Lock; its position and the lock do.
    if (IsKeypad(scancode) || scancode == SDL_SCANCODE_KP_COMMA)
        return KeypadKey(scancode, (modifiers & KMOD_NUM) != 0);
    // The keycode is what the layout types: on a French layout the key at the US Q position has
    // SDLK_a and gives 'A'.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<std::uint16_t>('A' + (key - SDLK_a));
    // A keycode with this bit holds a scancode in its other bits. Caps Lock remapped to left Ctrl
    // arrives as SDLK_LCTRL, and the scancode inside it gives VK_CONTROL although the key sits at
    // Caps Lock.
    if ((key & SDLK_SCANCODE_MASK) != 0) {
        auto named = static_cast<SDL_Scancode>(key & ~SDLK_SCANCODE_MASK);
        if (IsKeypad(named)) return KeypadKey(named, (modifiers & KMOD_NUM) != 0);
        // A 0 here is not final: the position of the pressed key is still tried below.
        if (std::uint16_t vk = KeyAtPosition(named)) return vk;
    }
    // These keycodes are characters without the scancode bit, named here so that a key remapped to
    // one of them follows the remapping. Other characters go by position: the French key that
    // types "&" sits at the US 1 and gives '1'.
    switch (key) {
    case SDLK_RETURN: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_DELETE: return VK_DELETE;
    default: return KeyAtPosition(scancode);
    }
}

unsigned char CharacterWithoutText(std::uint16_t vk, std::uint16_t modifiers) {
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool caps = (modifiers & KMOD_CAPS) != 0;
    // These four come before the tests of Ctrl and Alt, so they keep their character with Alt held
    // too.
    switch (vk) {
    case VK_BACK: return 0x08;
    case VK_TAB: return 0x09;
    case VK_RETURN: return ctrl ? 0x0A : 0x0D;
    case VK_ESCAPE: return 0x1B;
    default: break;
    }
    const bool letter = vk >= 'A' && vk <= 'Z';
    // 'A' becomes 1 and 'Z' 26, so Ctrl+C gives 0x43 - 0x41 + 1 = 0x03. Ctrl with a key that is no
    // letter gives 0.
    if (ctrl && !alt) return letter ? static_cast<unsigned char>(vk - 'A' + 1) : 0;
    if (alt && !ctrl) {
        // Shift and Caps Lock cancel each other. With neither or both, Alt+A gives 0x41 + 0x20 =
        // 0x61, "a"; with just one it gives "A".
        if (letter) return static_cast<unsigned char>(shift != caps ? vk : vk + 0x20);
        if (vk >= '0' && vk <= '9' && !shift) return static_cast<unsigned char>(vk);
    }
    // Ctrl and Alt together also end here, as does Alt+Shift with a digit, whose shifted character
    // depends on the layout.
    return 0;
}

}  // namespace glimra
