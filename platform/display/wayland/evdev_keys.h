// What the compositor says of a key, in the key map's terms: the kernel's key code
// becomes the key's position, the keysym of the key's first level the symbol the layout
// gives it, so that the Wayland backend and the sdl backend share one key map.
#pragma once

#include <cstdint>

#include "display/shared/key_map.h"

namespace glimra {

// The position of the key with Linux input key code `code` (the compositor's key code
// less 8); Unknown for a key no PC keyboard of the time had.
KeyPosition KeyPositionOfEvdev(std::uint32_t code);

// The symbol of a key whose first level is `keysym`, typing `character` (its Unicode
// value; 0: none), at `position`: a letter in lower case, a character as typed, a key
// that types none by the position its keysym names (a Caps Lock made a Ctrl is the left
// Ctrl), else its own position.
KeySymbol KeySymbolOf(std::uint32_t keysym, std::uint32_t character, KeyPosition position);

}  // namespace glimra
