// A palette animator on a headless display, made and configured the way the image start
// does, for the palette tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "clock_control.h"
#include "palette/palette_animator.h"
#include "random_draws.h"
#include "shell/random.h"
#include "test_platform.h"

namespace glimra::testing {

// A headless display of `colors` whose counter starts at `startTick`.
inline TestPlatformOptions Display(int colors = 256, std::uint32_t startTick = 0) {
    TestPlatformOptions options;
    options.colors = colors;
    options.startTick = startTick;
    return options;
}

class AnimatorFixture : public ::testing::Test {
protected:
    // Call from the test (or a derived fixture's SetUp) before anything else.
    void MakeAnimator(TestPlatformOptions options = {}) {
        platform_ = std::make_unique<TestPlatform>(options);
        dc_ = GetDC(0);
        ASSERT_NE(dc_, 0);
        animator_ = CreateAnimator(dc_);
        ASSERT_NE(animator_, nullptr);
    }

    void TearDown() override { Discard(); }

    // Destroys the animator and the platform, so that a case of a table can start afresh.
    void Discard() {
        if (animator_ != nullptr) DestroyAnimator(animator_);
        if (dc_ != 0) ReleaseDC(0, dc_);
        animator_ = nullptr;
        dc_ = 0;
        platform_.reset();
    }

    // The image start's configuration: setting fields, effect, durations, shape.
    void Configure(INT16 effect, WORD shifted, INT16 gradient = 10, LONG paletteSeconds = 15) {
        animator_->Shifted = shifted;
        ConfigureEffect(animator_, effect, shifted);
        animator_->PaletteDurationMs = paletteSeconds * 1000;
        SetGradient(animator_, gradient);
        SetRampShape(animator_, 0.9f, 0.09f);
    }

    // What ComputeEntry must give for wave position p of channel c, before the ramp.
    int ExpectedEntry(int channel, long long position) const {
        long long index =
            (position * animator_->WaveStep[channel] + animator_->WavePhase[channel]) % WaveSamples;
        if (index < 0) index += WaveSamples;
        int value = std::abs(WaveTable[index]) >> 6;
        if (animator_->FadeOn != 0) {
            long long at = (position * animator_->EnvelopeStep) % WaveSamples;
            if (at < 0) at += WaveSamples;
            double envelope = std::abs(SineTable[static_cast<std::size_t>(at)]) *
                              static_cast<double>(1.0f / 32766.0f);
            value = static_cast<int>(value * envelope);
        }
        return value;
    }

    using Channels = std::array<std::array<BYTE, AnimatedEntries>, ChannelCount>;
    static Channels Copy(const BYTE (&palette)[ChannelCount][AnimatedEntries]) {
        Channels copy{};
        for (int c = 0; c < ChannelCount; ++c)
            for (int e = 0; e < AnimatedEntries; ++e) copy[c][e] = palette[c][e];
        return copy;
    }

    std::unique_ptr<TestPlatform> platform_;
    HDC dc_ = 0;
    PaletteAnimator* animator_ = nullptr;
};

}  // namespace glimra::testing
