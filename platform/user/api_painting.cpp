// The Windows functions for painting.
#include "platform.h"
#include "user/painting.h"
#include "user/user_system.h"
#include "win31/user.h"

using glimra::User;

void InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    // In Windows a null `rect` stands for the whole client area; any nonzero `erase` asks for the
    // background to be erased.
    User().painting().invalidateRect(window, rect, erase != FALSE);
}

void ValidateRect(HWND window, const RECT* rect) { User().painting().validateRect(window, rect); }

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    // Windows requires every BeginPaint to be paired with an EndPaint on the same PAINTSTRUCT.
    return User().painting().beginPaint(window, paint);
}

void EndPaint(HWND window, const PAINTSTRUCT* paint) { User().painting().endPaint(window, paint); }
