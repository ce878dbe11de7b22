// The scroll-bar control: drawing, the mouse tracking loop with its auto repeat, and the
// keyboard of a focused bar.
#include "user/controls/scrollbar.h"
#include "user/control_state.h"
#include "user/controls/paint_whole.h"

#include "user/controls/system_classes.h"
#include "user/look/look.h"
#include "user/user_system.h"
#include "user/window_tree.h"
#include "win31/controls.h"
#include "win31/dialogs.h"

namespace glimra {

namespace {

// Milliseconds for SetTimer: the first request goes out at the press, the second 400 later, and
// from then on one every 100.
constexpr UINT RepeatTimer = 1;
constexpr UINT FirstRepeatDelay = 400;
constexpr UINT RepeatInterval = 100;

struct Extent {
    int length;
    int thickness;
};

// Swaps the client sides so that the layout need not know the direction: a vertical bar 16 wide
// and 200 high gives length 200, thickness 16.
Extent ExtentOf(HWND window, const ScrollBarState& s) {
    RECT r;
    GetClientRect(window, &r);
    int w = r.right - r.left;
    int h = r.bottom - r.top;
    return s.vertical ? Extent{h, w} : Extent{w, h};
}

// The layout as it is drawn: a dragged thumb stands where it is dragged.
ScrollLayout LayoutOf(HWND window, const ScrollBarState& s) {
    // The layout is worked out afresh from the client size and the state at each call, so a
    // SetScrollPos or SetScrollRange by the parent counts from the next call on.
    Extent e = ExtentOf(window, s);
    bool dragging = s.held == ScrollPart::Thumb;
    return LayoutScrollBar(e.length, e.thickness, s.minimum, s.maximum,
                           dragging ? s.dragPosition : s.position);
}

// The casts to INT16 keep the sign. Under capture the cursor can lie above or left of the bar, and
// a low word of 0xFFFB must read as -5, not 65531.
int AlongOf(const ScrollBarState& s, LPARAM lParam) {
    auto x = static_cast<INT16>(LOWORD(static_cast<DWORD>(lParam)));
    auto y = static_cast<INT16>(HIWORD(static_cast<DWORD>(lParam)));
    return s.vertical ? y : x;
}

// Tested for arrows and pages only. DragTo looks at the place along the bar alone, so a thumb goes
// on following a cursor that has slipped off sideways.
bool InsideAcross(HWND window, const ScrollBarState& s, LPARAM lParam) {
    auto x = static_cast<INT16>(LOWORD(static_cast<DWORD>(lParam)));
    auto y = static_cast<INT16>(HIWORD(static_cast<DWORD>(lParam)));
    Extent e = ExtentOf(window, s);
    int across = s.vertical ? x : y;
    return across >= 0 && across < e.thickness;
}

// The thumb has no repeating request: its moves go out through DragTo and its release through
// Track.
WPARAM RequestOf(ScrollPart part) {
    switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    case ScrollPart::Thumb:
    case ScrollPart::None: break;
    }
    return SB_ENDSCROLL;
}

// Sends rather than posts, so the parent's handler has run when this returns. It may have moved
// the bar or destroyed it, so a caller that goes on using the state must look it up again.
void Notify(HWND window, WPARAM request, int position) {
    const ScrollBarState* s = FindScrollBar(window);
    if (s == nullptr) return;
    UINT message = s->vertical ? WM_VSCROLL : WM_HSCROLL;
    // The low word carries the position cut to 16 bits (-1 travels as 0xFFFF), the high word the
    // bar's own handle.
    SendMessage(GetParent(window), message, request,
                MAKELPARAM(static_cast<WORD>(position), window));
}

// Paints at once instead of waiting for the queue to run dry, so a pressed arrow or dragged thumb
// shows before the parent is notified.
void Repaint(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

void Paint(HWND window, HDC dc) {
    const ScrollBarState* s = FindScrollBar(window);
    if (s == nullptr) return;
    Extent e = ExtentOf(window, *s);
    ScrollLayout layout = LayoutOf(window, *s);
    bool enabled = IsWindowEnabled(window) != FALSE;
    COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    // For a bar of thickness 16, the stretch 0 to 16 becomes (0, 0, 16, 16) either way; 16 to 184
    // becomes (0, 16, 16, 184) when vertical and (16, 0, 184, 16) when horizontal.
    auto box = [&](int from, int to, auto draw) {
        // Turns a stretch along the bar into a box across its whole thickness.
        if (s->vertical) draw(0, from, e.thickness, to);
        else draw(from, 0, to, e.thickness);
    };
    auto rect = [](int l, int t, int r, int b) {
        return RECT{static_cast<INT16>(l), static_cast<INT16>(t), static_cast<INT16>(r),
                    static_cast<INT16>(b)};
    };
    using look::Direction;
    // An arrow looks pressed only while the cursor is over it; sliding off lets it up though it is
    // still held.
    bool upHeld = s->held == ScrollPart::LineUp && s->heldUnderCursor;
    bool downHeld = s->held == ScrollPart::LineDown && s->heldUnderCursor;
    box(0, layout.arrow, [&](int l, int t, int r, int b) {
        look::DrawScrollArrow(dc, rect(l, t, r, b), s->vertical ? Direction::Up : Direction::Left,
                              upHeld, enabled && layout.thumbSize > 0);
    });
    box(layout.trackEnd(), layout.length, [&](int l, int t, int r, int b) {
        look::DrawScrollArrow(dc, rect(l, t, r, b),
                              s->vertical ? Direction::Down : Direction::Right, downHeld,
                              enabled && layout.thumbSize > 0);
    });
    // The track is filled from arrow to arrow, under the thumb too, so the inverted page and the
    // thumb must be drawn after it.
    box(layout.trackStart(), layout.trackEnd(), [&](int l, int t, int r, int b) {
        look::FillSolid(dc, rect(l, t, r, b), GetSysColor(COLOR_SCROLLBAR));
        // The outline runs along both sides of the track, between the arrows.
        if (s->vertical) {
            look::FillSolid(dc, rect(l, t, l + 1, b), frame);
            look::FillSolid(dc, rect(r - 1, t, r, b), frame);
        } else {
            look::FillSolid(dc, rect(l, t, r, t + 1), frame);
            look::FillSolid(dc, rect(l, b - 1, r, b), frame);
        }
    });
    // A disabled bar, or one without room or range for a thumb, shows a bare track between greyed
    // arrows.
    if (layout.thumbSize == 0 || !enabled) return;
    int thumbEnd = layout.thumbStart + layout.thumbSize;
    // The held page is the track between the thumb and one arrow, inverted a pixel in from each
    // side to spare the outline.
    if (s->heldUnderCursor && (s->held == ScrollPart::PageUp || s->held == ScrollPart::PageDown)) {
        int from = s->held == ScrollPart::PageUp ? layout.trackStart() : thumbEnd;
        int to = s->held == ScrollPart::PageUp ? layout.thumbStart : layout.trackEnd();
        box(from, to, [&](int l, int t, int r, int b) {
            RECT pressed{static_cast<INT16>(l + (s->vertical ? 1 : 0)),
                         static_cast<INT16>(t + (s->vertical ? 0 : 1)),
                         static_cast<INT16>(r - (s->vertical ? 1 : 0)),
                         static_cast<INT16>(b - (s->vertical ? 0 : 1))};
            InvertRect(dc, &pressed);
        });
    }
    box(layout.thumbStart, thumbEnd, [&](int l, int t, int r, int b) {
        look::DrawScrollThumb(dc, rect(l, t, r, b));
        if (s->focused) {
            RECT inner{static_cast<INT16>(l + 3), static_cast<INT16>(t + 3),
                       static_cast<INT16>(r - 4), static_cast<INT16>(b - 4)};
            // A small thumb has no room for the focus mark: at 7 by 7 the inner box runs from 3 to
            // 3 and is skipped, at 8 by 8 it is one pixel.
            if (inner.right > inner.left && inner.bottom > inner.top) look::DrawFocus(dc, inner);
        }
    });
}

// The part under the cursor now, for the part that is held.
bool HeldPartUnderCursor(HWND window, const ScrollBarState& s, LPARAM lParam) {
    if (!InsideAcross(window, s, lParam)) return false;
    return ScrollPartAt(LayoutOf(window, s), AlongOf(s, lParam)) == s.held;
}

// Moves only dragPosition. The bar's real position stays put until the parent sets it, and pixels
// that map to the same position send nothing.
void DragTo(HWND window, LPARAM lParam) {
    ScrollBarState* s = FindScrollBar(window);
    if (s == nullptr) return;
    ScrollLayout layout = LayoutOf(window, *s);
    // Taking off grabOffset keeps the thumb from jumping to the cursor: grabbed at 46 with its
    // start at 40, it is asked to start at 54 when the cursor reaches 60.
    int position =
        ScrollPositionAt(layout, AlongOf(*s, lParam) - s->grabOffset, s->minimum, s->maximum);
    if (position == s->dragPosition) return;
    s->dragPosition = position;
    Repaint(window);
    Notify(window, SB_THUMBTRACK, position);
}

void Repeat(HWND window, LPARAM cursor) {
    ScrollBarState* s = FindScrollBar(window);
    if (s == nullptr) return;
    // Setting the same timer id again replaces the first, longer delay. The timer runs on while
    // the cursor is off the part, so requests resume when it returns.
    SetTimer(window, RepeatTimer, RepeatInterval, nullptr);
    // A page held repeats until the thumb reaches the cursor.
    if (HeldPartUnderCursor(window, *s, cursor)) Notify(window, RequestOf(s->held), s->position);
}

// From a press to its release: the bar holds the capture and runs its own loop, which
// the message-filter hook sees.
void Track(HWND window, LPARAM lParam) {
    ScrollBarState* s = FindScrollBar(window);
    if (s == nullptr) return;
    ScrollLayout layout = LayoutOf(window, *s);
    int along = AlongOf(*s, lParam);
    ScrollPart part = ScrollPartAt(layout, along);
    if (part == ScrollPart::None) return;
    if (s->takesFocusOnClick && GetFocus() != window) {
        // Focus handlers run inside this call and may destroy the bar, so its state is looked up
        // again.
        SetFocus(window);
        s = FindScrollBar(window);
        if (s == nullptr) return;
    }
    s->held = part;
    s->heldUnderCursor = true;
    s->grabOffset = along - layout.thumbStart;
    s->dragPosition = s->position;
    SetCapture(window);
    Repaint(window);
    // Pressing the thumb asks for nothing until it moves, and needs no timer.
    if (part != ScrollPart::Thumb) {
        Notify(window, RequestOf(part), s->position);
        SetTimer(window, RepeatTimer, FirstRepeatDelay, nullptr);
    }
    LPARAM cursor = lParam;
    MSG msg;
    // Checked on each turn, because a handler run from the loop may destroy the bar or take the
    // capture away; either ends the tracking.
    while (IsWindow(window) && GetCapture() == window) {
        if (!GetMessage(&msg, 0, 0, 0)) {
            // GetMessage answers 0 for WM_QUIT and has taken it from the queue; posting it again
            // lets the outer message loop end too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // A message the filter claims is dropped here, a button release included.
        if (CallMsgFilter(&msg, MSGF_SCROLLBAR)) continue;
        if (msg.hwnd == window && msg.message == WM_LBUTTONUP) break;
        if (msg.hwnd == window && msg.message == WM_MOUSEMOVE) {
            cursor = msg.lParam;
            s = FindScrollBar(window);
            if (s == nullptr) break;
            if (s->held == ScrollPart::Thumb) {
                DragTo(window, cursor);
            } else {
                bool under = HeldPartUnderCursor(window, *s, cursor);
                if (under != s->heldUnderCursor) {
                    s->heldUnderCursor = under;
                    Repaint(window);
                }
            }
            continue;
        }
        if (msg.hwnd == window && msg.message == WM_TIMER && msg.wParam == RepeatTimer) {
            Repeat(window, cursor);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (!IsWindow(window)) return;
    KillTimer(window, RepeatTimer);
    if (GetCapture() == window) ReleaseCapture();
    s = FindScrollBar(window);
    if (s == nullptr) return;
    // Copied before held is reset, since Repaint and Notify run other code. With held cleared, the
    // thumb is drawn at the real position again until the parent answers SB_THUMBPOSITION.
    ScrollPart was = s->held;
    int dragged = s->dragPosition;
    s->held = ScrollPart::None;
    s->heldUnderCursor = false;
    Repaint(window);
    if (was == ScrollPart::Thumb) Notify(window, SB_THUMBPOSITION, dragged);
    s = FindScrollBar(window);
    if (s != nullptr) Notify(window, SB_ENDSCROLL, s->position);
}

// The request a key asks of a focused bar, or SB_ENDSCROLL for a key it leaves alone.
WPARAM KeyRequest(WPARAM vk) {
    switch (vk) {
    case VK_LEFT:
    case VK_UP: return SB_LINEUP;
    case VK_RIGHT:
    case VK_DOWN: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return SB_ENDSCROLL;
    }
}

LRESULT ScrollBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        auto state = std::make_unique<ScrollBarState>();
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        state->vertical = cs != nullptr && (static_cast<DWORD>(cs->style) & SBS_VERT) != 0;
        // The state must be in place before later messages look for it. Breaking out leads to
        // DefWindowProc, whose TRUE lets the creation go on.
        User().tree().setControlState(window, std::move(state));
        break;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return PaintWhole(window, Paint);
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second of two quick presses arrives as a double click; it has to scroll
    // like the first.
    case WM_LBUTTONDBLCLK: Track(window, lParam); return 0;
    case WM_KEYDOWN: {
        WPARAM request = KeyRequest(wParam);
        if (request == SB_ENDSCROLL) break;
        const ScrollBarState* s = FindScrollBar(window);
        if (s != nullptr) Notify(window, request, s->position);
        return 0;
    }
    // Letting go of a scrolling key closes the series of requests, as releasing the mouse does.
    case WM_KEYUP:
        if (KeyRequest(wParam) == SB_ENDSCROLL) break;
        if (const ScrollBarState* s = FindScrollBar(window))
            Notify(window, SB_ENDSCROLL, s->position);
        return 0;
    // Has a dialog leave the arrow keys to the bar instead of moving the focus with them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (ScrollBarState* s = FindScrollBar(window)) s->focused = message == WM_SETFOCUS;
        Repaint(window);
        return 0;
    case WM_ENABLE:
    case WM_SIZE: InvalidateRect(window, nullptr, FALSE); return 0;
    default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

ScrollBarState* FindScrollBar(HWND window) { return ControlStateOf<ScrollBarState>(window); }

void RegisterScrollBarClass(UserSystem& user) {
    RegisterControlClass(user, "SCROLLBAR", ScrollBarProc, CS_DBLCLKS, IDC_ARROW());
}

}  // namespace glimra
