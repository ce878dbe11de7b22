// The module's main routine and what it shares for the whole run: the instance, the saver
// window, the help message and the hook that sends it.
#pragma once

#include <win31.h>

#include "settings/settings.h"

constexpr UINT SetupDialogTemplate = 2003;

// The window CreateSaverWindow made; the owner of the password prompt.
extern HWND SaverWindow;

// Registered under the settings section name; 0 when registration failed.
extern UINT HelpMessage;
// The procedure instance installed as message-filter hook, and what the installation
// returned, which the hook hands to DefHookProc when it passes a message on.
extern FARPROC HelpHook;
extern HOOKPROC PreviousHook;

// 1 when the saver window exists, 0 when it does not.
WORD CreateSaverWindow(HINSTANCE instance, HINSTANCE previousInstance);
// 1 when the setup dialog ran, whatever it answered; 0 when it cannot be started.
WORD RunSetupDialog(HINSTANCE instance, BOOL ownedByActiveWindow);
// Where the setup dialog's own window classes would be registered; it needs none.
WORD RegisterSetupClasses(HINSTANCE instance);

// Turns F1 in any dialog box of the module into HelpMessage for the dialog window.
LRESULT HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam);
