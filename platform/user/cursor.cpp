// The cursor: where it is, which shape it has, whether it shows.
#include <algorithm>

#include "gdi/gdi.h"
#include "platform.h"
#include "user/window_manager.h"

namespace glimra {

namespace {
// The system cursors are known by their resource numbers; the handle is the number.
constexpr WORD FirstSystemCursor = 32512;  // IDC_ARROW
constexpr WORD LastSystemCursor = 32650;
}  // namespace

POINT WindowManager::cursorPos() const {
    return {static_cast<INT16>(cursorX_), static_cast<INT16>(cursorY_)};
}

void WindowManager::setCursorPos(int x, int y) {
    Backend& backend = platform_.backend();
    x = std::clamp(x, 0, std::max(0, backend.screenWidth() - 1));
    y = std::clamp(y, 0, std::max(0, backend.screenHeight() - 1));
    if (x == cursorX_ && y == cursorY_) return;
    cursorX_ = x;
    cursorY_ = y;
    // The windows' places first: a desktop window moved in this same turn takes the
    // pointer to where the module sees it.
    platform_.gdi().screen().tellWindows(backend);
    backend.warpCursor(x, y);
    cursorMoved();
}

HCURSOR WindowManager::setCursor(HCURSOR cursor) {
    HCURSOR previous = cursor_;
    cursor_ = cursor;
    updateCursorVisibility();
    return previous;
}

int WindowManager::showCursor(bool show) {
    showCount_ += show ? 1 : -1;
    updateCursorVisibility();
    return showCount_;
}

void WindowManager::updateCursorVisibility() {
    bool shown = cursor_ != 0 && showCount_ >= 0;
    if (shown == cursorShown_) return;
    cursorShown_ = shown;
    platform_.backend().setCursorVisible(shown);
}

HCURSOR WindowManager::loadCursor(HINSTANCE instance, LPCSTR name) {
    // The module has no cursors of its own; the system's are there for instance 0.
    if (instance != 0 || name == nullptr || !IS_INTRESOURCE(name)) return 0;
    auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    if (id < FirstSystemCursor || id > LastSystemCursor) return 0;
    return id;
}

HWND WindowManager::setCapture(HWND window) {
    HWND previous = capture_;
    if (tree_.find(window) == nullptr) return previous;
    capture_ = window;
    return previous;
}

}  // namespace glimra
