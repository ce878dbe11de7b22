// The Windows functions for focus, activation, capture, the cursor and the keyboard.
#include "platform.h"
#include "user/activation.h"
#include "user/cursor.h"
#include "user/input_routing.h"
#include "user/user_system.h"
#include "win31/user.h"

using glimra::User;

// One object answers for both the focus and the active window, because the focus may lie only in
// the active window or nowhere, so a change of one can involve the other.
HWND SetFocus(HWND window) { return User().activation().setFocus(window); }
HWND GetFocus() { return User().activation().focus(); }
HWND GetActiveWindow() { return User().activation().active(); }
HWND SetActiveWindow(HWND window) { return User().activation().setActiveWindow(window); }
HWND SetCapture(HWND window) { return User().router().setCapture(window); }
void ReleaseCapture() { User().router().releaseCapture(); }
HWND GetCapture() { return User().router().capture(); }

void GetCursorPos(POINT* point) {
    // A null pointer leaves nothing to fill in, so the call does nothing.
    if (point != nullptr) *point = User().cursor().position();
}

void SetCursorPos(int x, int y) { User().router().setCursorPos(x, y); }
HCURSOR SetCursor(HCURSOR cursor) { return User().cursor().setShape(cursor); }
// BOOL is an integer: any nonzero value counts as a request to show.
int ShowCursor(BOOL show) { return User().cursor().show(show != FALSE); }
// A static function of Cursor, so unlike its neighbours it does not go through User().
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) { return glimra::Cursor::load(instance, name); }
int GetKeyState(int virtualKey) { return User().router().keys().state(virtualKey); }
