// The dialog services that address a dialog's controls by id, and dialog units.
#include "user/dialog/dialog_navigation.h"
#include "user/dialog/dialog_units.h"
#include "win31/controls.h"

using glimra::DialogControls;

// Ids are compared as 16-bit words, so an `id` of -1 finds a control whose stored id is 0xFFFF.
// When several controls share an id, the first in template order answers.
HWND GetDlgItem(HWND dialog, int id) {
    for (HWND c : DialogControls(dialog))
        if (GetWindowWord(c, GWW_ID) == static_cast<WORD>(id)) return c;
    return 0;
}

// The cast brings the sign back: a stored 0xFFFF reads as -1.
int GetDlgCtrlID(HWND control) { return static_cast<INT16>(GetWindowWord(control, GWW_ID)); }

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    if (HWND c = GetDlgItem(dialog, id)) SetWindowText(c, text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int bufferSize) {
    HWND c = GetDlgItem(dialog, id);
    if (c == 0) {
        // A missing control still leaves the caller an empty string.
        if (buffer != nullptr && bufferSize > 0) buffer[0] = '\0';
        return 0;
    }
    return GetWindowText(c, buffer, bufferSize);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND c = GetDlgItem(dialog, id);
    // A missing control answers 0 too, so IsDlgButtonChecked reports it as unchecked.
    return c == 0 ? 0 : SendMessage(c, message, wParam, lParam);
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id)
        SendDlgItemMessage(dialog, id, BM_SETCHECK, id == checkId ? 1 : 0, 0);
}

void MapDialogRect(HWND, RECT* rect) {
    if (rect == nullptr) return;
    // Each edge is converted by itself, rounding toward zero: left 1 and right 2 become 1 and 3, a
    // width of 2, where DialogUnitsToPixels would turn a size of 1 into 1.
    rect->left = static_cast<INT16>(glimra::DialogUnitsToPixelsX(rect->left));
    rect->right = static_cast<INT16>(glimra::DialogUnitsToPixelsX(rect->right));
    rect->top = static_cast<INT16>(glimra::DialogUnitsToPixelsY(rect->top));
    rect->bottom = static_cast<INT16>(glimra::DialogUnitsToPixelsY(rect->bottom));
}

LONG GetDialogBaseUnits() { return MAKELONG(glimra::DialogBaseWidth, glimra::DialogBaseHeight); }
