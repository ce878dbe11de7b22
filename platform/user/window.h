// A window object and the class it was made from, as USER keeps them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/surface.h"
#include "rect.h"
#include "win31/user.h"

namespace glimra {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    std::string menuName;
    bool system = false;  // registered by the platform, usable by every module
    int windows = 0;      // live windows of the class; it cannot go while they exist
};

// Widths of the frame around the client area; zero for the popups of today, set by
// whatever gives a window a caption or a border.
struct NonClientInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What a control of the platform (a button, an edit box, ...) keeps for its window.
struct ControlState {
    virtual ~ControlState() = default;
};

// What the non-client area keeps for its window: the caption's state, the system menu.
struct NonClientState {
    virtual ~NonClientState() = default;
};

struct Window {
    HWND handle = 0;
    WindowClass* windowClass = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;  // WS_VISIBLE and WS_DISABLED live here
    DWORD exStyle = 0;
    HWND parent = 0;  // child windows only
    HWND owner = 0;   // top-level windows only: always a top-level window
    WORD id = 0;
    HINSTANCE instance = 0;
    std::string text;
    Rect rect;  // the window in its parent's client coordinates (the screen's for top-level)
    NonClientInsets frame;
    std::vector<HWND> children;                 // top of the z-order first, which is creation order
    std::unique_ptr<Surface> pixels;            // top-level windows only
    std::vector<std::uint8_t> extra;            // cbWndExtra bytes
    std::unique_ptr<ControlState> control;      // platform controls only; freed with the window
    std::unique_ptr<NonClientState> nonClient;  // framed windows only; freed with the window

    // Painting state: a bounding rectangle of the update region, in client coordinates.
    std::optional<Rect> update;
    bool erasePending = false;

    bool destroying = false;

    bool isChild() const { return (style & WS_CHILD) != 0; }
    bool visibleFlag() const { return (style & WS_VISIBLE) != 0; }
    bool enabledFlag() const { return (style & WS_DISABLED) == 0; }
    int clientWidth() const { return rect.width() - frame.left - frame.right; }
    int clientHeight() const { return rect.height() - frame.top - frame.bottom; }
    // The client area in window coordinates (the window's top-left is 0,0).
    Rect clientInWindow() const {
        return {frame.left, frame.top, rect.width() - frame.right, rect.height() - frame.bottom};
    }
};

}  // namespace glimra
