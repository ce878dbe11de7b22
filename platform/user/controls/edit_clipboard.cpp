/*
 * Carries an edit box's text to and from the clipboard as zero-terminated CF_TEXT. Each function
 * closes the clipboard on every path that opened it, so the caller holds nothing between calls.
 */
#include "user/controls/edit_clipboard.h"

#include <algorithm>
#include <cstring>

#include "win31/kernel.h"
#include "win31/user.h"

namespace glimra::controls {

bool PutOnClipboard(HWND edit, const std::string& text) {
    // The block is made before the clipboard is emptied, so that a failure loses nothing.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
    if (block == 0) return false;
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (bytes == nullptr) {
        GlobalFree(block);
        return false;
    }
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    if (!OpenClipboard(edit)) {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    bool taken = SetClipboardData(CF_TEXT, block) != 0;
    // A block the clipboard took belongs to the system and must not be freed; a refused one is
    // still ours.
    if (!taken) GlobalFree(block);
    CloseClipboard();
    return taken;
}

std::optional<std::string> TextFromClipboard(HWND edit) {
    if (!OpenClipboard(edit)) return std::nullopt;
    std::optional<std::string> text;
    HGLOBAL block = GetClipboardData(CF_TEXT);
    if (const auto* bytes = static_cast<const char*>(GlobalLock(block))) {
        // The block may be larger than its text, so the copy stops at the first zero, or at the
        // block's end if there is none.
        const char* end = std::find(bytes, bytes + GlobalSize(block), '\0');
        text.emplace(bytes, end);
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

}  // namespace glimra::controls
