// The saver window's procedure: the one-time set-up on the first background erase, five
// frame ticks per timer message, and the teardown when the window goes.
#include "shell/screen_saver_proc.h"

#include "image/canvas.h"
#include "image/generator.h"
#include "settings/settings.h"
#include "shell/default_saver_behaviour.h"

static const UINT FrameTimerId = 0;
static const UINT FramePeriodMs = 1;
static const int FrameTicksPerTimer = 5;
// The hot corner is this many pixels square, at the bottom right of the screen.
static const INT16 HotCornerSize = 30;

WORD CursorInHotCorner() {
    HWND desktop = GetDesktopWindow();
    HDC dc = GetDC(desktop);
    SetCapture(desktop);
    POINT cursor;
    GetCursorPos(&cursor);
    ReleaseCapture();

    WORD inCorner = 0;
    if (cursor.x > static_cast<INT16>(GetDeviceCaps(dc, HORZRES) - (HotCornerSize + 1)) &&
        cursor.y > static_cast<INT16>(GetDeviceCaps(dc, VERTRES) - (HotCornerSize + 1))) {
        inCorner = 1;
    }
    ReleaseDC(desktop, dc);
    return inCorner;
}

static void SetUpSaver(HWND window) {
    if (!SetUpDone) {
        SetUpCanvas(window);
        FillBlack();
        LoadStrings();
        ReadSettings();
        StartImage();  // on failure the frame ticks find no canvas and leave it alone
        SetUpDone = TRUE;
    }
    FrameTimer = SetTimer(window, FrameTimerId, FramePeriodMs, nullptr);
}

LRESULT SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        if (CursorInHotCorner() == 1) return -1;
        break;
    case WM_ERASEBKGND:
        // Never erased by default: the black brush would paint over the image.
        if (FrameTimer == 0) SetUpSaver(window);
        return 0;
    case WM_TIMER:
        for (int i = 0; i < FrameTicksPerTimer; ++i) FrameTick();
        return 0;
    case WM_DESTROY:
        if (FrameTimer != 0) KillTimer(window, FrameTimer);
        if (SetUpDone) TearDownCanvas();
        FrameTimer = 0;
        SetUpDone = FALSE;
        break;
    default: break;
    }
    return DefaultSaverBehaviour(window, message, wParam, lParam);
}
