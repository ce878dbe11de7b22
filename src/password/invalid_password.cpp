// The notice after a wrong password: it holds the activation until it is told to close.
#include "password/password.h"
#include "password/prompt.h"
#include "resources/dialogs_password.h"

// Runs the notice as a dialog procedure: whichever command arrives closes it, and until then it
// refuses to give up the activation. TRUE for WM_NCACTIVATE leaves the message result at 0, which
// Windows takes as a refusal.
BOOL DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        NoticeClosing = FALSE;
        SendDlgItemMessage(dialog, IDC_NOTICE_ICON, STM_SETICON, LoadIcon(0, IDI_HAND()), 0);
        ShowWindow(dialog, SW_SHOWNORMAL);
        SetWindowText(dialog, PromptCaption);
        return TRUE;
    case WM_COMMAND:
        // Set before EndDialog, so that the deactivation which closing brings is no longer
        // refused.
        NoticeClosing = TRUE;
        EndDialog(dialog, 1);
        return TRUE;
    case WM_NCACTIVATE: return wParam == 0 && !NoticeClosing ? TRUE : FALSE;
    case WM_SYSCOMMAND:
        if (wParam == SC_NEXTWINDOW || wParam == SC_PREVWINDOW) return static_cast<BOOL>(dialog);
        if (wParam == SC_TASKLIST || wParam == SC_HOTKEY) return TRUE;
        return FALSE;
    default: return FALSE;
    }
}
