// The palette animator: one logical palette of 235 reserved entries that is recoloured
// with AnimatePalette, so the fractal comes alive without a pixel being redrawn.
#pragma once

#include <array>

#include <win31.h>

#include "palette/palette_state.h"

constexpr int AnimatedEntries = 235;  // entries 0..234; the canvas uses exactly these
constexpr int ChannelCount = 3;       // 0 red, 1 green, 2 blue
constexpr int WaveSamples = 2048;

// Field order is part of the record's layout; keep it.
struct PaletteAnimator {
    LOGPALETTE* LogPalette;
    HGLOBAL RecordHandle;
    HGLOBAL LogPaletteHandle;
    BYTE Current[ChannelCount][AnimatedEntries];
    BYTE BlendFrom[ChannelCount][AnimatedEntries];
    BYTE BlendTo[ChannelCount][AnimatedEntries];
    LONG WavePos[ChannelCount];
    LONG WaveStep[ChannelCount];
    LONG WavePhase[ChannelCount];
    LONG ShiftBy[ChannelCount];
    LONG BlendLevel;
    LONG BlendStep;
    LONG PaletteDurationMs;
    DWORD PaletteDeadline;
    DWORD TickDeadline;
    float RampBase;
    float RampSpread;
    INT16 Gradient;
    INT16 EnvelopeStep;
    WORD Shifted;
    WORD FadeOn;
    WORD RampOn;
    WORD SpikesOn;
    WORD RareEvents;
    WORD PaletteDevice;
    WORD Rotating;
    WORD Blending;
    HDC Dc;
};

// Fixed for the whole run.
extern const std::array<INT16, WaveSamples> SineTable;

// Lifetime. CreateAnimator returns null, with nothing left held, when a memory block or
// the palette cannot be obtained.
PaletteAnimator* CreateAnimator(HDC dc);
BOOL DestroyAnimator(PaletteAnimator* animator);

// Configuration.
void ConfigureEffect(PaletteAnimator* animator, INT16 effect, WORD shifted);
void SetGradient(PaletteAnimator* animator, INT16 gradient);
void SetRampShape(PaletteAnimator* animator, float base, float spread);

// New palettes and their entries.
void NewPalette(PaletteAnimator* animator);
void ComputeEntry(PaletteAnimator* animator, int channel, int entry);
void ComputeEntryChannels(PaletteAnimator* animator, int entry);
void ApplyBrightnessRamp(PaletteAnimator* animator);

// Wave tables.
void MakeTriangleWave();
void LoadSineWave();
void MakeRandomWave();
void AddSpikes(PaletteAnimator* animator);
void SmoothingPass();

// The timed animation.
void PaletteTick(PaletteAnimator* animator, LONG interval);
void PaletteStep(PaletteAnimator* animator);
void RotatePalette(PaletteAnimator* animator);
void ShiftChannels(PaletteAnimator* animator);
void ShiftChannel(PaletteAnimator* animator, int channel);
void RareEvent(PaletteAnimator* animator);
