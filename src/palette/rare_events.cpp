/*
 * Upsets the steady motion on about two calls in a thousand: one reverses each channel's shift,
 * the other moves each channel's wave to a random position.
 */
#include "palette/palette_animator.h"
#include "shell/random.h"

void RareEvent(PaletteAnimator* animator) {
    int chance = Random() % 1000;
    if (chance == 0) {
        for (int channel = 0; channel < ChannelCount; ++channel)
            animator->ShiftBy[channel] = -animator->ShiftBy[channel];
    } else if (chance == 1) {
        for (int channel = 0; channel < ChannelCount; ++channel)
            animator->WavePos[channel] = Random() % WaveSamples;
    }
}
