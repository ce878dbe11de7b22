/*
 * Shapes the shared WaveTable, which CreateAnimator must have allocated. The three makers
 * overwrite all of it; AddSpikes then works on what is there, and SmoothingPass rounds off the
 * edges. Samples stay within 16383 either way, which ComputeEntry relies on.
 */
#include <algorithm>

#include "palette/palette_animator.h"
#include "shell/random.h"

void MakeTriangleWave() {
    LONG value = 0;
    LONG step = 31;
    for (int i = 0; i < WaveSamples; ++i) {
        WaveTable[i] = static_cast<INT16>(value);
        value += step;
        if (value >= 16383) {
            // Cut at the peak: 529 steps of 31 would reach 16399.
            value = 16383;
            step = -step;
        } else if (value <= -16383) {
            value = -16383;
            step = -step;
        }
    }
}

void LoadSineWave() { std::copy(SineTable.begin(), SineTable.end(), WaveTable); }

void MakeRandomWave() {
    LONG value = 0;
    for (int i = 0; i < WaveSamples; ++i) {
        if (i % 60 == 0) {
            LONG sign = (Random() % 2 != 0) ? -1 : 1;
            LONG size = Random() % 16383;
            value = sign * size;
        }
        WaveTable[i] = static_cast<INT16>(value);
    }
    // SmoothingPass leaves the two end samples alone, so making them equal lets the wave wrap
    // round without a jump.
    WaveTable[0] = WaveTable[WaveSamples - 1];
    for (int pass = 0; pass < 110; ++pass) SmoothingPass();
}

void AddSpikes(PaletteAnimator* animator) {
    if (animator->SpikesOn == 0) return;
    int count = Random() % 85 + 32;
    int passes = Random() % 48 + 48;
    for (int spike = 0; spike < count; ++spike) {
        // Gives 4..2043, so the three samples written stay clear of both ends of the table.
        int position = Random() % 2040 + 4;
        INT16 value = static_cast<INT16>(Random() % 16383);
        WaveTable[position + 1] = value;
        WaveTable[position] = value;
        WaveTable[position - 1] = value;
    }
    for (int pass = 0; pass < passes; ++pass) SmoothingPass();
}

// In place: each sample averages the one just replaced, itself and the next.
void SmoothingPass() {
    for (int i = 1; i < WaveSamples - 1; ++i) {
        LONG sum = static_cast<LONG>(WaveTable[i - 1]) + WaveTable[i] + WaveTable[i + 1];
        WaveTable[i] = static_cast<INT16>(sum / 3);
    }
}
