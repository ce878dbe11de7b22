// The password dialogs' module-level state.
#pragma once

#include <win31.h>

// A password has at most 20 characters; buffers hold them and the terminating zero.
constexpr int MaxPasswordLength = 20;
constexpr int PasswordBufferSize = MaxPasswordLength + 1;

// The caption of the prompt, of the notice and of the Help failure message.
extern char PromptCaption[40];

// The incorrect-password notice is open over the prompt.
extern BOOL NoticeOpen;
// The notice has been told to close.
extern BOOL NoticeClosing;

// The change-password dialog's controls, taken at each opening.
extern HWND OldPasswordBox;
extern HWND NewPasswordBox;
extern HWND RetypePasswordBox;
extern HWND ChangePasswordOkButton;
extern HWND OldPasswordLabel;
extern HWND NewPasswordLabel;
extern HWND RetypePasswordLabel;
// The stored form at opening; empty when there is no password yet.
extern char StoredPassword[PasswordBufferSize];
// It stood in enclosing quotes in the file.
extern BOOL StoredPasswordQuoted;
// Non-zero once Help was started; kept for later openings in the same run, so that Help
// is told to quit whenever the dialog closes after it.
extern BOOL HelpOpened;
