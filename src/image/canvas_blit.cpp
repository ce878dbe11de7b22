// Copying the canvas to the screen through the palette selected into the saver's DC.
#include "image/canvas.h"
#include "settings/settings.h"

void BlitCanvas() {
    SetDIBitsToDevice(SaverDc, 0, 0, ImageParams.CanvasWidth, ImageParams.CanvasHeight, 0, 0, 0,
                      static_cast<UINT>(ImageParams.CanvasHeight), CanvasBits, CanvasHeader,
                      DIB_PAL_COLORS);
}
