// The saver window's default behaviour: the user's activity ends the saver, asking for the
// password first when protection is on.
#include "shell/default_saver_behaviour.h"

#include "password/verify_password.h"
#include "shell/shell_state.h"

// Movements further than this, horizontal plus vertical, from the first position end it.
static const INT16 MovementThreshold = 3;

static INT16 Distance16(INT16 from, INT16 to) {
    INT16 difference = static_cast<INT16>(to - from);
    return difference < 0 ? static_cast<INT16>(-difference) : difference;
}

static LRESULT RequestEnd(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (EndPending) return 0;  // a prompt is open, or the saver is closing already
    EndPending = TRUE;
    if (VerifyPassword(SaverWindow) != 0) {
        PostMessage(window, WM_CLOSE, 0, 0);
    } else {
        EndPending = FALSE;
        SetFocus(window);
        // A refused movement starts measuring afresh; a key or a button keeps the old place.
        if (message == WM_MOUSEMOVE) HaveStartCursor = FALSE;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

static LRESULT MovementTest(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!HaveStartCursor) {
        GetCursorPos(&StartCursor);
        HaveStartCursor = TRUE;
        return DefWindowProc(window, message, wParam, lParam);
    }
    // The position now, not the one in the message: a deactivation carries none.
    POINT now;
    GetCursorPos(&now);
    INT16 distance =
        static_cast<INT16>(Distance16(StartCursor.x, now.x) + Distance16(StartCursor.y, now.y));
    if (distance > MovementThreshold) return RequestEnd(window, message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

// Moves the cursor up by one and sideways by one, to the left when it sits in the
// bottom-right corner and cannot go right.
static void NudgeCursor() {
    POINT p;
    GetCursorPos(&p);
    p.x = static_cast<INT16>(p.x + 1);
    p.y = static_cast<INT16>(p.y + 1);
    SetCursorPos(p.x, p.y);
    POINT q;
    GetCursorPos(&q);
    if (q.x != p.x && q.y != p.y) p.x = static_cast<INT16>(p.x - 2);
    p.y = static_cast<INT16>(p.y - 2);
    SetCursorPos(p.x, p.y);
}

LRESULT DefaultSaverBehaviour(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return RequestEnd(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    // A turn of the wheel is the user as much as a press is.
    case WM_MOUSEWHEEL: NudgeCursor(); return RequestEnd(window, message, wParam, lParam);
    case WM_MOUSEMOVE: return MovementTest(window, message, wParam, lParam);
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
        if (wParam == 0) return MovementTest(window, message, wParam, lParam);
        break;
    case WM_NCACTIVATE:
        // The saver keeps the activation, unless a password prompt is taking it.
        if (wParam == 0 && !EndPending) return 0;
        break;
    case WM_SYSCOMMAND:
        if (wParam == SC_SCREENSAVE || wParam == SC_CLOSE) return 0;
        break;
    case WM_SETCURSOR: SetCursor(0); break;
    case WM_DESTROY: PostQuitMessage(0); break;
    default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
