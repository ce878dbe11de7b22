// GetSystemMetrics: the screen is the backend's; the rest are those of Windows 3.1 on a
// VGA display.
#include "display/backend.h"
#include "platform.h"
#include "win31/user.h"

int GetSystemMetrics(int index) {
    // The backend is asked at each call and nothing is cached, so the screen metrics follow the
    // current platform.
    const glimra::Backend& backend = glimra::Platform::current().backend();
    switch (index) {
    case SM_CXSCREEN: return backend.screenWidth();
    case SM_CYSCREEN: return backend.screenHeight();
    case SM_CXFULLSCREEN: return backend.screenWidth();
    // What remains below a caption: a screen 480 high gives 460. The 20 is the value of
    // SM_CYCAPTION, so the two have to change together.
    case SM_CYFULLSCREEN: return backend.screenHeight() - 20;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    // Bars, arrows and thumbs share one size, which makes the arrows and thumbs square.
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CYMENU: return 18;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 4;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMIN: return 100;
    case SM_CYMIN: return 27;
    case SM_MOUSEPRESENT: return 1;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_PENWINDOWS: return 0;  // no pen extension
    // An index not listed gives 0, which the caller cannot tell from a metric that is 0.
    default: return 0;
    }
}
