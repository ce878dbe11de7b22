// Windows to draw into, for the GDI tests: plain popups of a class of their own.
#pragma once

#include <optional>
#include <vector>

#include "gdi/gdi.h"
#include "platform.h"
#include "user/user_system.h"
#include "win31.h"

namespace glimra::testing {

inline LRESULT PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// A visible popup at (x, y) on the screen whose background is erased with `background`.
inline HWND MakePopup(int x, int y, int width, int height, int background = BLACK_BRUSH,
                      DWORD exStyle = 0) {
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainWindowProc;
    wc.hInstance = Platform::current().moduleInstance();
    wc.hbrBackground = GetStockObject(background);
    wc.lpszClassName = background == BLACK_BRUSH ? "GdiTestBlack" : "GdiTestOther";
    RegisterClass(&wc);  // a second registration of the class fails harmlessly
    return CreateWindowEx(exStyle, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, x, y, width, height,
                          0, 0, wc.hInstance, nullptr);
}

// The pixels of a window's top-level surface (not through GDI).
inline const Surface& SurfaceOf(HWND window) {
    return *Platform::current().user().drawTarget(window, true)->surface;
}

inline Screen& CurrentScreen() { return Platform::current().gdi().screen(); }

// The composed screen's colour at (x, y).
inline Rgb ScreenColour(int x, int y) {
    std::vector<std::uint8_t> rgb;
    CurrentScreen().toRgb(rgb);
    std::size_t at =
        3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(CurrentScreen().width()) +
             static_cast<std::size_t>(x));
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

}  // namespace glimra::testing
