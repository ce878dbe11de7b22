// The module's entry point and resources, as the start-up sees them.
#pragma once

#include <win31.h>

int ModuleMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

extern const MODULERESOURCES ModuleResources;
