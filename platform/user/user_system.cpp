#include "user/user_system.h"

#include "platform.h"
#include "user/controls/system_classes.h"

namespace glimra {

namespace {

LRESULT DesktopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

WindowClass& AddDesktopClass(ClassRegistry& classes) {
    WNDCLASS desktopClass{};
    desktopClass.lpfnWndProc = DesktopProc;
    desktopClass.hCursor = Cursor::load(0, IDC_ARROW());
    desktopClass.lpszClassName = "#32769";
    return *classes.add(desktopClass, true);
}

}  // namespace

UserSystem::UserSystem(Platform& platform)
    : platform_(platform),
      gdi_(platform.gdi()),
      failures_(platform.failures()),
      desktopWindows_(platform.config().desktopWindows),
      tree_(platform, procs_, AddDesktopClass(classes_)),
      cursor_(platform.backend()) {
    RegisterSystemClasses(*this);
}

// Windows still alive when the platform goes get no messages: the program that owned
// them has ended.
UserSystem::~UserSystem() = default;

ATOM UserSystem::registerClass(const WNDCLASS* windowClass, bool system) {
    if (platform_.failures().shouldFail(Service::RegisterClass)) return 0;
    if (windowClass == nullptr) return 0;
    WindowClass* c = classes_.add(*windowClass, system);
    return c == nullptr ? 0 : c->atom;
}

bool UserSystem::unregisterClass(LPCSTR name, HINSTANCE instance) {
    return classes_.remove(name, instance);
}

HWND UserSystem::createWindow(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                              int x, int y, int width, int height, HWND parent, HMENU menu,
                              HINSTANCE instance, void* param) {
    return lifecycle_.createWindow(exStyle, className, windowName, style, x, y, width, height,
                                   parent, menu, instance, param);
}

bool UserSystem::destroyWindow(HWND window) { return lifecycle_.destroyWindow(window); }

bool UserSystem::showWindow(HWND window, int command) {
    return lifecycle_.showWindow(window, command);
}

bool UserSystem::enableWindow(HWND window, bool enable) {
    return lifecycle_.enableWindow(window, enable);
}

void UserSystem::moveWindow(HWND window, int x, int y, int width, int height, bool repaint) {
    lifecycle_.moveWindow(window, x, y, width, height, repaint);
}

bool UserSystem::isVisible(HWND window) const { return tree_.isVisible(window); }

bool UserSystem::isEnabled(HWND window) const { return tree_.isEnabled(window); }

std::optional<POINT> UserSystem::clientOrigin(HWND window) const {
    return tree_.clientOrigin(window);
}

std::optional<RECT> UserSystem::clientRect(HWND window) const { return tree_.clientRect(window); }

std::optional<RECT> UserSystem::windowRect(HWND window) const { return tree_.windowRect(window); }

HWND UserSystem::parentOf(HWND window) const { return tree_.parentOf(window); }

LONG UserSystem::windowLong(HWND window, int index) const {
    return tree_.windowLong(window, index);
}

LONG UserSystem::setWindowLong(HWND window, int index, LONG value) {
    return tree_.setWindowLong(window, index, value);
}

WORD UserSystem::windowWord(HWND window, int index) const {
    return tree_.windowWord(window, index);
}

WORD UserSystem::setWindowWord(HWND window, int index, WORD value) {
    return tree_.setWindowWord(window, index, value);
}

HWND UserSystem::relatedWindow(HWND window, UINT relation) const {
    return tree_.relatedWindow(window, relation);
}

bool UserSystem::isChild(HWND parent, HWND window) const { return tree_.isChild(parent, window); }

void UserSystem::setFrame(HWND window, const NonClientInsets& frame) {
    Window* w = tree_.find(window);
    if (w == nullptr || window == tree_.desktop()) return;
    w->frame = frame;
    painting_.invalidateArea(window, std::nullopt, true);
}

void UserSystem::invalidateRect(HWND window, const RECT* rect, bool erase) {
    painting_.invalidateRect(window, rect, erase);
}

void UserSystem::validateRect(HWND window, const RECT* rect) {
    painting_.validateRect(window, rect);
}

HDC UserSystem::beginPaint(HWND window, PAINTSTRUCT* paint) {
    return painting_.beginPaint(window, paint);
}

void UserSystem::endPaint(HWND window, const PAINTSTRUCT* paint) {
    painting_.endPaint(window, paint);
}

void UserSystem::updateWindow(HWND window) { painting_.updateWindow(window); }

HWND UserSystem::windowFromPoint(POINT point) { return router_.windowFromPoint(point); }

HWND UserSystem::setFocus(HWND window) { return activation_.setFocus(window); }

HWND UserSystem::setActiveWindow(HWND window) { return activation_.setActiveWindow(window); }

std::vector<HWND> UserSystem::topLevelWindows() const { return tree_.zOrder(); }

ControlState* UserSystem::controlState(HWND window) { return tree_.controlState(window); }

void UserSystem::setControlState(HWND window, std::unique_ptr<ControlState> state) {
    tree_.setControlState(window, std::move(state));
}

NonClientState* UserSystem::nonClientState(HWND window) { return tree_.nonClientState(window); }

void UserSystem::setNonClientState(HWND window, std::unique_ptr<NonClientState> state) {
    tree_.setNonClientState(window, std::move(state));
}

}  // namespace glimra
