// The change-password dialog, run by the setup dialog's "Set Password..." button: sets a
// first password, or changes or removes the stored one after checking it.
#pragma once

#include <win31.h>

#include "resources/dialogs_password.h"

// Template 2000 (IDD_CHANGE_PASSWORD): ends with 1 when a new password was stored, 0 when
// cancelled. Answers the help message that the F1 hook posts.
BOOL DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
