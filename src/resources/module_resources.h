// The pieces of the module's resources, gathered by module_definition.cpp.
#pragma once

#include <win31.h>

extern const STRINGRESOURCE ModuleStrings[];
extern const int ModuleStringCount;
extern const MODULEDEFINITION ModuleDefinition;
extern const ICONRESOURCE* const ModuleIcons[];
extern const int ModuleIconCount;

// The dialog templates, listed in dialog_list.cpp.
extern const DIALOGRESOURCE* const ModuleDialogs[];
extern const int ModuleDialogCount;
