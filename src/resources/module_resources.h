// The pieces of the module's resources, gathered by module_definition.cpp.
#pragma once

#include <win31.h>

extern const STRINGRESOURCE ModuleStrings[];
extern const int ModuleStringCount;
extern const MODULEDEFINITION ModuleDefinition;
