// Device contexts USER takes for itself (the erase during showing, BeginPaint): they
// must not use up a failure that a test set for the module's own GetDC.
#pragma once

#include "win31/types.h"

namespace glimra {

HDC AcquireInternalDC(HWND window);
void ReleaseInternalDC(HWND window, HDC dc);

}  // namespace glimra
