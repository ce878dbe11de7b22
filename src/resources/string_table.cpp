/*
 * Pairs each string id with its text and counts the pairs at compile time; ModuleResources then
 * carries table and count together. Some texts are messages for the user, while others, such as
 * "control.ini" and "PWProtected", are names and must keep their exact spelling.
 */
#include "resources/string_table.h"

#include "resources/module_resources.h"

const STRINGRESOURCE ModuleStrings[] = {
    {IDS_PWPROTECTED_KEY, "PWProtected"},
    {IDS_INI_FILE_NAME, "control.ini"},
    {IDS_PASSWORD_SECTION, "ScreenSaver"},
    {IDS_PASSWORD_KEY, "Password"},
    {IDS_PASSWORD_MISMATCH,
     "The values for New Password and Retype New Password do not match.\n\nTry again."},
    {IDS_CHANGE_PASSWORD_CAPTION, "Change Password"},
    {IDS_OLD_PASSWORD_WRONG,
     "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then "
     "try again."},
    {IDS_SETTINGS_SECTION, "Screen Saver.Glimra"},
    {IDS_HELP_NO_MEMORY,
     "Not enough memory to start Help.\n\nQuit one or more applications to increase available "
     "memory, and then try again."},
    {IDS_HELP_FILE_NAME, "control.hlp"},
};
const int ModuleStringCount = sizeof(ModuleStrings) / sizeof(ModuleStrings[0]);
