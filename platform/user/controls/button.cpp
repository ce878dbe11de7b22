// The button's behaviour: pressing by mouse and space bar, checking, radio groups, the
// button messages and the dialog codes.
#include "user/controls/button.h"

#include "user/controls/button_shared.h"
#include "user/controls/button_state.h"
#include "user/controls/system_classes.h"
#include "user/window_tree.h"

namespace glimra {

namespace controls {
namespace {

// Runs a button from its window messages: ButtonProc finds the ButtonState made at WM_NCCREATE and
// sends each kind of input to a small helper. A press by mouse or space bar shows itself through
// SetPushed and, if it ends as a click, goes on to Clicked, which changes the check of the auto
// kinds and tells the parent. Release ends a press without a click of its own. The kind is not
// stored in the state but read from the window style, so a changed style takes effect with the
// next message.
bool IsCheckable(DWORD kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
           kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

bool IsThreeState(DWORD kind) { return kind == BS_3STATE || kind == BS_AUTO3STATE; }

void SetPushed(HWND button, ButtonState& state, bool pushed) {
    if (state.pushed == pushed) return;
    state.pushed = pushed;
    Redraw(button);
}

void SetCheck(HWND button, ButtonState& state, WPARAM check) {
    DWORD kind = ButtonKind(StyleOf(button));
    if (!IsCheckable(kind)) return;
    // Three-state kinds cap the value at 2, the others make it 0 or 1: a check of 5 becomes 2 in a
    // BS_3STATE box and 1 in a BS_CHECKBOX.
    UINT value = IsThreeState(kind) ? (check > 2 ? 2 : check) : (check != 0 ? 1 : 0);
    if (state.check == value) return;
    state.check = value;
    Redraw(button);
}

// The group runs from the nearest WS_GROUP control at or before the button up to the
// next WS_GROUP control; the other radio buttons in it are unchecked.
void UncheckGroup(HWND button) {
    HWND first = button;
    // A button with WS_GROUP starts its own group, so the walk ends at once; with no WS_GROUP
    // before it, the walk ends at the first sibling.
    while ((StyleOf(first) & WS_GROUP) == 0) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (previous == 0) break;
        first = previous;
    }
    for (HWND c = first; c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
        // The first control may carry WS_GROUP itself, so only a later one ends the group.
        if (c != first && (StyleOf(c) & WS_GROUP) != 0) break;
        if (c == button) continue;
        // The control is asked what it is, because the same style bits mean other things in other
        // classes. BM_SETCHECK ends in SetCheck, which sends the parent nothing, so only the
        // clicked button reports BN_CLICKED.
        if ((SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0)
            SendMessage(c, BM_SETCHECK, 0, 0);
    }
}

void Clicked(HWND button, ButtonState& state) {
    switch (ButtonKind(StyleOf(button))) {
    case BS_AUTOCHECKBOX: SetCheck(button, state, state.check == 0 ? 1 : 0); break;
    // Goes 0, 1, 2 and back to 0, as (2 + 1) % 3 is 0.
    case BS_AUTO3STATE: SetCheck(button, state, (state.check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
        SetCheck(button, state, 1);
        UncheckGroup(button);
        break;
    default: break;
    }
    // Redrawing and unchecking the group send messages whose handlers may destroy the button. The
    // kinds without an auto style come here with their check unchanged; the parent sets it with
    // BM_SETCHECK.
    if (IsWindow(button)) NotifyParent(button, BN_CLICKED);
}

// Let go without a click: the focus left, or the mouse was taken away.
void Release(HWND button, ButtonState& state) {
    if (state.tracking && GetCapture() == button) ReleaseCapture();
    state.tracking = false;
    state.spaceDown = false;
    SetPushed(button, state, false);
}

bool Inside(HWND button, LPARAM lParam) {
    RECT r;
    GetClientRect(button, &r);
    // With the capture held the mouse can be left of or above the button, so the words are signed:
    // 0xFFFF reads as -1.
    auto x = static_cast<INT16>(LOWORD(static_cast<DWORD>(lParam)));
    auto y = static_cast<INT16>(HIWORD(static_cast<DWORD>(lParam)));
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

LRESULT ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    // Made before the lookup below, so that WM_NCCREATE itself already finds the state.
    if (message == WM_NCCREATE)
        User().tree().setControlState(button, std::make_unique<ButtonState>());
    ButtonState* state = StateOf<ButtonState>(button);
    if (state == nullptr) return DefWindowProc(button, message, wParam, lParam);
    DWORD kind = ButtonKind(StyleOf(button));
    bool groupBox = kind == BS_GROUPBOX;

    if (auto answered = AnswerLabelMessage(button, state->font, message, wParam, lParam))
        return *answered;
    switch (message) {
    case WM_GETDLGCODE: return ButtonDialogCode(StyleOf(button));
    case WM_NCHITTEST:
        // A group box lies over the buttons it frames; clicks go through it.
        if (groupBox) return HTTRANSPARENT;
        break;
    case WM_ERASEBKGND: return 1;  // WM_PAINT draws every pixel it owns
    case WM_PAINT: PaintButton(button, *state); return 0;
    case WM_SETFOCUS:
        if (groupBox) return 0;
        state->focused = true;
        Redraw(button);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        // Release repaints only a pressed button, so the lost focus needs the Redraw that follows.
        Release(button, *state);
        Redraw(button);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (groupBox) return 0;
        SetCapture(button);
        state->tracking = true;
        if (GetFocus() != button) SetFocus(button);
        // SetFocus runs other handlers, which may destroy the button and its state with it.
        if (!IsWindow(button)) return 0;
        SetPushed(button, *state, true);
        return 0;
    case WM_MOUSEMOVE:
        if (state->tracking) SetPushed(button, *state, Inside(button, lParam));
        return 0;
    case WM_LBUTTONUP: {
        if (!state->tracking) return 0;
        // Taken before Release, which clears the pressed state.
        bool click = state->pushed && Inside(button, lParam);
        Release(button, *state);
        if (click) Clicked(button, *state);
        return 0;
    }
    case WM_KEYDOWN:
        // The key's repeats (bit 30: it was already down) press nothing more.
        if (wParam == VK_SPACE && !groupBox && !state->tracking &&
            (static_cast<DWORD>(lParam) & (1u << 30)) == 0) {
            state->spaceDown = true;
            SetPushed(button, *state, true);
            return 0;
        }
        break;
    case WM_KEYUP:
        // A space bar that went down in another window, or before the focus left, has no spaceDown
        // here and clicks nothing.
        if (wParam == VK_SPACE && state->spaceDown) {
            state->spaceDown = false;
            bool click = state->pushed;
            SetPushed(button, *state, false);
            if (click) Clicked(button, *state);
            return 0;
        }
        break;
    case BM_GETCHECK: return IsCheckable(kind) ? state->check : 0;
    case BM_SETCHECK: SetCheck(button, *state, wParam); return 0;
    case BM_GETSTATE:
        return static_cast<LRESULT>(state->check | (state->pushed ? BST_PUSHED : 0) |
                                    (state->focused ? BST_FOCUS : 0));
    case BM_SETSTATE: SetPushed(button, *state, wParam != 0); return 0;
    case BM_SETSTYLE: {
        // Only the low byte is replaced, so the WS_ bits stay: 0x50010000 with a wParam of 3 gives
        // 0x50010003.
        DWORD style = (StyleOf(button) & ~DWORD{0xFF}) | (wParam & 0xFF);
        SetWindowLong(button, GWL_STYLE, static_cast<LONG>(style));
        if (LOWORD(static_cast<DWORD>(lParam)) != 0) Redraw(button);
        return 0;
    }
    default: break;
    }
    return DefWindowProc(button, message, wParam, lParam);
}

}  // namespace
}  // namespace controls

// Works from the style alone, so it needs no window. UncheckGroup relies on DLGC_RADIOBUTTON being
// given to both radio kinds.
LRESULT ButtonDialogCode(DWORD style) {
    switch (controls::ButtonKind(style)) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

void RegisterButtonClass(UserSystem& user) {
    RegisterControlClass(user, "BUTTON", controls::ButtonProc, CS_DBLCLKS | CS_GLOBALCLASS,
                         IDC_ARROW());
}

}  // namespace glimra
