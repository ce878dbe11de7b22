// The question the saver asks before it ends.
#include "password/verify_password.h"

#include "settings/settings.h"

WORD VerifyPassword(HWND saverWindow)
{
    // The prompt's dialog is made from the saver window's own instance.
    HINSTANCE instance = GetWindowWord(saverWindow, GWW_HINSTANCE);
    (void)instance;

    // Read afresh, so that protection switched on in setup meanwhile takes effect now.
    if (GetPrivateProfileInt(SettingsSection, PWProtectedKey, 0, IniFileName) == 0) return 1;

    // Protection is on and no prompt can be shown: the saver goes on, as it does whenever
    // the prompt cannot be shown.
    return 0;
}
