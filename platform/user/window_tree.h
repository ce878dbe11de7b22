// The windows that exist and how they hang together: handles, children in their order,
// parents and owners, the z-order of the top-level windows, each window's place on the
// screen, its longs and words and the state its control and its frame keep.
//
// It makes no window and ends none (window_lifecycle.h does) and sends only what it is
// asked to send. It tells GDI when the layers the screen is composed of change: the
// z-order of shown windows, or a top-level window's visible bit.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "user/message_queue.h"
#include "user/proc_table.h"
#include "user/window.h"

namespace glimra {

class Platform;

class WindowTree {
public:
    // Makes the desktop, of `desktopClass`, as large as the screen.
    WindowTree(Platform& platform, ProcTable& procs, WindowClass& desktopClass);
    WindowTree(const WindowTree&) = delete;
    WindowTree& operator=(const WindowTree&) = delete;

    Window* find(HWND window);
    const Window* find(HWND window) const;
    bool exists(HWND window) const { return find(window) != nullptr; }
    HWND desktop() const { return desktop_; }

    // A handle no window has; 0 when all are taken.
    HWND allocateHandle();
    // Takes a new window in: a child below its siblings, a top-level window on top.
    void insert(std::unique_ptr<Window> window);
    // Takes a window out of its parent's children or out of the z-order.
    void unlink(HWND window);
    // Forgets a window that is unlinked.
    void erase(HWND window);

    // A window calls its procedure; 0 for a window that is gone.
    LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // ---- relations ----
    HWND topLevelOf(HWND window) const;
    bool isDescendant(HWND ancestor, HWND window) const;  // also when equal
    bool isOwnedBy(HWND owner, HWND window) const;        // through owners of owners too
    // The filter's window is 0 or `window` lies in it.
    bool matches(const MessageFilter& filter, HWND window) const;
    // The window and every window it lies in are visible.
    bool isVisible(HWND window) const;
    bool isEnabled(HWND window) const;
    HWND parentOf(HWND window) const;  // GetParent: the parent of a child, the owner of a popup
    HWND relatedWindow(HWND window, UINT relation) const;  // GetWindow
    bool isChild(HWND parent, HWND window) const;

    // ---- places ----
    // The client area's top-left on the screen.
    std::optional<POINT> clientOrigin(HWND window) const;
    std::optional<RECT> clientRect(HWND window) const;
    std::optional<RECT> windowRect(HWND window) const;  // on the screen
    POINT toClient(HWND window, POINT screen) const;

    // ---- z-order ----
    // Top-level windows, top first (the desktop not among them).
    const std::vector<HWND>& zOrder() const { return zOrder_; }
    // Topmost, or owned by a topmost window: such windows stay above all others.
    bool inTopmostBand(HWND window) const;
    // On top of its band, its owned windows above it.
    void placeOnTop(HWND window);
    // Below every other top-level window.
    void placeAtBottom(HWND window);
    void screenLayoutChanged();

    // ---- longs, words and the state of controls and frames ----
    LONG windowLong(HWND window, int index) const;
    LONG setWindowLong(HWND window, int index, LONG value);
    WORD windowWord(HWND window, int index) const;
    WORD setWindowWord(HWND window, int index, WORD value);
    ControlState* controlState(HWND window);
    void setControlState(HWND window, std::unique_ptr<ControlState> state);
    NonClientState* nonClientState(HWND window);
    void setNonClientState(HWND window, std::unique_ptr<NonClientState> state);

private:
    Platform& platform_;
    ProcTable& procs_;  // GetWindowLong numbers procedures as it meets them
    std::unordered_map<HWND, std::unique_ptr<Window>> windows_;
    std::vector<HWND> zOrder_;  // top-level windows, top first
    HWND desktop_ = 0;
    HWND lastHandle_ = 0;
};

}  // namespace glimra
