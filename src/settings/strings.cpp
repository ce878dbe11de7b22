// The module's text buffers, filled from its string table.
#include "resources/string_table.h"
#include "settings/settings.h"
#include "shell/shell_state.h"

// ModuleInstance must be set before this runs, and this must run before ReadSettings, since
// SettingsTable points at the PWProtectedKey buffer. LoadString cuts a longer string to the size
// given, and sizeof gives that size only while the buffers are declared as arrays.
void LoadStrings() {
    LoadString(ModuleInstance, IDS_PWPROTECTED_KEY, PWProtectedKey, sizeof(PWProtectedKey));
    LoadString(ModuleInstance, IDS_INI_FILE_NAME, IniFileName, sizeof(IniFileName));
    LoadString(ModuleInstance, IDS_PASSWORD_SECTION, PasswordSection, sizeof(PasswordSection));
    LoadString(ModuleInstance, IDS_PASSWORD_KEY, PasswordKey, sizeof(PasswordKey));
    LoadString(ModuleInstance, IDS_PASSWORD_MISMATCH, PasswordMismatchText,
               sizeof(PasswordMismatchText));
    LoadString(ModuleInstance, IDS_CHANGE_PASSWORD_CAPTION, ChangePasswordCaption,
               sizeof(ChangePasswordCaption));
    LoadString(ModuleInstance, IDS_OLD_PASSWORD_WRONG, OldPasswordWrongText,
               sizeof(OldPasswordWrongText));
    LoadString(ModuleInstance, IDS_HELP_FILE_NAME, HelpFileName, sizeof(HelpFileName));
    LoadString(ModuleInstance, IDS_HELP_NO_MEMORY, HelpNoMemoryText, sizeof(HelpNoMemoryText));
    // InstallHelpHook has already loaded this string at start-up; loading it again gives the same
    // text.
    LoadString(ModuleInstance, IDS_SETTINGS_SECTION, SettingsSection, sizeof(SettingsSection));
}
