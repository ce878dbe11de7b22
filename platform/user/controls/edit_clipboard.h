// The edit box's side of the clipboard: text put there as CF_TEXT, and text taken back.
#pragma once

#include <optional>
#include <string>

#include "win31/types.h"

namespace glimra::controls {

// Whether `text` is now the clipboard's; when it is not (the clipboard is open elsewhere,
// or memory ran out) the clipboard is as it was.
bool PutOnClipboard(HWND edit, const std::string& text);

// The clipboard's text, up to its terminating zero; none when it holds no text or is open
// elsewhere.
std::optional<std::string> TextFromClipboard(HWND edit);

}  // namespace glimra::controls
