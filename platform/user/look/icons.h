// Icons: the system icons drawn for this platform and the module's icon resources.
// An HICON names its icon without any table: a system icon is its IDI_ number
// (0x7F00-0x7F04), a module icon is IconModuleBase + the resource's place in the module's
// list, so a handle stays good for the whole run and never needs freeing.
#pragma once

#include "win31/resources.h"
#include "win31/types.h"

namespace glimra::look {

constexpr HICON IconModuleBase = 0x8000;

// The 32x32 image of a system icon (IDI_HAND ... IDI_ASTERISK, IDI_APPLICATION), or null.
const ICONIMAGE* SystemIconImage(WORD id);

// The image DrawIcon draws for an icon: for an icon of `module` its 32x32 image with the
// most colours, else its first; null for a handle that names no icon.
const ICONIMAGE* IconImage(const MODULERESOURCES* module, HICON icon);

}  // namespace glimra::look
