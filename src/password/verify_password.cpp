// The question the saver asks before it ends.
#include "password/verify_password.h"

#include "password/prompt.h"
#include "resources/dialogs_password.h"
#include "settings/settings.h"

WORD VerifyPassword(HWND saverWindow) {
    HINSTANCE instance = GetWindowWord(saverWindow, GWW_HINSTANCE);

    // Read afresh, so that protection switched on in setup meanwhile takes effect now.
    if (GetPrivateProfileInt(SettingsSection, PWProtectedKey, 0, IniFileName) == 0) return 1;

    FARPROC prompt = MakeProcInstance(AsFarProc(DLGGETPASSWORD), instance);
    if (prompt == nullptr) return 0;
    int result = DialogBox(instance, MAKEINTRESOURCE(IDD_PASSWORD_PROMPT), saverWindow,
                           FromFarProc<DLGPROC>(prompt));
    FreeProcInstance(prompt);
    // A prompt that could not be shown (-1) keeps the saver running, as Cancel does.
    return result == 1 ? 1 : 0;
}
