#include "user/window_manager.h"

#include <algorithm>

#include "platform.h"
#include "user/controls/system_classes.h"

namespace glimra {

namespace {

LRESULT DesktopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

WindowManager::WindowManager(Platform& platform) : platform_(platform) {
    Backend& backend = platform_.backend();
    cursorX_ = std::clamp(backend.initialCursorX(), 0, std::max(0, backend.screenWidth() - 1));
    cursorY_ = std::clamp(backend.initialCursorY(), 0, std::max(0, backend.screenHeight() - 1));
    cursor_ = loadCursor(0, IDC_ARROW());

    WNDCLASS desktopClass{};
    desktopClass.lpfnWndProc = DesktopProc;
    desktopClass.hCursor = cursor_;
    desktopClass.lpszClassName = "#32769";
    WindowClass* cls = classes_.add(desktopClass, true);

    auto desktop = std::make_unique<Window>();
    desktop->handle = desktop_ = allocateHandle();
    desktop->windowClass = cls;
    desktop->proc = cls->proc;
    desktop->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    desktop->rect = {0, 0, backend.screenWidth(), backend.screenHeight()};
    ++cls->windows;
    windows_.emplace(desktop_, std::move(desktop));
    cursorWindow_ = desktop_;

    RegisterSystemClasses(*this);
}

// Windows still alive when the platform goes get no messages: the program that owned
// them has ended.
WindowManager::~WindowManager() = default;

Window* WindowManager::find(HWND window) {
    if (window == 0) return nullptr;
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second.get();
}

const Window* WindowManager::find(HWND window) const {
    if (window == 0) return nullptr;
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second.get();
}

HWND WindowManager::allocateHandle() {
    // Even values, handed out in turn, so that a handle of a window that went is not
    // soon given to another.
    for (int attempt = 0; attempt < 0x8000; ++attempt) {
        lastHandle_ = static_cast<HWND>(lastHandle_ + 2);
        if (lastHandle_ < 0x0010 || lastHandle_ >= 0xFFF0) lastHandle_ = 0x0010;
        if (windows_.find(lastHandle_) == windows_.end()) return lastHandle_;
    }
    return 0;
}

HWND WindowManager::topLevelOf(HWND window) const {
    const Window* w = find(window);
    while (w != nullptr && w->isChild()) {
        const Window* parent = find(w->parent);
        if (parent == nullptr) break;
        w = parent;
    }
    return w == nullptr ? 0 : w->handle;
}

bool WindowManager::isDescendant(HWND ancestor, HWND window) const {
    for (const Window* w = find(window); w != nullptr; w = w->isChild() ? find(w->parent) : nullptr)
        if (w->handle == ancestor) return true;
    return false;
}

bool WindowManager::isOwnedBy(HWND owner, HWND window) const {
    for (const Window* w = find(window); w != nullptr; w = find(w->owner))
        if (w->owner == owner) return true;
    return false;
}

bool WindowManager::matchesWindow(const MessageFilter& filter, HWND window) const {
    return filter.window == 0 || isDescendant(filter.window, window);
}

bool WindowManager::isVisible(HWND window) const {
    const Window* w = find(window);
    if (w == nullptr) return false;
    for (; w != nullptr; w = w->isChild() ? find(w->parent) : nullptr)
        if (!w->visibleFlag()) return false;
    return true;
}

bool WindowManager::isEnabled(HWND window) const {
    const Window* w = find(window);
    return w != nullptr && w->enabledFlag();
}

std::vector<HWND> WindowManager::topLevelWindows() const { return zOrder_; }

ControlState* WindowManager::controlState(HWND window) {
    Window* w = find(window);
    return w == nullptr ? nullptr : w->control.get();
}

void WindowManager::setControlState(HWND window, std::unique_ptr<ControlState> state) {
    if (Window* w = find(window)) w->control = std::move(state);
}

NonClientState* WindowManager::nonClientState(HWND window) {
    Window* w = find(window);
    return w == nullptr ? nullptr : w->nonClient.get();
}

void WindowManager::setNonClientState(HWND window, std::unique_ptr<NonClientState> state) {
    if (Window* w = find(window)) w->nonClient = std::move(state);
}

}  // namespace glimra
