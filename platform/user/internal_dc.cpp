#include "user/internal_dc.h"

#include "gdi/gdi.h"
#include "user/user_system.h"

namespace glimra {

// GDI's own getDC leaves the module's failure switch alone: GetDC is the one that counts it.
HDC AcquireInternalDC(HWND window, bool wholeWindow) {
    return User().gdi().getDC(window, wholeWindow);
}

void ReleaseInternalDC(HWND window, HDC dc) {
    if (dc != 0) User().gdi().releaseDC(window, dc);
}

}  // namespace glimra
