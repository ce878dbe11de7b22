// Taking the saver window's device context and size, and the black screen.
#include "image/canvas.h"
#include "settings/settings.h"
#include "shell/random.h"
#include "shell/shell_state.h"

void SetUpCanvas(HWND window) {
    SeedRandom(LOWORD(GetTickCount()));
    SaverWindow = window;
    SaverDc = GetDC(window);
    RECT client;
    GetClientRect(window, &client);
    ImageParams.CanvasWidth = client.right;
    ImageParams.CanvasHeight = client.bottom;
}

BOOL FillBlack() {
    PatBlt(SaverDc, 0, 0, ImageParams.CanvasWidth, ImageParams.CanvasHeight, BLACKNESS);
    return TRUE;
}
