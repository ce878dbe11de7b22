// The module's main routine and its modes: the saver window, the setup dialog and the hook
// that turns F1 into the help message.
#pragma once

#include <win31.h>

#include "shell/shell_state.h"

// 1 when the saver window exists, 0 when it does not.
WORD CreateSaverWindow(HINSTANCE instance, HINSTANCE previousInstance);
// 1 when the setup dialog ran, whatever it answered; 0 when it cannot be started.
WORD RunSetupDialog(HINSTANCE instance, BOOL ownedByActiveWindow);
// Where the setup dialog's own window classes would be registered; it needs none.
WORD RegisterSetupClasses(HINSTANCE instance);

// Turns F1 in any dialog box of the module into HelpMessage for the dialog window.
LRESULT HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam);
