// The palette's module-level state.
//
// When the saver window is destroyed, DestroyAnimator releases the wave table and both
// palettes and clears them. CurrentEffect lives for the whole run.
#include "palette/palette_state.h"

INT16* WaveTable = nullptr;
HGLOBAL WaveTableHandle = 0;
INT16 CurrentEffect = 4;
HPALETTE AnimatedPalette = 0;
HPALETTE PreviousPalette = 0;
