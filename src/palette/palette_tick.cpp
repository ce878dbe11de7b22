#include <cstring>

#include "palette/palette_internal.h"
#include "shell/random.h"

void PaletteTick(PaletteAnimator* animator, LONG interval) {
    if (!TickPassed(GetTickCount(), animator->TickDeadline)) return;
    PaletteStep(animator);
    if (animator->RareEvents != 0) RareEvent(animator);
    // Spaced from the end of this step, not its beginning.
    animator->TickDeadline = GetTickCount() + static_cast<DWORD>(interval);
}

static void StartPaletteChange(PaletteAnimator* animator) {
    std::memcpy(animator->BlendFrom, animator->Current, sizeof animator->Current);
    ConfigureEffect(animator, -1, animator->Shifted);
    NewPalette(animator);
    std::memcpy(animator->BlendTo, animator->Current, sizeof animator->Current);
    animator->Blending = 1;
    animator->BlendLevel = 0;
    animator->BlendStep = Random() % 8 + 8;
}

// The weights add up to 255 and the sum is divided by 256, so every blend is a shade
// darker than a true mix; the palette never quite reaches BlendTo.
static void BlendStepOnce(PaletteAnimator* animator) {
    DWORD level = static_cast<DWORD>(animator->BlendLevel);
    for (int channel = 0; channel < ChannelCount; ++channel) {
        for (int entry = 0; entry < AnimatedEntries; ++entry) {
            DWORD from = animator->BlendFrom[channel][entry];
            DWORD to = animator->BlendTo[channel][entry];
            animator->Current[channel][entry] =
                static_cast<BYTE>((from * (255 - level) + to * level) >> 8);
        }
    }
    animator->BlendLevel += animator->BlendStep;
    if (animator->BlendLevel > 255) animator->Blending = 0;
}

static void ShowCurrent(PaletteAnimator* animator) {
    PALETTEENTRY* entries = AnimatorEntries(animator);
    for (int entry = 0; entry < AnimatedEntries; ++entry) {
        entries[entry].peRed = animator->Current[0][entry];
        entries[entry].peGreen = animator->Current[1][entry];
        entries[entry].peBlue = animator->Current[2][entry];
        entries[entry].peFlags = PC_RESERVED;
    }
    AnimatePalette(AnimatedPalette, 0, AnimatedEntries, entries);
}

void PaletteStep(PaletteAnimator* animator) {
    if (TickPassed(GetTickCount(), animator->PaletteDeadline)) StartPaletteChange(animator);

    if (animator->PaletteDevice == 0) return;
    // Asked once more in every step until it says no; this step still shows its palette.
    animator->PaletteDevice =
        static_cast<WORD>(GetDeviceCaps(animator->Dc, RASTERCAPS) & RC_PALETTE);

    if (animator->Blending != 0) {
        BlendStepOnce(animator);
    } else if (animator->Rotating != 0) {
        RotatePalette(animator);
    } else {
        ShiftChannels(animator);
    }
    ShowCurrent(animator);
}
