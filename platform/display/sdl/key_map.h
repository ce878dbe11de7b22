// The host keyboard as a Windows 3.1 keyboard driver reports it: SDL keys become virtual
// keys, and the keys that type a control character get it.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace glimra {

// The virtual key of a key press; 0 for a key that no PC keyboard of the time had.
// A letter follows the layout (the key that types "a" is VK 'A' wherever it sits), a
// remapped key follows its remapping (Caps Lock made a Ctrl is VK_CONTROL), every other
// key its position on a US keyboard. The keypad gives digits with Num Lock on and the
// cursor keys with it off; both Shift, both Ctrl and both Alt keys give VK_SHIFT,
// VK_CONTROL and VK_MENU.
std::uint16_t VirtualKeyFor(SDL_Keycode key, SDL_Scancode scancode, std::uint16_t modifiers);

// The character a key types that the host sends no text for: Back, Tab, Return
// (Ctrl+Return: line feed), Escape, and Ctrl with a letter (0x01..0x1A). With Alt and no
// Ctrl, a letter or digit types itself, so that Alt+letter reaches the module as a
// system character. 0 for every other key: those type what the host's text says.
unsigned char CharacterWithoutText(std::uint16_t vk, std::uint16_t modifiers);

}  // namespace glimra
