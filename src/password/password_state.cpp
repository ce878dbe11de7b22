// Module-level state of the password dialogs.
#include "password/password.h"

// The saver's display name, the one the module description gives after "SCRNSAVE : ": a
// locked screen that asks for a password should say who is asking.
char PromptCaption[40] = "KT Glimra";

BOOL NoticeOpen;
BOOL NoticeClosing;
