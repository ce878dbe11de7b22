// The password prompt: modal over the saver window, centred on the screen, and holding on
// to the activation until it closes.
#include "password/prompt.h"
#include "password/password.h"
#include "resources/dialogs_password.h"
#include "settings/settings.h"
#include "shell/shell_state.h"

static void CentreOnScreen(HWND dialog) {
    RECT rect;
    GetWindowRect(dialog, &rect);
    // Halved as signed 16-bit values, truncating toward zero.
    INT16 halfWidth = static_cast<INT16>(static_cast<INT16>(rect.left - rect.right) / 2);
    INT16 halfHeight = static_cast<INT16>(static_cast<INT16>(rect.top - rect.bottom) / 2);
    int x = GetSystemMetrics(SM_CXSCREEN) / 2 + halfWidth;
    int y = GetSystemMetrics(SM_CYSCREEN) / 2 + halfHeight;
    MoveWindow(dialog, x, y, rect.right - rect.left, rect.bottom - rect.top, FALSE);
}

static void InitPrompt(HWND dialog) {
    SendDlgItemMessage(dialog, IDC_PROMPT_ICON, STM_SETICON, LoadIcon(0, IDI_EXCLAMATION()), 0);
    SetWindowText(dialog, PromptCaption);
    CentreOnScreen(dialog);
    PostMessage(GetDlgItem(dialog, IDC_PROMPT_PASSWORD), EM_LIMITTEXT, MaxPasswordLength, 0);
    ShowWindow(dialog, SW_SHOWNORMAL);
    EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
}

static BOOL TypedPasswordIsCorrect(HWND dialog) {
    char typed[PasswordBufferSize];
    char stored[PasswordBufferSize];
    HWND box = GetDlgItem(dialog, IDC_PROMPT_PASSWORD);
    ReadPasswordBox(box, typed);
    // Taken: the box keeps no copy, also not under the notice of a wrong one.
    SetWindowText(box, "");
    BOOL storedInQuotes = ReadStoredPassword(stored);
    EncodePassword(typed);
    BOOL correct = PasswordMatches(typed, stored, storedInQuotes);
    ForgetPassword(typed);
    ForgetPassword(stored);
    return correct;
}

// When the notice cannot be made, the wrong password ends the prompt without it, as the
// notice's OK would.
static void ShowInvalidPasswordNotice(HWND dialog) {
    NoticeOpen = TRUE;
    FARPROC notice = MakeProcInstance(AsFarProc(DLGINVALIDPASSWORD), ModuleInstance);
    if (notice != nullptr) {
        DialogBox(ModuleInstance, MAKEINTRESOURCE(IDD_INVALID_PASSWORD), dialog,
                  FromFarProc<DLGPROC>(notice));
        FreeProcInstance(notice);
    }
    NoticeOpen = FALSE;
}

static void EndPromptRefused(HWND dialog) {
    GetSystemMenu(dialog, TRUE);
    EndDialog(dialog, 0);
}

static BOOL OnSysCommand(HWND dialog, WPARAM command) {
    switch (command) {
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
        // Switching away is refused only while the prompt is on top; the notice owns the
        // keyboard while it is open.
        return NoticeOpen ? FALSE : static_cast<BOOL>(dialog);
    case SC_CLOSE:
    case SC_TASKLIST:
    case SC_HOTKEY: return TRUE;
    default: return FALSE;
    }
}

BOOL DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: InitPrompt(dialog); return TRUE;
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
        // Handled, so the deactivation is refused, except in favour of the notice.
        return wParam == 0 && !NoticeOpen ? TRUE : FALSE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            if (TypedPasswordIsCorrect(dialog)) {
                EndDialog(dialog, 1);
                return TRUE;
            }
            ShowInvalidPasswordNotice(dialog);
            EndPromptRefused(dialog);
            return FALSE;
        }
        if (wParam == IDCANCEL) {
            EndPromptRefused(dialog);
            return FALSE;
        }
        return FALSE;
    case WM_SYSCOMMAND: return OnSysCommand(dialog, wParam);
    default: return FALSE;
    }
}
