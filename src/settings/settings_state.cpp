// The settings' module-level state.
//
// Everything here lives for the whole run; the saver window's destruction resets none of
// it. The settings and the strings are filled once in saver mode, and at the setup
// dialog's opening in setup mode. The two buttons are taken at each opening of the dialog.
#include "settings/settings_state.h"

IMAGEPARAMS ImageParams;
INT16 PaletteDuration;
INT16 Effect;
INT16 PWProtected;
INT16 Shifted;

char PWProtectedKey[22];
char IniFileName[13];
char PasswordSection[22];
char PasswordKey[16];
char PasswordMismatchText[255];
char ChangePasswordCaption[30];
char OldPasswordWrongText[255];
char SettingsSection[40];
char HelpNoMemoryText[255];
char HelpFileName[13];

HWND SetPasswordButton;
HWND SetupOkButton;
