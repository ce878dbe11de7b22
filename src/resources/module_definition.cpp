// The module definition: what the linker's .def file said of the executable.
#include "module.h"
#include "resources/module_resources.h"

namespace {
const LPCSTR ModuleExports[] = {
    "SCREENSAVERPROC", "SCREENSAVERCONFIGUREDIALOG", "DLGCHANGEPASSWORD",
    "DLGGETPASSWORD",  "DLGINVALIDPASSWORD",         "HELPMESSAGEFILTERHOOKFUNCTION",
};
}  // namespace

const MODULEDEFINITION ModuleDefinition = {
    "GLM",
    "SCRNSAVE : KT Glimra",
    0x030A,
    4000,
    5000,
    ModuleExports,
    sizeof(ModuleExports) / sizeof(ModuleExports[0]),
};

const MODULERESOURCES ModuleResources = {
    &ModuleDefinition, ModuleStrings, ModuleStringCount, ModuleDialogs,
    ModuleDialogCount, ModuleIcons,   ModuleIconCount,
};
