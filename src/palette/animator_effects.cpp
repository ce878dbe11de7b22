#include "palette/palette_animator.h"
#include "shell/random.h"

void ConfigureEffect(PaletteAnimator* animator, INT16 effect, WORD shifted) {
    if (effect != -1) CurrentEffect = effect;

    animator->RampOn = 0;
    animator->FadeOn = 0;
    // Drawn for every effect, also for those that then fix it.
    animator->SpikesOn = static_cast<WORD>(Random() % 2);
    switch (CurrentEffect) {
    case 0:  // Ramp
        animator->RampOn = 1;
        break;
    case 1:  // Fade
        animator->FadeOn = 1;
        break;
    case 2:  // Smooth
        animator->SpikesOn = 0;
        break;
    case 3:  // Coarse
        animator->SpikesOn = 1;
        break;
    default:  // Random, and any unknown number
        if (Random() % 6 == 1) animator->RampOn = 1;
        if (animator->RampOn == 0 && Random() % 6 == 1) animator->FadeOn = 1;
        break;
    }

    animator->Shifted = shifted;
    for (int channel = 0; channel < ChannelCount; ++channel) {
        if (shifted != 0) {
            LONG sign = (Random() % 2 != 0) ? -1 : 1;
            LONG size = Random() % 3 + 1;
            animator->ShiftBy[channel] = sign * size;
        } else {
            animator->ShiftBy[channel] = 1;
        }
    }
}

// Stored as given; WaveStep reads a value below 1 as 1 where it is drawn.
void SetGradient(PaletteAnimator* animator, INT16 gradient) { animator->Gradient = gradient; }

void SetRampShape(PaletteAnimator* animator, float base, float spread) {
    animator->RampBase = base;
    animator->RampSpread = spread;
}
