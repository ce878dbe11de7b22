// The settings' module-level state: the user's settings, the module's string buffers and
// what the setup dialog keeps while it is open.
#pragma once

#include <win31.h>

// The image parameter block: the image code reads the canvas size and its four settings
// through this one record, in this order.
struct IMAGEPARAMS {
    INT16 CanvasWidth;
    INT16 CanvasHeight;
    INT16 Roughness;
    INT16 Speed;
    INT16 Gradient;
    INT16 ImageDuration;
};

// The eight settings, in the order they are read and written, are not one record here:
// Roughness, Speed, Gradient and ImageDuration live only in ImageParams, where the image
// code reads them, and the other four are module-level values of their own. Keeping a
// second copy of the four would let the two drift apart; SettingsTable reaches each one
// where it lives.
extern IMAGEPARAMS ImageParams;
extern INT16 PaletteDuration;
extern INT16 Effect;
extern INT16 PWProtected;
extern INT16 Shifted;

// Filled from the string table by LoadStrings; sizes include the terminating zero.
extern char PWProtectedKey[22];
extern char IniFileName[13];
extern char PasswordSection[22];
extern char PasswordKey[16];
extern char PasswordMismatchText[255];
extern char ChangePasswordCaption[30];
extern char OldPasswordWrongText[255];
extern char SettingsSection[40];
extern char HelpNoMemoryText[255];
extern char HelpFileName[13];

// The setup dialog's, from its opening to its closing: the button that protection enables,
// and OK, which gets the focus back after the change-password dialog.
extern HWND SetPasswordButton;
extern HWND SetupOkButton;
