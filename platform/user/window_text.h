// A window's style and text as the Windows API reports them, for the controls and the
// dialog manager that read them on every message.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "win31/user.h"

namespace glimra {

inline DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)); }

// The window's text as its procedure answers WM_GETTEXT.
inline std::string TextOf(HWND window) {
    int length = GetWindowTextLength(window);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int got = GetWindowText(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return text;
}

// WM_GETTEXT's answer from a window's own copy of its text: as much as fits in `size` bytes
// of `buffer` with its terminating zero, and the count copied without it.
inline LRESULT CopyTextOut(std::string_view text, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr || size == 0) return 0;
    std::size_t n = std::min<std::size_t>(text.size(), size - 1u);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

}  // namespace glimra
