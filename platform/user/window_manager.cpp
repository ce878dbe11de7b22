/*
 * Puts one front over the window system: nearly every call is passed unchanged to the part that
 * does the work, which is the class registry, the tree, the lifecycle, painting, activation or the
 * router. Results come back as the part gave them, so the rules for unknown handles are the parts'
 * own. The front itself adds little: it builds the desktop's class and then the tree, registers
 * the platform's control classes once all parts exist, applies the failure switch to class
 * registration, and ties a change of frame to a repaint.
 */
#include "user/window_manager.h"

#include "platform.h"
#include "user/controls/system_classes.h"

namespace glimra {

namespace {

// The desktop does nothing special with its messages, but it needs a procedure all the same:
// WindowTree::send answers 0 without calling anything when a window has none.
LRESULT DesktopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// Runs inside the constructor's initialiser list, so it works on the registry it is handed and not
// on the manager. The reference it returns has to stay good as long as the desktop window, which
// keeps a pointer to it.
WindowClass& AddDesktopClass(ClassRegistry& classes) {
    WNDCLASS desktopClass{};
    desktopClass.lpfnWndProc = DesktopProc;
    desktopClass.hCursor = Cursor::load(0, IDC_ARROW());
    desktopClass.lpszClassName = "#32769";
    return *classes.add(desktopClass, true);
}

}  // namespace

// The tree takes procs_ and the desktop class from classes_ while it is being built, so both must
// be declared ahead of tree_ in the class: members are built in the order of declaration, not in
// the order of this list.
WindowManager::WindowManager(Platform& platform)
    : platform_(platform),
      gdi_(platform.gdi()),
      failures_(platform.failures()),
      desktopWindows_(platform.config().desktopWindows),
      tree_(platform, procs_, AddDesktopClass(classes_)),
      cursor_(platform.backend()) {
    // This needs the whole manager, so it stands in the body, where every member has been built.
    RegisterSystemClasses(*this);
}

// Windows still alive when the platform goes get no messages: the program that owned
// them has ended.
WindowManager::~WindowManager() = default;

// The failure switch is asked before anything else, so a forced failure returns 0 and leaves the
// registry as it was.
ATOM WindowManager::registerClass(const WNDCLASS* windowClass, bool system) {
    if (platform_.failures().shouldFail(Service::RegisterClass)) return 0;
    if (windowClass == nullptr) return 0;
    // The registry answers null when it does not take the class. That becomes 0, the value a
    // caller of RegisterClass tests for.
    WindowClass* c = classes_.add(*windowClass, system);
    return c == nullptr ? 0 : c->atom;
}

bool WindowManager::unregisterClass(LPCSTR name, HINSTANCE instance) {
    return classes_.remove(name, instance);
}

HWND WindowManager::createWindow(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                                 int x, int y, int width, int height, HWND parent, HMENU menu,
                                 HINSTANCE instance, void* param) {
    return lifecycle_.createWindow(exStyle, className, windowName, style, x, y, width, height,
                                   parent, menu, instance, param);
}

bool WindowManager::destroyWindow(HWND window) { return lifecycle_.destroyWindow(window); }

bool WindowManager::showWindow(HWND window, int command) {
    return lifecycle_.showWindow(window, command);
}

bool WindowManager::enableWindow(HWND window, bool enable) {
    return lifecycle_.enableWindow(window, enable);
}

void WindowManager::moveWindow(HWND window, int x, int y, int width, int height, bool repaint) {
    lifecycle_.moveWindow(window, x, y, width, height, repaint);
}

bool WindowManager::isVisible(HWND window) const { return tree_.isVisible(window); }

bool WindowManager::isEnabled(HWND window) const { return tree_.isEnabled(window); }

std::optional<POINT> WindowManager::clientOrigin(HWND window) const {
    return tree_.clientOrigin(window);
}

std::optional<RECT> WindowManager::clientRect(HWND window) const {
    return tree_.clientRect(window);
}

std::optional<RECT> WindowManager::windowRect(HWND window) const {
    return tree_.windowRect(window);
}

HWND WindowManager::parentOf(HWND window) const { return tree_.parentOf(window); }

LONG WindowManager::windowLong(HWND window, int index) const {
    return tree_.windowLong(window, index);
}

LONG WindowManager::setWindowLong(HWND window, int index, LONG value) {
    return tree_.setWindowLong(window, index, value);
}

WORD WindowManager::windowWord(HWND window, int index) const {
    return tree_.windowWord(window, index);
}

WORD WindowManager::setWindowWord(HWND window, int index, WORD value) {
    return tree_.setWindowWord(window, index, value);
}

HWND WindowManager::relatedWindow(HWND window, UINT relation) const {
    return tree_.relatedWindow(window, relation);
}

bool WindowManager::isChild(HWND parent, HWND window) const {
    return tree_.isChild(parent, window);
}

// The window's outer rectangle stays as it is, so the client area gives way: a window 100 wide
// with 4 at the left and 4 at the right has 92 left for its client. Children keep their stored
// places and move on the screen with the new left and top.
void WindowManager::setFrame(HWND window, const NonClientInsets& frame) {
    Window* w = tree_.find(window);
    if (w == nullptr || window == tree_.desktop()) return;
    w->frame = frame;
    // No single rectangle is named, because a new left or top width shifts the whole client area
    // on the screen.
    painting_.invalidateArea(window, std::nullopt, true);
}

void WindowManager::invalidateRect(HWND window, const RECT* rect, bool erase) {
    painting_.invalidateRect(window, rect, erase);
}

void WindowManager::validateRect(HWND window, const RECT* rect) {
    painting_.validateRect(window, rect);
}

HDC WindowManager::beginPaint(HWND window, PAINTSTRUCT* paint) {
    return painting_.beginPaint(window, paint);
}

void WindowManager::endPaint(HWND window, const PAINTSTRUCT* paint) {
    painting_.endPaint(window, paint);
}

void WindowManager::updateWindow(HWND window) { painting_.updateWindow(window); }

HWND WindowManager::windowFromPoint(POINT point) { return router_.windowFromPoint(point); }

HWND WindowManager::setFocus(HWND window) { return activation_.setFocus(window); }

HWND WindowManager::setActiveWindow(HWND window) { return activation_.setActiveWindow(window); }

// The caller gets a copy, topmost window first, and can walk it while windows are raised or ended.
// A handle in it may have gone by then. The desktop is not placed in this order when the tree is
// made.
std::vector<HWND> WindowManager::topLevelWindows() const { return tree_.zOrder(); }

// The pointer is only lent: the window owns the state, and it goes when the state is replaced or
// the window is freed.
ControlState* WindowManager::controlState(HWND window) { return tree_.controlState(window); }

void WindowManager::setControlState(HWND window, std::unique_ptr<ControlState> state) {
    tree_.setControlState(window, std::move(state));
}

NonClientState* WindowManager::nonClientState(HWND window) { return tree_.nonClientState(window); }

void WindowManager::setNonClientState(HWND window, std::unique_ptr<NonClientState> state) {
    tree_.setNonClientState(window, std::move(state));
}

}  // namespace glimra
