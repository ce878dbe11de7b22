/*
 * Makes and reads the zero-terminated memory blocks that carry CF_TEXT and passes them through the
 * clipboard, which each function that opens it closes again before it returns the outcome.
 */
#include "clipboard_probe.h"

#include <algorithm>
#include <cstring>

namespace glimra::testing {

HGLOBAL TextBlock(std::string_view text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
    if (auto* bytes = static_cast<char*>(GlobalLock(block))) {
        std::memcpy(bytes, text.data(), text.size());
        bytes[text.size()] = '\0';
        GlobalUnlock(block);
    }
    return block;
}

std::string BlockText(HGLOBAL block) {
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (bytes == nullptr) return {};
    // GlobalSize may report more than was asked for, so the text ends at the first zero, or at the
    // block's end if there is none.
    std::string text(bytes, std::find(bytes, bytes + GlobalSize(block), '\0'));
    GlobalUnlock(block);
    return text;
}

bool PutClipboardText(HWND window, std::string_view text) {
    if (!OpenClipboard(window)) return false;
    HGLOBAL block = TextBlock(text);
    bool done = EmptyClipboard() && block != 0 && SetClipboardData(CF_TEXT, block) == block;
    // After a successful SetClipboardData the system owns the block, so it is freed only on
    // failure.
    if (!done) GlobalFree(block);
    // CloseClipboard stands first in the expression so that it runs even when `done` is false.
    return CloseClipboard() && done;
}

std::optional<std::string> ClipboardText() {
    if (!OpenClipboard(0)) return std::nullopt;
    HGLOBAL block = GetClipboardData(CF_TEXT);
    std::optional<std::string> text;
    if (block != 0) text = BlockText(block);
    CloseClipboard();
    return text;
}

}  // namespace glimra::testing
