// The Windows functions for classes and windows.
#include "platform.h"
#include "user/class_registry.h"
#include "user/input_routing.h"
#include "user/painting.h"
#include "user/user_system.h"
#include "user/window_lifecycle.h"
#include "user/window_tree.h"
#include "win31/user.h"

namespace glimra {
// The way from the API functions to the user system. The current platform is looked up at each
// call and no reference is kept, so a function acts on whichever platform is current at that
// moment.
UserSystem& User() { return Platform::current().user(); }
}  // namespace glimra

using glimra::User;

ATOM RegisterClass(const WNDCLASS* windowClass) { return User().registerClass(windowClass); }

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
    return User().classes().remove(className, instance) ? TRUE : FALSE;
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param) {
    return User().lifecycle().createWindow(exStyle, className, windowName, style, x, y, width,
                                           height, parent, menu, instance, param);
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    // The same creation path as CreateWindowEx, with no extended style.
    return User().lifecycle().createWindow(0, className, windowName, style, x, y, width, height,
                                           parent, menu, instance, param);
}

BOOL DestroyWindow(HWND window) { return User().lifecycle().destroyWindow(window) ? TRUE : FALSE; }
BOOL IsWindow(HWND window) { return User().tree().exists(window) ? TRUE : FALSE; }
BOOL IsWindowVisible(HWND window) { return User().tree().isVisible(window) ? TRUE : FALSE; }
BOOL IsWindowEnabled(HWND window) { return User().tree().isEnabled(window) ? TRUE : FALSE; }
BOOL ShowWindow(HWND window, int command) {
    // By the Windows convention the answer tells whether the window was visible before, not
    // whether the call succeeded.
    return User().lifecycle().showWindow(window, command) ? TRUE : FALSE;
}
BOOL EnableWindow(HWND window, BOOL enable) {
    return User().lifecycle().enableWindow(window, enable != FALSE) ? TRUE : FALSE;
}
void UpdateWindow(HWND window) { User().painting().updateWindow(window); }

void MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    User().lifecycle().moveWindow(window, x, y, width, height, repaint != FALSE);
}

void GetClientRect(HWND window, RECT* rect) {
    // When the tree has no rectangle for the window, the caller gets all zeros instead of whatever
    // the structure held.
    if (rect != nullptr) *rect = User().tree().clientRect(window).value_or(RECT{});
}

void GetWindowRect(HWND window, RECT* rect) {
    if (rect != nullptr) *rect = User().tree().windowRect(window).value_or(RECT{});
}

void ClientToScreen(HWND window, POINT* point) {
    auto origin = User().tree().clientOrigin(window);
    // Without a client origin the point is left as it was, and the caller is not told.
    if (point == nullptr || !origin) return;
    // The sum is cut to a signed 16-bit coordinate: 32760 + 20 = 32780 becomes -32756.
    point->x = static_cast<INT16>(point->x + origin->x);
    point->y = static_cast<INT16>(point->y + origin->y);
}

void ScreenToClient(HWND window, POINT* point) {
    auto origin = User().tree().clientOrigin(window);
    if (point == nullptr || !origin) return;
    // The reverse of ClientToScreen: with the client area at (100, 50), the screen point (130, 60)
    // becomes (30, 10). The same cut to 16 bits undoes a wrapped sum: -32756 - 20 = -32776 becomes
    // 32760 again.
    point->x = static_cast<INT16>(point->x - origin->x);
    point->y = static_cast<INT16>(point->y - origin->y);
}

HWND GetParent(HWND window) { return User().tree().parentOf(window); }
HWND GetDesktopWindow() { return User().tree().desktop(); }
HWND WindowFromPoint(POINT point) { return User().router().windowFromPoint(point); }
LONG GetWindowLong(HWND window, int index) { return User().tree().windowLong(window, index); }
LONG SetWindowLong(HWND window, int index, LONG value) {
    // Windows returns the former value here, which is how a program that replaces a window
    // procedure gets the old one to pass to CallWindowProc.
    return User().tree().setWindowLong(window, index, value);
}
WORD GetWindowWord(HWND window, int index) { return User().tree().windowWord(window, index); }
WORD SetWindowWord(HWND window, int index, WORD value) {
    return User().tree().setWindowWord(window, index, value);
}
HWND GetWindow(HWND window, UINT relation) { return User().tree().relatedWindow(window, relation); }
BOOL IsChild(HWND parent, HWND window) {
    return User().tree().isChild(parent, window) ? TRUE : FALSE;
}

// The text goes through the window's procedure, so that a control may keep its own.
void SetWindowText(HWND window, LPCSTR text) {
    // The pointer travels as an integer, so LPARAM has to be wide enough to hold one.
    User().tree().send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

int GetWindowText(HWND window, LPSTR buffer, int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0) return 0;
    // Terminated before the message is sent, so the caller has an empty string even if no
    // procedure writes to the buffer.
    buffer[0] = '\0';
    // A size beyond 16 bits is announced as 65535: 70000 cut to 16 bits would turn into 4464.
    auto size = static_cast<WPARAM>(bufferSize > 0xFFFF ? 0xFFFF : bufferSize);
    return static_cast<int>(
        User().tree().send(window, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) {
    // Asked of the window's procedure too, so a control that keeps its own text reports its own
    // length. By convention the terminator is not counted: a buffer for GetWindowText needs one
    // byte more.
    return static_cast<int>(User().tree().send(window, WM_GETTEXTLENGTH, 0, 0));
}
