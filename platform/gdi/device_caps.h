// What GetDeviceCaps answers for the display in each colour mode.
#pragma once

#include "gdi/colour.h"

namespace glimra {

// The screen is `width` x `height` pixels at 96 dots per inch. An index the display
// does not know gives 0.
int DeviceCapability(ColourMode mode, int width, int height, int index);

}  // namespace glimra
