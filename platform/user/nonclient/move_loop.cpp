// The move loop of SC_MOVE: a caption dragged with the mouse, or the system menu's Move
// steered with the arrow keys. Like the menu loop it reads every message itself and shows
// it to the message-filter hook, here as MSGF_MOVE; the window follows the pointer as it
// goes, as a desktop of today moves windows.
#include <algorithm>

#include "user/nonclient/frame_state.h"
#include "user/nonclient/nonclient.h"
#include "win31/dialogs.h"

namespace glimra {

namespace {

// How far one press of an arrow key moves the window.
constexpr int KeyStep = 8;
// How much of the grabbed caption stays on the screen, whatever the keys ask.
constexpr int KeptOnScreen = 8;

struct Placement {
    RECT original;
    POINT grab;    // the screen point the window hangs from
    POINT offset;  // where the grab point is now, relative to where it started
};

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

void MoveTo(HWND window, const Placement& p) {
    MoveWindow(window, p.original.left + p.offset.x, p.original.top + p.offset.y, Width(p.original),
               Height(p.original), TRUE);
}

// The keys may not push the grab point off the screen, so that the caption stays in reach.
POINT ClampedOffset(const Placement& p, POINT offset) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int x = std::clamp<int>(p.grab.x + offset.x, KeptOnScreen,
                                  std::max(KeptOnScreen, screenWidth - KeptOnScreen));
    const int y = std::clamp<int>(p.grab.y + offset.y, 0, std::max(0, screenHeight - KeptOnScreen));
    return {static_cast<INT16>(x - p.grab.x), static_cast<INT16>(y - p.grab.y)};
}

// The middle of the caption: where the keyboard move holds the window.
POINT CaptionMiddle(HWND window, const RECT& box) {
    const FrameState* frame = FrameOf(window);
    const int inset = frame != nullptr && frame->modalFrame ? ModalFrameWidth : 1;
    return {static_cast<INT16>(box.left + Width(box) / 2),
            static_cast<INT16>(box.top + inset + CaptionBandHeight / 2)};
}

}  // namespace

void TrackMove(HWND window, bool fromKeyboard) {
    if (!IsWindowVisible(window) || !IsWindowEnabled(window)) return;
    Placement p{};
    GetWindowRect(window, &p.original);
    if (fromKeyboard) {
        // The pointer goes to the caption, so that a mouse can carry on what the keys began.
        p.grab = CaptionMiddle(window, p.original);
        SetCursorPos(p.grab.x, p.grab.y);
    } else {
        GetCursorPos(&p.grab);
    }
    HWND previousCapture = GetCapture();
    SetCapture(window);

    bool done = false;
    bool cancelled = false;
    while (!done && IsWindow(window)) {
        MSG msg;
        if (!GetMessage(&msg, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop that ends the program
            break;
        }
        if (CallMsgFilter(&msg, MSGF_MOVE)) continue;
        switch (msg.message) {
        case WM_MOUSEMOVE: {
            POINT at;
            GetCursorPos(&at);
            POINT offset{static_cast<INT16>(at.x - p.grab.x), static_cast<INT16>(at.y - p.grab.y)};
            if (offset.x != p.offset.x || offset.y != p.offset.y) {
                p.offset = offset;
                MoveTo(window, p);
            }
            break;
        }
        // A drag ends where the button comes up; a keyboard move ends at a click.
        case WM_LBUTTONUP: done = !fromKeyboard; break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: done = fromKeyboard; break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            POINT step{0, 0};
            switch (msg.wParam) {
            case VK_LEFT: step.x = -KeyStep; break;
            case VK_RIGHT: step.x = KeyStep; break;
            case VK_UP: step.y = -KeyStep; break;
            case VK_DOWN: step.y = KeyStep; break;
            case VK_RETURN: done = true; break;
            case VK_ESCAPE: done = cancelled = true; break;
            default: break;
            }
            if (step.x != 0 || step.y != 0) {
                p.offset = ClampedOffset(p, {static_cast<INT16>(p.offset.x + step.x),
                                             static_cast<INT16>(p.offset.y + step.y)});
                MoveTo(window, p);
                SetCursorPos(p.grab.x + p.offset.x, p.grab.y + p.offset.y);
            }
            break;
        }
        // Keys and characters are the loop's own; nothing else sees them.
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_SYSCHAR: break;
        default: DispatchMessage(&msg); break;
        }
    }

    if (cancelled && IsWindow(window) && (p.offset.x != 0 || p.offset.y != 0)) {
        p.offset = {0, 0};
        MoveTo(window, p);
    }
    if (GetCapture() == window) {
        ReleaseCapture();
        if (previousCapture != 0 && IsWindow(previousCapture)) SetCapture(previousCapture);
    }
}

}  // namespace glimra
