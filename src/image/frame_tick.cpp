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

    for (int step = 0; step < StepBudget; ++step) {
        if (RectStackTop == 0) {
            // Complete: a later image waits unseen for its deadline, the first is shown
            // at once; once the deadline has passed the next image starts.
            if (FirstImageDone && !TickPassed(ImageDeadline)) return TRUE;
            BlitCanvas();
            FirstImageDone = TRUE;
            if (!TickPassed(ImageDeadline)) return TRUE;
            StartImage();
            return TRUE;
        }
        // Field by field: each was stored on its own, and so is best read back.
        const PENDINGRECT& top = RectStack[RectStackTop - 1];
        INT16 x1 = top.x1;
        INT16 y1 = top.y1;
        INT16 x2 = top.x2;
        INT16 y2 = top.y2;
        --RectStackTop;
        // Taken and dropped, it still counts as a step.
        if (x2 - x1 <= 1 && y2 - y1 <= 1) continue;
        SplitRect(x1, y1, x2, y2);
    }
    return TRUE;
}
