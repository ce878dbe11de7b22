// The password dialogs' module-level state.
//
// Everything here lives for the whole run; the saver window's destruction resets none of
// it. The notice flags go back to 0 when the notice closes, the change-password dialog's
// controls and StoredPassword are taken afresh at each of its openings, and HelpOpened
// carries over from one opening to the next.
#include "password/password_state.h"

// The saver's display name, the one the module description gives after "SCRNSAVE : ": a
// locked screen that asks for a password should say who is asking.
char PromptCaption[40] = "KT Glimra";

BOOL NoticeOpen;
BOOL NoticeClosing;

HWND OldPasswordBox;
HWND NewPasswordBox;
HWND RetypePasswordBox;
HWND ChangePasswordOkButton;
HWND OldPasswordLabel;
HWND NewPasswordLabel;
HWND RetypePasswordLabel;
char StoredPassword[PasswordBufferSize];
BOOL StoredPasswordQuoted;
BOOL HelpOpened;
