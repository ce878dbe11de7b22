// Input from the page as a keyboard and mouse deliver it: the DOM's keyCode is already
// the Windows virtual key; the character a key types follows the keyboard driver's rules.
#pragma once

#include <optional>

#include "display/backend.h"
#include "display/web/page_bridge.h"

namespace glimra {

// None for input the platform takes no event for.
std::optional<InputEvent> InputEventOf(const page::PageInput& input);

}  // namespace glimra
