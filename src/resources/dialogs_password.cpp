// The templates of the password prompt, the incorrect-password notice and the
// change-password dialog, as the resource compiler would have stored them.
#include "resources/dialogs_password.h"

namespace {

constexpr DWORD PasswordDialogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
// ES_PASSWORD shows a mask character instead of the text. Without ES_AUTOHSCROLL a box accepts
// only what fits its width, so narrowing one also shortens the password that can be typed; 80
// units are 20 average character widths.
constexpr DWORD PasswordBox = Child | ES_LEFT | ES_PASSWORD | WS_BORDER | WS_TABSTOP;

// The edit box is the first item with WS_TABSTOP, so the focus lands there when the prompt answers
// WM_INITDIALOG with TRUE. A tab stop placed before it would take the focus instead.
const DIALOGITEM PasswordPromptItems[] = {
    {-1, "STATIC",
     "The screen saver you are using is password protected.  You must type in the screen "
     "saver password to turn off the screen saver.",
     Child | SS_LEFT | WS_GROUP, 31, 3, 140, 40},
    {IDC_PROMPT_LABEL, "STATIC", "Password:", Child | SS_LEFT | WS_GROUP, 31, 45, 40, 14},
    {IDC_PROMPT_PASSWORD, "EDIT", nullptr, PasswordBox, 71, 45, 80, 14},
    {IDOK, "BUTTON", "OK", Child | BS_DEFPUSHBUTTON | WS_TABSTOP, 31, 66, 40, 14},
    {IDCANCEL, "BUTTON", "Cancel", Child | BS_PUSHBUTTON | WS_TABSTOP, 111, 66, 40, 14},
    // No icon is named: the prompt puts one in at initialisation.
    {IDC_PROMPT_ICON, "STATIC", nullptr, Child | SS_ICON, 3, 3, 32, 32},
};

// The icon control may be 0 by 0, because SS_ICON sizes itself to the icon it is given. Escape
// sends IDCANCEL even without a Cancel button, and the notice closes on that as well.
const DIALOGITEM InvalidPasswordItems[] = {
    {IDC_NOTICE_ICON, "STATIC", nullptr, Child | SS_ICON, 3, 3, 0, 0},
    {-1, "STATIC", "Incorrect password;\n\nCheck your screen saver password and try again.",
     Child | SS_LEFT | WS_GROUP, 40, 3, 130, 40},
    {IDOK, "BUTTON", "OK", Child | BS_DEFPUSHBUTTON | WS_TABSTOP, 70, 50, 40, 14},
};

// Each label must stay directly before its edit box: Alt+O, Alt+N and Alt+R belong to the labels,
// which cannot take the focus and pass it to the next control.
const DIALOGITEM ChangePasswordItems[] = {
    {IDC_OLD_LABEL, "STATIC", "&Old Password:", Child | SS_LEFT | WS_GROUP, 4, 3, 80, 14},
    {IDC_OLD_PASSWORD, "EDIT", nullptr, PasswordBox, 84, 3, 80, 14},
    {IDC_NEW_LABEL, "STATIC", "&New Password:", Child | SS_LEFT | WS_GROUP, 4, 21, 80, 14},
    {IDC_NEW_PASSWORD, "EDIT", nullptr, PasswordBox, 84, 21, 80, 14},
    {IDC_RETYPE_LABEL, "STATIC", "&Retype New Password:", Child | SS_LEFT | WS_GROUP, 4, 39, 80,
     14},
    {IDC_RETYPE_PASSWORD, "EDIT", nullptr, PasswordBox, 84, 39, 80, 14},
    {IDOK, "BUTTON", "OK", Child | BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 59, 40, 14},
    {IDC_HELP, "BUTTON", "&Help", Child | BS_PUSHBUTTON | WS_TABSTOP, 64, 59, 40, 14},
    {IDCANCEL, "BUTTON", "Cancel", Child | BS_PUSHBUTTON | WS_TABSTOP, 124, 59, 40, 14},
};

// Takes the array by reference, so the length comes from its type: InvalidPasswordItems gives 3. A
// plain pointer does not compile here, where dividing sizes would yield a wrong count.
template <typename Item, int Count>
constexpr int CountOf(const Item (&)[Count]) {
    return Count;
}

}  // namespace

// clang-format off
const DIALOGRESOURCE PasswordPromptTemplate = {
    IDD_PASSWORD_PROMPT, PasswordDialogStyle, 250, 175, 170, 96, "<name of screensaver>",
    8, "MS Sans Serif", PasswordPromptItems, CountOf(PasswordPromptItems),
};
// clang-format on

// clang-format off
const DIALOGRESOURCE InvalidPasswordTemplate = {
    IDD_INVALID_PASSWORD, PasswordDialogStyle, 8, 16, 174, 79, "<name of screen saver>",
    8, "MS Sans Serif", InvalidPasswordItems, CountOf(InvalidPasswordItems),
};
// clang-format on

// clang-format off
const DIALOGRESOURCE ChangePasswordTemplate = {
    IDD_CHANGE_PASSWORD, PasswordDialogStyle, 8, 16, 174, 79, "Change Password",
    8, "MS Sans Serif", ChangePasswordItems, CountOf(ChangePasswordItems),
};
// clang-format on
