// The topmost black window that covers the screen in saver mode.
#include "shell/screen_saver_proc.h"
#include "shell/shell.h"

static const char SaverClassName[] = "WindowsScreenSaverClass";

WORD CreateSaverWindow(HINSTANCE instance, HINSTANCE previousInstance) {
    if (previousInstance != 0) return 0;  // only one saver runs at a time

    WNDCLASS windowClass;
    windowClass.style = CS_SAVEBITS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = SCREENSAVERPROC;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = 0;
    windowClass.hCursor = 0;  // the saver shows no cursor of its own
    windowClass.hbrBackground = GetStockObject(BLACK_BRUSH);
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = SaverClassName;
    if (RegisterClass(&windowClass) == 0) return 0;

    SaverWindow = CreateWindowEx(WS_EX_TOPMOST, SaverClassName, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0,
                                 instance, nullptr);
    return SaverWindow != 0 ? 1 : 0;
}
