// One frame: the palette moves, the growing first image is shown now and then, and the
// fractal grows by a bounded number of rectangles.
#include "image/canvas.h"
#include "image/generator.h"
#include "palette/palette_animator.h"

BOOL FrameTick() {
    // Without an animator there is no palette to move.
    if (Animator != nullptr) PaletteTick(Animator, PaletteInterval);
    // A canvas without buffers is never drawn nor grown, and no new image is started on
    // it: the screen stays black until the saver ends.
    if (!CanvasReady) return TRUE;

    if (!FirstImageDone && (!BlitDeadlineSet || TickPassed(BlitDeadline))) {
        BlitCanvas();
        BlitDeadline = GetTickCount() + TimedBlitSpacing;
        BlitDeadlineSet = TRUE;
    }

    // Complete: a later image waits unseen for its deadline, the first is shown at once;
    // once the deadline has passed the next image starts.
    if (!GrowImage(StepBudget)) return TRUE;
    if (FirstImageDone && !TickPassed(ImageDeadline)) return TRUE;
    BlitCanvas();
    FirstImageDone = TRUE;
    if (!TickPassed(ImageDeadline)) return TRUE;
    StartImage();
    return TRUE;
}
