// Device contexts USER takes for itself (the erase during showing, BeginPaint): they
// must not use up a failure that a test set for the module's own GetDC.
#pragma once

#include "win31/types.h"

namespace glimra {

// `wholeWindow`: the frame too, as GetWindowDC gives it.
HDC AcquireInternalDC(HWND window, bool wholeWindow = false);
void ReleaseInternalDC(HWND window, HDC dc);

}  // namespace glimra
