// Painting state: each window's update area (kept as a bounding rectangle, in client
// coordinates) and whether its background is still to be erased; the background erase,
// BeginPaint and EndPaint, UpdateWindow, and which window WM_PAINT goes to next.
//
// Only visible windows gather an update area. A child draws into its parent's pixels,
// so whatever is invalidated in a parent is invalidated in the children over it too.
#pragma once

#include <optional>

#include "user/message_queue.h"
#include "user/window_tree.h"

namespace glimra {

class Painting {
public:
    explicit Painting(WindowTree& tree) : tree_(tree) {}

    // `area` in client coordinates; the whole client area when none.
    void invalidateArea(HWND window, std::optional<Rect> area, bool erase);
    // A null window: every top-level window.
    void invalidateRect(HWND window, const RECT* rect, bool erase);
    void validateRect(HWND window, const RECT* rect);
    // The erase owed to the window and its children, sent now rather than at BeginPaint.
    void eraseNow(HWND window);
    HDC beginPaint(HWND window, PAINTSTRUCT* paint);
    void endPaint(HWND window, const PAINTSTRUCT* paint);
    void updateWindow(HWND window);
    // The window that WM_PAINT goes to next for `filter`; 0 when none.
    HWND windowToPaint(const MessageFilter& filter) const;

private:
    LRESULT sendErase(HWND window);
    HWND windowToPaintIn(HWND window, const MessageFilter& filter) const;

    WindowTree& tree_;
};

}  // namespace glimra
