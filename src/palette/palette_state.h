// The palette's module-level state, shared by the one animator there is at a time.
#pragma once

#include <win31.h>

// The wave shape entries are computed from, and the block that holds it; null and 0 while
// absent.
extern INT16* WaveTable;
extern HGLOBAL WaveTableHandle;
// The last effect configured, so that ConfigureEffect can be told -1 to keep it.
extern INT16 CurrentEffect;
// The animator's palette object, and the one that was selected into its DC before it.
extern HPALETTE AnimatedPalette;
extern HPALETTE PreviousPalette;
