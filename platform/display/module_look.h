// What a backend is handed of the module once it is loaded.
#pragma once

#include "display/backend.h"
#include "win31/resources.h"

namespace glimra {

// The saver's name (the module description after "SCRNSAVE : ") and its window icon.
ModuleLook LookOfModule(const MODULERESOURCES& resources);

}  // namespace glimra
