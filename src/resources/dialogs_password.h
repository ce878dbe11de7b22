// The password dialogs' templates and the ids of their controls.
#pragma once

#include <win31.h>

// Template ids.
constexpr UINT IDD_PASSWORD_PROMPT = 2001;
constexpr UINT IDD_INVALID_PASSWORD = 110;
constexpr UINT IDD_CHANGE_PASSWORD = 2000;

// The password prompt.
constexpr int IDC_PROMPT_LABEL = 103;
constexpr int IDC_PROMPT_PASSWORD = 107;
constexpr int IDC_PROMPT_ICON = 108;

// The incorrect-password notice.
constexpr int IDC_NOTICE_ICON = 108;

// The change-password dialog.
constexpr int IDC_OLD_LABEL = 100;
constexpr int IDC_NEW_LABEL = 101;
constexpr int IDC_RETYPE_LABEL = 102;
constexpr int IDC_OLD_PASSWORD = 104;
constexpr int IDC_NEW_PASSWORD = 105;
constexpr int IDC_RETYPE_PASSWORD = 106;
constexpr int IDC_HELP = 109;

extern const DIALOGRESOURCE PasswordPromptTemplate;
extern const DIALOGRESOURCE InvalidPasswordTemplate;
extern const DIALOGRESOURCE ChangePasswordTemplate;
