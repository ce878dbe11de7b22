// The sine table and the four wave shapes, on a wave table of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "palette/palette_animator.h"
#include "random_draws.h"
#include "shell/random.h"

using glimra::testing::CountDraws;
using glimra::testing::ReferenceRandom;

namespace {

// Fixture that lends the wave functions a table to work on. They read and write through the global
// WaveTable pointer, so SetUp points it at samples_ and TearDown clears it before the array goes
// away with the fixture. A test can then inspect samples_ directly after each call.
class WaveTableTest : public ::testing::Test {
protected:
    void SetUp() override { WaveTable = samples_.data(); }
    void TearDown() override { WaveTable = nullptr; }
    std::vector<INT16> Table() const { return {samples_.begin(), samples_.end()}; }
    // Copies from the front and does not check the length, so the table may hold at most
    // WaveSamples values.
    void Load(const std::vector<INT16>& table) {
        std::copy(table.begin(), table.end(), samples_.begin());
    }

    std::array<INT16, WaveSamples> samples_{};
};

TEST(SineTable, HoldsTheListedSamples) {
    struct Case {
        int index;
        INT16 value;
    };
    // The table runs one step ahead of its index: sample 511 is already the peak, a quarter of
    // 2048 steps, and sample 2047 closes the period at 0.
    for (Case c : {Case{0, 50}, Case{511, 16382}, Case{1023, 0}, Case{1024, -50},
                   Case{1535, -16382}, Case{2047, 0}, Case{1967, -3980}})
        EXPECT_EQ(SineTable[static_cast<std::size_t>(c.index)], c.value) << "sample " << c.index;
}

TEST(SineTable, FollowsTheRoundedSineExceptAtSample1967) {
    for (int i = 0; i < WaveSamples; ++i) {
        // The i + 1 gives that one-step lead. For i = 0 it is 16382 * sin(2 * pi / 2048), about
        // 50.3, which rounds to 50.
        long rule = std::lround(16382.0 * std::sin(2.0 * std::numbers::pi * (i + 1) / 2048.0));
        if (i == 1967) {
            EXPECT_EQ(rule, -3981);
            EXPECT_EQ(SineTable[1967], -3980);
        } else {
            EXPECT_EQ(SineTable[static_cast<std::size_t>(i)], rule) << "sample " << i;
        }
    }
}

TEST_F(WaveTableTest, LoadSineWaveCopiesTheSineTable) {
    LoadSineWave();
    EXPECT_TRUE(std::equal(samples_.begin(), samples_.end(), SineTable.begin()));
}

TEST_F(WaveTableTest, TriangleRisesFallsAndEndsOpen) {
    // A filler that is not zero shows that sample 0 is really written and not just left at its
    // initial 0.
    std::fill(samples_.begin(), samples_.end(), INT16{777});
    MakeTriangleWave();
    EXPECT_EQ(samples_[0], 0);
    EXPECT_EQ(samples_[1], 31);
    EXPECT_EQ(samples_[2], 62);
    // The rise is cut at the limit: sample 528 is 528 * 31 = 16368, and another full step would
    // give 16399.
    EXPECT_EQ(samples_[529], 16383);
    EXPECT_EQ(samples_[1586], -16383);
    // From the trough the wave climbs again but runs out of samples below zero, so the last sample
    // does not meet sample 0.
    EXPECT_EQ(samples_[2047], -2092);
    EXPECT_EQ(*std::max_element(samples_.begin(), samples_.end()), 16383);
    EXPECT_EQ(*std::min_element(samples_.begin(), samples_.end()), -16383);
    // Between the turning points it moves by 31 per sample.
    for (int i = 1; i < WaveSamples; ++i) {
        // Each pass compares a sample with the one before it, so a turning point touches two
        // values of i, the steps into it and out of it. The step into 529 is 15, from 16368 to
        // 16383.
        if (i == 529 || i == 530 || i == 1586 || i == 1587) continue;
        EXPECT_EQ(std::abs(samples_[i] - samples_[i - 1]), 31) << "sample " << i;
    }
    EXPECT_EQ(CountDraws(7, [] { MakeTriangleWave(); }), 0);
}

TEST_F(WaveTableTest, SmoothingPassWorksInPlaceIn32BitsAndKeepsTheEnds) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, INT16>> before;
        std::vector<std::pair<int, INT16>> after;
    };
    const std::vector<Case> cases = {
        // The replaced sample feeds the next one: 9 -> 3 -> 1 -> 0.
        {"in place", {{1, 9}}, {{1, 3}, {2, 1}, {3, 0}}},
        // -4 / 3 truncates toward zero.
        {"toward zero", {{5, -4}}, {{4, -1}, {5, -1}, {6, 0}}},
        // 3 x 30000 overflows 16 bits.
        {"32-bit sum",
         {{9, 30000}, {10, 30000}, {11, 30000}, {12, 30000}},
         {{8, 10000}, {9, 23333}, {10, 27777}, {11, 29259}, {12, 19753}}},
        {"ends stay",
         {{0, 30000}, {2047, -30000}},
         {{0, 30000}, {1, 10000}, {2046, -10000}, {2047, -30000}}},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, since the expected values assume zeros around the
        // listed samples.
        samples_.fill(0);
        for (auto [index, value] : c.before) samples_[static_cast<std::size_t>(index)] = value;
        SmoothingPass();
        for (auto [index, value] : c.after)
            EXPECT_EQ(samples_[static_cast<std::size_t>(index)], value)
                << c.what << ", sample " << index;
    }
}

