// DefDlgProc: the window procedure of every dialog. The dialog procedure sees each
// message first; what it leaves alone gets the dialog manager's default answer.
#include <memory>

#include "user/dialog/dialog_class.h"
#include "user/dialog/dialog_navigation.h"
#include "user/user_system.h"
#include "user/window_tree.h"
#include "win31/controls.h"
#include "win31/gdi.h"

namespace glimra {
namespace {

// DialogControlOf serves here as a test that the focus is inside the dialog; what is kept is the
// focused window itself, which may be the edit box within a combo box. With the focus elsewhere,
// the earlier saved one stays.
void SaveFocus(HWND dialog, DialogState& state) {
    HWND focused = DialogControlOf(dialog, GetFocus());
    if (focused != 0) state.savedFocus = GetFocus();
}

void RestoreFocus(HWND dialog) {
    HWND focus = GetFocus();
    if (focus != 0 && IsChild(dialog, focus)) return;
    HWND target = DialogFocusTarget(dialog);
    if (target != 0) DialogSetFocus(dialog, target);
}

LRESULT EraseBackground(HWND dialog, HDC dc) {
    RECT area{};
    GetClientRect(dialog, &area);
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    return 1;
}

// A nonzero low word of lParam means wParam is the control to focus; with 0, wParam is a
// direction: 0 goes to the next tab stop, anything else to the previous one.
LRESULT NextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    HWND target = LOWORD(static_cast<DWORD>(lParam)) != 0
                      ? static_cast<HWND>(wParam)
                      : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0 ? TRUE : FALSE);
    if (target != 0 && IsChild(dialog, target)) DialogSetFocus(dialog, target);
    return 0;
}

LRESULT DefaultAnswer(HWND dialog, DialogState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Closing destroys nothing by itself: it is posted as a press of Cancel, so the dialog
    // procedure decides. Without such a button the command still goes out, with a control handle
    // of 0.
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
        return 0;
    }
    // A default id of 1 comes back with 1 in the low word and DC_HASDEFID in the high word, which
    // PressDefault takes apart.
    case DM_GETDEFID: return state.defaultId == 0 ? 0 : MAKELONG(state.defaultId, DC_HASDEFID);
    case DM_SETDEFID:
        state.defaultId = wParam;
        SyncDefaultButton(dialog, true);
        return TRUE;
    case WM_NEXTDLGCTL: return NextControl(dialog, wParam, lParam);
    case WM_ACTIVATE:
        if (wParam == WA_INACTIVE) SaveFocus(dialog, state);
        else RestoreFocus(dialog);
        return 0;
    case WM_SETFOCUS: RestoreFocus(dialog); return 0;
    case WM_SHOWWINDOW:
        if (wParam == FALSE) SaveFocus(dialog, state);
        return DefWindowProc(dialog, message, wParam, lParam);
    case WM_ERASEBKGND: return EraseBackground(dialog, wParam);
    case WM_SETFONT: state.font = wParam; return 0;
    case WM_GETFONT: return state.font;
    default: return DefWindowProc(dialog, message, wParam, lParam);
    }
}

// Messages whose answer is the dialog procedure's own result rather than DWL_MSGRESULT.
bool AnswersDirectly(UINT message) { return message == WM_INITDIALOG || message == WM_CTLCOLOR; }

}  // namespace
}  // namespace glimra

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace glimra;
    DialogState* state = FindDialogState(dialog);
    // The state is attached with WM_NCCREATE and belongs to the window tree from then on. Its
    // `proc` is still null, so messages during creation get the default answers until
    // CreateDialogFromTemplate sets it.
    if (state == nullptr && message == WM_NCCREATE) {
        User().tree().setControlState(dialog, std::make_unique<DialogState>());
        state = FindDialogState(dialog);
    }
    if (state == nullptr) return DefWindowProc(dialog, message, wParam, lParam);

    if (DLGPROC proc = state->proc) {
        // Each message starts with a result of 0; a nested message leaves the outer
        // handler's result as it was.
        LONG outer = GetWindowLong(dialog, DWL_MSGRESULT);
        SetWindowLong(dialog, DWL_MSGRESULT, 0);
        BOOL handled = proc(dialog, message, wParam, lParam);
        LONG result = GetWindowLong(dialog, DWL_MSGRESULT);
        SetWindowLong(dialog, DWL_MSGRESULT, outer);
        // With DWL_MSGRESULT set to 5 and TRUE returned, the sender gets 5; for WM_CTLCOLOR it
        // gets the returned value itself, FALSE still meaning unhandled.
        if (handled != FALSE) return AnswersDirectly(message) ? handled : result;
        // Looked up again because the procedure may have destroyed the window, and the old pointer
        // would then dangle.
        state = FindDialogState(dialog);
        if (state == nullptr) return 0;  // the procedure destroyed its dialog
    }
    return DefaultAnswer(dialog, *state, message, wParam, lParam);
}
