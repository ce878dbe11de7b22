// The Windows functions for focus, activation, capture, the cursor and the keyboard.
#include "platform.h"
#include "user/user_system.h"
#include "win31/user.h"

using glimra::User;

HWND SetFocus(HWND window) { return User().activation().setFocus(window); }
HWND GetFocus() { return User().activation().focus(); }
HWND GetActiveWindow() { return User().activation().active(); }
HWND SetActiveWindow(HWND window) { return User().activation().setActiveWindow(window); }
HWND SetCapture(HWND window) { return User().setCapture(window); }
void ReleaseCapture() { User().releaseCapture(); }
HWND GetCapture() { return User().capture(); }

void GetCursorPos(POINT* point) {
    if (point != nullptr) *point = User().cursorPos();
}

void SetCursorPos(int x, int y) { User().setCursorPos(x, y); }
HCURSOR SetCursor(HCURSOR cursor) { return User().setCursor(cursor); }
int ShowCursor(BOOL show) { return User().showCursor(show != FALSE); }
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) { return User().loadCursor(instance, name); }
int GetKeyState(int virtualKey) { return User().keyState(virtualKey); }
