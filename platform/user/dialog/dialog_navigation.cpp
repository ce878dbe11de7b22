/*
 * Finds a dialog's controls, moves the focus between them and keeps the default button's look in
 * step with it. The searches work on a list of the dialog's direct children in window order, so a
 * focus deeper down is first mapped to the child that holds it. Focus moves made through
 * DialogSetFocus end in SyncDefaultButton, which remembers in the dialog's state the focus it last
 * acted on. What a control is comes from its answer to WM_GETDLGCODE, not from its class.
 */
#include "user/dialog/dialog_navigation.h"

#include <algorithm>

#include "user/dialog/dialog_class.h"
#include "win31/controls.h"

namespace glimra {

// Climbs from the window to the dialog's direct child above it: the edit inside a combo box gives
// the combo box. The IsChild test guarantees that the climb meets the dialog.
HWND DialogControlOf(HWND dialog, HWND window) {
    if (dialog == 0 || window == 0 || window == dialog || !IsChild(dialog, window)) return 0;
    HWND control = window;
    while (GetParent(control) != dialog) control = GetParent(control);
    return control;
}

// The list is a copy, so a caller may send messages while walking it without losing its place.
std::vector<HWND> DialogControls(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND c = GetWindow(dialog, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT))
        controls.push_back(c);
    return controls;
}

LRESULT DialogCode(HWND control, MSG* msg) {
    return SendMessage(control, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg));
}

bool IsPushButtonCode(LRESULT code) {
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

void DialogSetFocus(HWND dialog, HWND control) {
    if (control == 0 || !IsWindow(control)) return;
    // A control that supports selection, such as an edit, gets its whole text selected, from 0 to
    // 0xFFFF, before the focus arrives.
    if ((DialogCode(control) & DLGC_HASSETSEL) != 0)
        SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SetFocus(control);
    SyncDefaultButton(dialog, false);
}

HWND DialogFocusTarget(HWND dialog) {
    DialogState* state = FindDialogState(dialog);
    // The saved handle may be out of date, so it counts only if it is still in the dialog, visible
    // and enabled. Otherwise the first tab stop is taken, or 0 if there is none.
    if (state != nullptr && state->savedFocus != 0 && IsChild(dialog, state->savedFocus) &&
        CanTakeFocus(state->savedFocus))
        return state->savedFocus;
    HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
    return first;
}

void SyncDefaultButton(HWND dialog, bool force) {
    DialogState* state = FindDialogState(dialog);
    if (state == nullptr) return;
    HWND focus = GetFocus();
    HWND focused = DialogControlOf(dialog, focus);
    // Unless forced, nothing happens when the focus is unchanged or lies outside the dialog, so
    // the buttons keep their look while another window is in use.
    if (!force && (focus == state->knownFocus || (focused == 0 && focus != dialog))) return;
    // Recorded before any message goes out, so a nested unforced call with the same focus returns
    // at once.
    state->knownFocus = focus;

    HWND wanted = 0;
    // A focused push button takes the default look from the one named by defaultId. With OK as the
    // default, focusing Cancel marks Cancel, and moving on to an edit gives the mark back to OK.
    if (focused != 0 && IsPushButtonCode(DialogCode(focused))) {
        wanted = focused;
    } else if (state->defaultId != 0) {
        HWND byId = GetDlgItem(dialog, state->defaultId);
        if (byId != 0 && IsPushButtonCode(DialogCode(byId))) wanted = byId;
    }
    // Only buttons whose present look is wrong get a message, which avoids needless redraws.
    for (HWND c : DialogControls(dialog)) {
        LRESULT code = DialogCode(c);
        if (c == wanted && (code & DLGC_UNDEFPUSHBUTTON) != 0)
            SendMessage(c, BM_SETSTYLE, static_cast<WPARAM>(BS_DEFPUSHBUTTON), TRUE);
        else if (c != wanted && (code & DLGC_DEFPUSHBUTTON) != 0)
            SendMessage(c, BM_SETSTYLE, static_cast<WPARAM>(BS_PUSHBUTTON), TRUE);
    }
}

// Plays a press and a release at the control's centre, so the control reacts as it would to the
// mouse. The press may destroy it, hence the check before the release.
void ClickControl(HWND control) {
    RECT r{};
    GetClientRect(control, &r);
    LPARAM at = MAKELPARAM(static_cast<WORD>(r.right / 2), static_cast<WORD>(r.bottom / 2));
    SendMessage(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    if (IsWindow(control)) SendMessage(control, WM_LBUTTONUP, 0, at);
}

// Looks at the control's own style bits and not at its parents', so controls also qualify while
// the dialog itself is still hidden.
bool CanTakeFocus(HWND control) {
    DWORD style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    return IsWindow(control) && (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0;
}

namespace {

bool IsTabStop(HWND control) {
    return CanTakeFocus(control) &&
           (static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)) & WS_TABSTOP) != 0;
}

bool StartsGroup(HWND control) {
    return (static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)) & WS_GROUP) != 0;
}

}  // namespace

}  // namespace glimra

using glimra::DialogControlOf;
using glimra::DialogControls;

// The next tab stop after (or before) `control`, going round; `control` itself when there
// is no other, and the first (or last) tab stop for no control.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls = DialogControls(dialog);
    if (controls.empty()) return 0;
    auto n = static_cast<long>(controls.size());
    HWND from = DialogControlOf(dialog, control);
    // With no starting control, the start lies just outside the list: -1 going forward, so the
    // first step lands on 0, or n going back, so it lands on n - 1.
    long at = from == 0 ? (previous ? n : -1)
                        : static_cast<long>(std::find(controls.begin(), controls.end(), from) -
                                            controls.begin());
    for (long step = 1; step <= n; ++step) {
        // The remainder of a negative number is negative in C++, so n is added before the second
        // one. From index 0 of 4 going back: -1 % 4 is -1, plus 4 is 3.
        long i = ((at + (previous ? -step : step)) % n + n) % n;
        HWND c = controls[static_cast<std::size_t>(i)];
        if (c == from) break;
        if (glimra::IsTabStop(c)) return c;
    }
    return from;
}

// The next control of `control`'s group that can take the focus, going round inside the
// group; a WS_GROUP control starts a group.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls = DialogControls(dialog);
    HWND from = DialogControlOf(dialog, control);
    auto found = std::find(controls.begin(), controls.end(), from);
    if (found == controls.end()) return 0;
    auto at = static_cast<std::size_t>(found - controls.begin());
    // The group runs from the nearest WS_GROUP control at or before this one up to the next such
    // control. With WS_GROUP on 1 and 4, control 3 gives first 1 and end 4; the step after 3 wraps
    // to 1.
    std::size_t first = at;
    while (first > 0 && !glimra::StartsGroup(controls[first])) --first;
    std::size_t end = at + 1;
    while (end < controls.size() && !glimra::StartsGroup(controls[end])) ++end;
    auto size = static_cast<long>(end - first);
    auto offset = static_cast<long>(at - first);
    // Stops short of a full round, so a control alone in its group gets itself back. Unlike the
    // Tab search, this one does not ask for WS_TABSTOP.
    for (long step = 1; step < size; ++step) {
        long i = ((offset + (previous ? -step : step)) % size + size) % size;
        HWND c = controls[first + static_cast<std::size_t>(i)];
        if (glimra::CanTakeFocus(c)) return c;
    }
    return from;
}
