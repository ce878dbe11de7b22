// The change-password dialog. The new password is written the moment it is accepted,
// whatever the setup dialog does afterwards.
#include "password/change_password.h"

#include "password/password.h"
#include "settings/settings.h"
#include "shell/shell_state.h"

static const DWORD HelpContextPassword = 9000;

// An empty StoredPassword stands for no password.
static BOOL HavePassword() { return StoredPassword[0] != 0; }

static BOOL BoxHasText(HWND box) {
    char text[PasswordBufferSize];
    ReadPasswordBox(box, text);
    BOOL hasText = text[0] != 0;
    ForgetPassword(text);
    return hasText;
}

static void EnableNewPasswordBoxes(BOOL enable) {
    EnableWindow(NewPasswordBox, enable);
    EnableWindow(RetypePasswordBox, enable);
    EnableWindow(NewPasswordLabel, enable);
    EnableWindow(RetypePasswordLabel, enable);
}

static void InitChangePassword(HWND dialog) {
    OldPasswordBox = GetDlgItem(dialog, IDC_OLD_PASSWORD);
    NewPasswordBox = GetDlgItem(dialog, IDC_NEW_PASSWORD);
    RetypePasswordBox = GetDlgItem(dialog, IDC_RETYPE_PASSWORD);
    ChangePasswordOkButton = GetDlgItem(dialog, IDOK);
    OldPasswordLabel = GetDlgItem(dialog, IDC_OLD_LABEL);
    NewPasswordLabel = GetDlgItem(dialog, IDC_NEW_LABEL);
    RetypePasswordLabel = GetDlgItem(dialog, IDC_RETYPE_LABEL);

    PostMessage(OldPasswordBox, EM_LIMITTEXT, MaxPasswordLength, 0);
    PostMessage(NewPasswordBox, EM_LIMITTEXT, MaxPasswordLength, 0);
    PostMessage(RetypePasswordBox, EM_LIMITTEXT, MaxPasswordLength, 0);

    StoredPasswordQuoted = ReadStoredPassword(StoredPassword);
    if (HavePassword()) {
        // Nothing new is taken before the old password has been typed.
        EnableNewPasswordBoxes(FALSE);
        SetFocus(OldPasswordBox);
    } else {
        EnableWindow(OldPasswordBox, FALSE);
        EnableWindow(OldPasswordLabel, FALSE);
        SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
        EnableWindow(ChangePasswordOkButton, FALSE);
        SetFocus(NewPasswordBox);
    }
}

// Runs for each notice from the box, not just for changes of its text. Any text opens the new
// boxes; whether it is the right password is checked in OnOk.
static void OnOldPasswordNotice() { EnableNewPasswordBoxes(BoxHasText(OldPasswordBox)); }

static void OnNewPasswordNotice(HWND dialog) {
    BOOL hasText = BoxHasText(NewPasswordBox);
    if (HavePassword()) {
        // Left on for an empty box as well, since a stored password can also be removed.
        EnableWindow(ChangePasswordOkButton, TRUE);
        return;
    }
    // A first password: Return cancels until there is something to store.
    SendMessage(dialog, DM_SETDEFID, hasText ? IDOK : IDCANCEL, 0);
    EnableWindow(ChangePasswordOkButton, hasText);
}

static void QuitHelpIfOpened(HWND dialog) {
    if (HelpOpened) WinHelp(dialog, HelpFileName, HELP_QUIT, 0);
}

static void OnHelp(HWND dialog) {
    HelpOpened = WinHelp(dialog, HelpFileName, HELP_CONTEXT, HelpContextPassword);
    if (!HelpOpened) MessageBox(dialog, HelpNoMemoryText, PromptCaption, MB_OK);
}

// TRUE when the new password was stored and the dialog ends. What was typed is wiped
// before a message says it was wrong, so that no copy waits behind the message.
static BOOL OnOk(HWND dialog) {
    char oldText[PasswordBufferSize];
    char newText[PasswordBufferSize];
    char retypeText[PasswordBufferSize];
    ReadPasswordBox(OldPasswordBox, oldText);
    EncodePassword(oldText);
    ReadPasswordBox(NewPasswordBox, newText);
    ReadPasswordBox(RetypePasswordBox, retypeText);
    BOOL oldRight =
        !HavePassword() || PasswordMatches(oldText, StoredPassword, StoredPasswordQuoted);
    BOOL newAgreed = lstrcmpi(newText, retypeText) == 0;
    ForgetPassword(oldText);
    ForgetPassword(retypeText);

    BOOL stored = FALSE;
    if (!oldRight) {
        ForgetPassword(newText);
        SetWindowText(NewPasswordBox, "");
        SetWindowText(RetypePasswordBox, "");
        SetWindowText(OldPasswordBox, "");
        MessageBox(dialog, OldPasswordWrongText, ChangePasswordCaption, MB_OK | MB_ICONHAND);
        SetFocus(OldPasswordBox);
    } else if (!newAgreed) {
        ForgetPassword(newText);
        SetWindowText(NewPasswordBox, "");
        SetWindowText(RetypePasswordBox, "");
        MessageBox(dialog, PasswordMismatchText, ChangePasswordCaption, MB_OK | MB_ICONHAND);
        SetFocus(NewPasswordBox);
    } else {
        EndDialog(dialog, 1);
        EncodePassword(newText);
        WriteStoredPassword(newText);
        QuitHelpIfOpened(dialog);
        stored = TRUE;
    }
    ForgetPassword(newText);
    return stored;
}

BOOL DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    // HelpMessage is a variable and cannot be a case label; while it is 0, a message numbered 0
    // must not be taken for it.
    if (HelpMessage != 0 && message == HelpMessage) {
        OnHelp(dialog);
        return FALSE;
    }
    switch (message) {
    case WM_INITDIALOG: InitChangePassword(dialog); return FALSE;  // the focus is set already
    case WM_COMMAND:
        switch (wParam) {
        case IDOK: return OnOk(dialog);
        case IDCANCEL:
            EndDialog(dialog, 0);
            QuitHelpIfOpened(dialog);
            return FALSE;
        case IDC_HELP: OnHelp(dialog); return FALSE;
        case IDC_OLD_PASSWORD: OnOldPasswordNotice(); return FALSE;
        case IDC_NEW_PASSWORD: OnNewPasswordNotice(dialog); return FALSE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}
