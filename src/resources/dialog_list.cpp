// Every dialog template of the module, one line each.
#include "resources/dialog_setup.h"
#include "resources/dialogs_password.h"
#include "resources/module_resources.h"

const DIALOGRESOURCE* const ModuleDialogs[] = {
    &PasswordPromptTemplate,
    &InvalidPasswordTemplate,
    &ChangePasswordTemplate,
    &SetupTemplate,
};
const int ModuleDialogCount = sizeof(ModuleDialogs) / sizeof(ModuleDialogs[0]);
