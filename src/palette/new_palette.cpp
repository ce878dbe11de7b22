/*
 * Fills Current with a new set of colours; nothing here reaches the screen. NewPalette first
 * shapes the shared wave table, then draws a step and a phase for each channel and lets
 * ComputeEntry sample the wave for each entry. ComputeEntry moves WavePos on by one each time, so
 * that ShiftChannel can later continue the same wave.
 */
#include "palette/palette_internal.h"
#include "shell/random.h"

void NewPalette(PaletteAnimator* animator) {
    animator->PaletteDeadline = GetTickCount() + static_cast<DWORD>(animator->PaletteDurationMs);

    int shape = Random() % 5;
    if (shape == 0) {
        MakeTriangleWave();
        AddSpikes(animator);
    } else if (shape == 1) {
        MakeRandomWave();
    } else {
        LoadSineWave();
        AddSpikes(animator);
    }

    // A hand-edited Gradient below 1 reads as 1: the same draws, a step of 2.
    int gradient = animator->Gradient < 1 ? 1 : animator->Gradient;
    for (int channel = 0; channel < ChannelCount; ++channel) {
        animator->WaveStep[channel] = Random() % gradient + 2;
        animator->WavePhase[channel] = Random() % AnimatedEntries;
        animator->WavePos[channel] = 0;
    }
    animator->EnvelopeStep = static_cast<INT16>(Random() % 15 + 5);

    for (int entry = 0; entry < AnimatedEntries; ++entry) ComputeEntryChannels(animator, entry);

    if (animator->RampOn != 0) {
        ApplyBrightnessRamp(animator);
        // A ramp belongs to the entries' places and ComputeEntry applies none, so these colours
        // are rotated as they are instead of being shifted with fresh ones.
        animator->Rotating = 1;
    } else {
        animator->Rotating = 0;
    }
}

void ComputeEntry(PaletteAnimator* animator, int channel, int entry) {
    LONG position = animator->WavePos[channel];
    int index = WaveIndex(position, animator->WaveStep[channel], animator->WavePhase[channel]);
    INT16 sample = WaveTable[index];
    // Samples stay within 16383 either way, and 16383 >> 6 is 255, so the result fits a byte.
    int value = (sample < 0 ? -sample : sample) >> 6;

    if (animator->FadeOn != 0) {
        const float inverse = 1.0f / 32766.0f;
        INT16 sine =
            SineTable[static_cast<std::size_t>(WaveIndex(position, animator->EnvelopeStep, 0))];
        // The sine peaks at 16382, about half of 32766: a value of 255 becomes 127 at most.
        double envelope = (sine < 0 ? -sine : sine) * static_cast<double>(inverse);
        value = static_cast<int>(value * envelope);
    }

    animator->Current[channel][entry] = static_cast<BYTE>(value);
    animator->WavePos[channel] = static_cast<LONG>(static_cast<DWORD>(position) + 1);
}

void ComputeEntryChannels(PaletteAnimator* animator, int entry) {
    for (int channel = 0; channel < ChannelCount; ++channel) ComputeEntry(animator, channel, entry);
}

void ApplyBrightnessRamp(PaletteAnimator* animator) {
    float factor =
        static_cast<float>(static_cast<double>(animator->RampBase) +
                           static_cast<double>(animator->RampSpread) * Random() / 32767.0);
    double running = 1.0;
    for (int entry = 0; entry < AnimatedEntries; ++entry) {
        if (running > 0.001) {
            for (int channel = 0; channel < ChannelCount; ++channel) {
                BYTE& value = animator->Current[channel][entry];
                value = static_cast<BYTE>(static_cast<int>(value * running));
            }
        } else {
            // This entry keeps its full brightness and the ramp starts again. With a factor of 0.9
            // that is first entry 66, as 0.9 to the 66th power is about 0.00095.
            running = 1.0;
        }
        running = running * static_cast<double>(factor);
    }
}
