// Giving back everything the canvas and the image took, in reverse order.
#include "image/canvas.h"
#include "image/generator.h"
#include "palette/palette_animator.h"
#include "shell/shell_state.h"

BOOL TearDownCanvas() {
    // Black while the animated palette is still selected, so that no stale colour shows.
    FillBlack();
    LocalFree(CanvasHeader);
    CanvasHeader = nullptr;
    PaletteIndexTable = nullptr;
    GlobalUnlock(CanvasMemory);
    GlobalFree(CanvasMemory);
    CanvasMemory = 0;
    CanvasBits = nullptr;
    // The animator may be missing when its creation failed; it needs the DC to put the
    // previous palette back, so it goes before the DC.
    if (Animator != nullptr) DestroyAnimator(Animator);
    Animator = nullptr;
    CanvasReady = FALSE;
    ReleaseDC(SaverWindow, SaverDc);
    SaverDc = 0;
    return TRUE;
}
