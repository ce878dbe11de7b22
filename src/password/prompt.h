// The password prompt over the running saver, and the notice it shows after a wrong
// password.
#pragma once

#include <win31.h>

// Template 2001: ends with 1 after the right password, 0 after a wrong one or Cancel.
BOOL DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Template 110, owned by the prompt: any command closes it.
BOOL DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
