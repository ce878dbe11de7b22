/*
 * Takes and returns device contexts, with the GetDC failure switch cleared only during the taking;
 * the whole saved set of switches is then put back.
 */
#include "user/internal_dc.h"

#include "gdi/gdi.h"
#include "platform.h"

namespace glimra {

HDC AcquireInternalDC(HWND window, bool wholeWindow) {
    FailureSwitches& switches = Platform::current().failures();
    FailureSwitches saved = switches;
    switches.clear(Service::GetDC);
    HDC dc = Platform::current().gdi().getDC(window, wholeWindow);
    switches = saved;
    return dc;
}

void ReleaseInternalDC(HWND window, HDC dc) {
    if (dc != 0) Platform::current().gdi().releaseDC(window, dc);
}

}  // namespace glimra
