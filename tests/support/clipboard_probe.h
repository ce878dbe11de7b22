// The clipboard as a test sees it: text blocks made as a program makes them for the
// clipboard, and the text the clipboard holds, read as a program reads it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <win31.h>

namespace glimra::testing {

// A GMEM_MOVEABLE | GMEM_DDESHARE block holding `text` and its terminating zero.
HGLOBAL TextBlock(std::string_view text);

// The bytes of a block up to its first zero; empty for a block that cannot be locked.
std::string BlockText(HGLOBAL block);

// Opens the clipboard for `window`, empties it, puts `text` there as CF_TEXT and closes
// it; whether every step worked.
bool PutClipboardText(HWND window, std::string_view text);

// The CF_TEXT the clipboard holds; none when it holds none or cannot be opened.
std::optional<std::string> ClipboardText();

}  // namespace glimra::testing
