// Helpers shared by the animator's own files.
#pragma once

#include <cstddef>

#include "palette/palette_animator.h"

// "Due once the counter is greater than the deadline", read as a signed distance so that
// animation goes on across the 49.7-day wrap of the tick counter.
inline BOOL TickPassed(DWORD counter, DWORD deadline) {
    return static_cast<LONG>(counter - deadline) > 0 ? TRUE : FALSE;
}

// The 235 entries of the logical palette; the record declares room for one, the block
// holds all of them.
inline PALETTEENTRY* AnimatorEntries(PaletteAnimator* animator) {
    return reinterpret_cast<PALETTEENTRY*>(reinterpret_cast<BYTE*>(animator->LogPalette) +
                                           offsetof(LOGPALETTE, palPalEntry));
}

// A table index in 0..2047 for any signed position: the true (never negative) remainder,
// formed in 64 bits so that no product of two 32-bit values overflows.
inline int WaveIndex(LONG position, LONG step, LONG offset) {
    long long value = static_cast<long long>(position) * step + offset;
    long long index = value % WaveSamples;
    if (index < 0) index += WaveSamples;
    return static_cast<int>(index);
}
