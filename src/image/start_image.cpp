// The start of an image: the first one creates the animator and the canvas, every one
// reconfigures the animator and seeds the canvas afresh.
#include <cstring>

#include "image/canvas.h"
#include "image/generator.h"
#include "palette/palette_animator.h"
#include "settings/settings.h"
#include "shell/random.h"

// A Roughness of exactly this draws a roughness of its own for every image.
static const INT16 RandomRoughness = 100;
static const int RandomRoughnessRange = 60;
static const int RandomRoughnessLowest = 20;
static const float RoughnessUnit = 0.05f;
static const float RampBase = 0.9f;
static const float RampSpread = 0.09f;

BOOL StartImage() {
    if (!CanvasReady) {
        Animator = CreateAnimator(SaverDc);
        // No palette could give the picture its colours, so none is made: the screen
        // stays black, and the frame ticks find no canvas to work on.
        if (Animator == nullptr) return 0;
    }

    INT16 roughness = ImageParams.Roughness;
    if (roughness == RandomRoughness) {
        roughness = static_cast<INT16>(Random() % RandomRoughnessRange + RandomRoughnessLowest);
    }
    RoughnessScale =
        static_cast<float>(static_cast<double>(roughness) * static_cast<double>(RoughnessUnit));
    // Formed in 16 bits, as the setting is, then widened.
    PaletteInterval = static_cast<INT16>(101 - ImageParams.Speed);
    ImageDurationMs = 1000L * static_cast<LONG>(ImageParams.ImageDuration);

    Animator->Shifted = static_cast<WORD>(Shifted);
    ConfigureEffect(Animator, Effect, Animator->Shifted);
    Animator->PaletteDurationMs = 1000L * static_cast<LONG>(PaletteDuration);
    SetGradient(Animator, ImageParams.Gradient);
    SetRampShape(Animator, RampBase, RampSpread);

    if (!CanvasReady) {
        NewPalette(Animator);
        if (!AllocateCanvas()) return 0;
    }

    INT16 width = ImageParams.CanvasWidth;
    INT16 height = ImageParams.CanvasHeight;
    RectStackTop = 0;
    PushRect(0, 0, width, height);

    // Row height and above are left alone: from the second image on, row height keeps
    // what the images before left in it.
    for (INT16 y = 0; y < height; ++y) std::memset(PixelAt(0, y), 0, RowStride);
    CanvasReady = TRUE;

    *PixelAt(0, 0) = static_cast<BYTE>(Random() % CornerValues);
    *PixelAt(width, 0) = static_cast<BYTE>(Random() % CornerValues);
    *PixelAt(width, height) = static_cast<BYTE>(Random() % CornerValues);
    *PixelAt(0, height) = static_cast<BYTE>(Random() % CornerValues);

    ImageDeadline = GetTickCount() + static_cast<DWORD>(ImageDurationMs);
    return 1;
}
