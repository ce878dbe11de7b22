// IsDialogMessage: the dialog's keyboard interface. Tab and the arrows move the focus,
// Return and Escape stand for the default button and Cancel, and letters follow the
// controls' & mnemonics, unless the focused control asks for those keys itself.
#include <string>

#include "kernel/ansi_text.h"
#include "user/dialog/dialog_class.h"
#include "user/dialog/dialog_navigation.h"
#include "user/window_text.h"
#include "win31/controls.h"

namespace glimra {
namespace {

// The letter after the first single '&'; "&&" is an ampersand, not a mnemonic.
unsigned char MnemonicOf(const std::string& text) {
    // Stops one short of the end, so a trailing '&' names no letter. In "R&&D &Plan" the pair is
    // stepped over and 'P' is returned.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<unsigned char>(text[i + 1]);
    }
    return 0;
}

enum class Kind { Other, Button, Label };

// A static text and a group box name the control after them; other buttons act.
Kind KindOf(HWND control) {
    LRESULT code = DialogCode(control);
    if ((code & DLGC_STATIC) != 0) return Kind::Label;
    if ((code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) != 0)
        return (StyleOf(control) & 0x0F) == BS_GROUPBOX ? Kind::Label : Kind::Button;
    return Kind::Other;
}

// The search begins after the control that holds the focus and wraps round, so a letter shared by
// several controls reaches the others before the current one. With three controls and the focus on
// index 1, `start` is 2 and the order is 2, 0, 1. When the focus is in none of them it begins at
// 0.
HWND FindMnemonic(HWND dialog, HWND from, unsigned char character) {
    std::vector<HWND> controls = DialogControls(dialog);
    if (controls.empty() || character == 0 || character == ' ') return 0;
    unsigned char wanted = AnsiUpperByte(character);
    std::size_t start = 0;
    HWND current = DialogControlOf(dialog, from);
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == current) start = i + 1;
    for (std::size_t n = 0; n < controls.size(); ++n) {
        HWND c = controls[(start + n) % controls.size()];
        if (!CanTakeFocus(c)) continue;
        Kind kind = KindOf(c);
        if (kind == Kind::Other) continue;
        // SS_NOPREFIX is a static text's style bit, so group boxes, which are labels here too, are
        // kept out of the test.
        if (kind == Kind::Label && (StyleOf(c) & 0x0F) != BS_GROUPBOX &&
            (StyleOf(c) & SS_NOPREFIX) != 0)
            continue;
        unsigned char m = MnemonicOf(TextOf(c));
        if (m != 0 && AnsiUpperByte(m) == wanted) return c;
    }
    return 0;
}

bool FollowMnemonic(HWND dialog, HWND from, unsigned char character) {
    HWND target = FindMnemonic(dialog, from, character);
    if (target == 0) return false;
    if (KindOf(target) == Kind::Label) {
        // A label cannot act itself, so the focus goes to the tab stop after it; if no other is
        // found, the letter still counts as handled.
        HWND next = GetNextDlgTabItem(dialog, target, FALSE);
        if (next != 0 && next != target) DialogSetFocus(dialog, next);
    } else {
        ClickControl(target);
        SyncDefaultButton(dialog, false);
    }
    return true;
}

void SendCommand(HWND dialog, int id, HWND control) {
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(control, BN_CLICKED));
}

// Return: the focused push button, else the default one, else OK.
void PressDefault(HWND dialog, HWND focused) {
    if (focused != 0 && IsPushButtonCode(DialogCode(focused))) {
        SendCommand(dialog, GetDlgCtrlID(focused), focused);
        return;
    }
    // Asked by message rather than read from the state, so the dialog procedure can give its own
    // default id.
    LONG answer = static_cast<LONG>(SendMessage(dialog, DM_GETDEFID, 0, 0));
    int id = HIWORD(static_cast<DWORD>(answer)) == DC_HASDEFID ? LOWORD(static_cast<DWORD>(answer))
                                                               : IDOK;
    HWND button = GetDlgItem(dialog, id);
    // A disabled button swallows the key; a missing one does not, and the command goes out with a
    // handle of 0.
    if (button != 0 && !IsWindowEnabled(button)) return;
    SendCommand(dialog, id, button);
}

void PressCancel(HWND dialog) {
    HWND button = GetDlgItem(dialog, IDCANCEL);
    if (button != 0 && !IsWindowEnabled(button)) return;
    SendCommand(dialog, IDCANCEL, button);
}

bool IsAutoRadio(HWND control) {
    return (DialogCode(control) & DLGC_RADIOBUTTON) != 0 &&
           (StyleOf(control) & 0x0F) == BS_AUTORADIOBUTTON;
}

// True means the key is used up: IsDialogMessage then neither translates nor dispatches it, so no
// WM_CHAR follows. `code` is what the message's window asks for, and a key it wants returns false
// so that it reaches that window.
bool HandleKeyDown(HWND dialog, MSG* msg, LRESULT code) {
    if ((code & DLGC_WANTALLKEYS) != 0) return false;
    HWND focus = GetFocus();
    HWND focused = DialogControlOf(dialog, focus);
    switch (msg->wParam) {
    case VK_TAB: {
        if ((code & DLGC_WANTTAB) != 0) return false;
        bool back = GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
        HWND next = GetNextDlgTabItem(dialog, focused, back ? TRUE : FALSE);
        if (next != 0) DialogSetFocus(dialog, next);
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if ((code & DLGC_WANTARROWS) != 0 || focused == 0) return false;
        bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
        HWND next = GetNextDlgGroupItem(dialog, focused, back ? TRUE : FALSE);
        if (next == 0 || next == focused) return true;
        DialogSetFocus(dialog, next);
        // Moving the focus can run code that destroys the control, hence IsWindow. A radio button
        // that is already checked is not clicked again.
        if (IsWindow(next) && IsAutoRadio(next) && SendMessage(next, BM_GETCHECK, 0, 0) == 0) {
            ClickControl(next);
            SyncDefaultButton(dialog, false);
        }
        return true;
    }
    case VK_RETURN: PressDefault(dialog, focused); return true;
    case VK_ESCAPE:
        // Ctrl+Esc belongs to the system (the Task List), not to the dialog.
        if (GetKeyState(static_cast<int>(VK_CONTROL)) < 0) return false;
        PressCancel(dialog);
        return true;
    default: return false;
    }
}

}  // namespace
}  // namespace glimra

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    using namespace glimra;
    // FALSE leaves the message to the caller; TRUE means it has been dealt with here, dispatching
    // included, so the caller must not dispatch it again.
    if (msg == nullptr || FindDialogState(dialog) == nullptr) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;

    bool handled = false;
    switch (msg->message) {
    case WM_KEYDOWN: handled = HandleKeyDown(dialog, msg, DialogCode(msg->hwnd, msg)); break;
    case WM_CHAR: {
        LRESULT code = DialogCode(msg->hwnd, msg);
        if ((code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) == 0)
            handled = FollowMnemonic(dialog, GetFocus(), static_cast<unsigned char>(msg->wParam));
        break;
    }
    // WM_SYSCHAR skips the dialog code test made for WM_CHAR, so Alt with a letter follows a
    // mnemonic even from a control that wants characters.
    case WM_SYSCHAR:
        handled = FollowMnemonic(dialog, GetFocus(), static_cast<unsigned char>(msg->wParam));
        break;
    default: break;
    }
    if (!handled) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    // The dispatched message may have destroyed the dialog. Otherwise the default button is
    // brought in line with wherever the focus went, a mouse click included.
    if (IsWindow(dialog)) SyncDefaultButton(dialog, false);
    return TRUE;
}
