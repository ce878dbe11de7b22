// A window's style and text as the Windows API reports them, for the controls and the
// dialog manager that read them on every message.
#pragma once

#include <algorithm>
#include <string>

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

}  // namespace glimra