// 35 runs of a drawn value, 34 of 60 samples and the last of 8; sample 0 takes the last
// run's value; 110 passes follow.
TEST_F(WaveTableTest, RandomWaveIsThirtyFiveSmoothedRuns) {
    for (DWORD seed : {1u, 12345u, 0xBEEFu}) {
        ReferenceRandom reference(seed);
        std::vector<INT16> expected(WaveSamples);
        INT16 last = 0;
        for (int run = 0; run < 35; ++run) {
            // The sign is drawn before the size. Swapping the two would use the same number of
            // draws but give other values.
            int sign = reference.next() % 2 != 0 ? -1 : 1;
            last = static_cast<INT16>(sign * (reference.next() % 16383));
            for (int i = run * 60; i < std::min(run * 60 + 60, WaveSamples); ++i)
                expected[static_cast<std::size_t>(i)] = last;
        }
        // Must come before the passes: they leave both ends unchanged but spread sample 0 into its
        // neighbours.
        expected[0] = expected[2047];
        Load(expected);
        for (int pass = 0; pass < 110; ++pass) SmoothingPass();
        expected = Table();

        // The table still holds the expected result from the passes above, so it is cleared to
        // make the comparison depend on MakeRandomWave.
        samples_.fill(0);
        EXPECT_EQ(CountDraws(seed, [] { MakeRandomWave(); }), 70);
        EXPECT_EQ(Table(), expected) << "seed " << seed;
        EXPECT_EQ(samples_[0], last);
        EXPECT_EQ(samples_[2047], last);
    }
}

TEST_F(WaveTableTest, SpikesNeedSpikesOn) {
    PaletteAnimator animator{};
    // A triangle also reveals a stray smoothing pass, which would flatten its corners: sample 528
    // would become (16337 + 16368 + 16383) / 3 = 16362 instead of 16368.
    MakeTriangleWave();
    std::vector<INT16> triangle = Table();
    EXPECT_EQ(CountDraws(99, [&] { AddSpikes(&animator); }), 0);
    EXPECT_EQ(Table(), triangle);
}

// Plateaus of three samples at positions 4..2043 with heights 0..16382, then the passes.
TEST_F(WaveTableTest, SpikesFollowTheirDrawsAndStayInside) {
    // Seeds whose first spike lands at either end of the range, and an ordinary one.
    std::vector<DWORD> seeds = {4242};
    for (int wanted : {0, 2039}) {
        for (DWORD seed = 1;; ++seed) {
            ReferenceRandom probe(seed);
            // The first two draws set the spike count and the pass count, so the third is the
            // first spike's position.
            probe.next();
            probe.next();
            if (probe.next() % 2040 == wanted) {
                seeds.push_back(seed);
                break;
            }
        }
    }
    PaletteAnimator animator{};
    animator.SpikesOn = 1;
    for (DWORD seed : seeds) {
        ReferenceRandom reference(seed);
        // Gives 32 to 116 spikes and, from the next draw, 48 to 95 passes.
        int count = reference.next() % 85 + 32;
        int passes = reference.next() % 48 + 48;
        samples_.fill(0);
        for (int spike = 0; spike < count; ++spike) {
            int p = reference.next() % 2040 + 4;
            INT16 v = static_cast<INT16>(reference.next() % 16383);
            // Spikes may overlap, and a later one overwrites an earlier one, so they have to be
            // placed in drawing order.
            samples_[static_cast<std::size_t>(p - 1)] = v;
            samples_[static_cast<std::size_t>(p)] = v;
            samples_[static_cast<std::size_t>(p + 1)] = v;
        }
        for (int pass = 0; pass < passes; ++pass) SmoothingPass();
        std::vector<INT16> expected = Table();

        samples_.fill(0);
        EXPECT_EQ(CountDraws(seed, [&] { AddSpikes(&animator); }), 2 + 2 * count);
        EXPECT_EQ(Table(), expected) << "seed " << seed;
        // The plateaus reach samples 3 to 2044 at most and the passes never change the ends, so
        // both stay 0.
        EXPECT_EQ(samples_[0], 0);
        EXPECT_EQ(samples_[2047], 0);
        // An average of three values lies between the smallest and the largest of them, so
        // smoothing cannot leave the range of the drawn heights.
        EXPECT_GE(*std::min_element(samples_.begin(), samples_.end()), 0);
        EXPECT_LE(*std::max_element(samples_.begin(), samples_.end()), 16382);
        EXPECT_GT(*std::max_element(samples_.begin(), samples_.end()), 0);
    }
}

}  // namespace
