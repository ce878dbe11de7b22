// NewPalette and the entries it computes: wave choice, channel parameters, Fade, the ramp.
#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "animator_fixture.h"

namespace glimra::testing {
namespace {

using NewPaletteTest = AnimatorFixture;

// The draws NewPalette must make for `animator` from `seed`: the shape it picks, the
// channel parameters it draws after the wave, and how many numbers it takes in all.
struct Plan {
    // Runs from 0 to 4. Shape 1 takes 70 draws of its own whatever SpikesOn says; the others draw
    // spikes if SpikesOn is set. With spikes off, 0 is the triangle and 2, 3 and 4 are the sine
    // table.
    int shape;
    // Includes the draw that picks the shape.
    int draws;
    LONG steps[3];
    LONG phases[3];
    int envelopeStep;
};
// Reads SpikesOn, Gradient and RampOn, so it must run after Configure. It draws from its own
// generator and leaves the one NewPalette uses alone.
Plan Predict(const PaletteAnimator& animator, DWORD seed) {
    ReferenceRandom r(seed);
    Plan plan{r.next() % 5, 1, {}, {}, 0};
    int waveDraws = 0;
    if (plan.shape == 1) {
        waveDraws = 70;
    } else if (animator.SpikesOn != 0) {
        // The count lies between 32 and 116. With 40 spikes the wave takes 81 draws after the
        // count, and the whole palette 1 + 1 + 81 + 7 = 90 without a ramp.
        int count = r.next() % 85 + 32;
        waveDraws = 1 + 2 * count;  // passes and the spikes, after the count
        plan.draws += 1;
    }
    // The values are thrown away; the loop just brings the generator to the first channel
    // parameter.
    for (int i = 0; i < waveDraws; ++i) r.next();
    plan.draws += waveDraws;
    // A gradient below 1 counts as 1, which also keeps the remainder below from dividing by zero.
    // Steps then run from 2 to gradient + 1.
    int gradient = animator.Gradient < 1 ? 1 : animator.Gradient;
    for (int c = 0; c < 3; ++c) {
        plan.steps[c] = r.next() % gradient + 2;
        plan.phases[c] = r.next() % 235;
    }
    // The envelope step, 5 to 19, is drawn whether or not Fade is on.
    plan.envelopeStep = r.next() % 15 + 5;
    plan.draws += 3 * 2 + 1;
    // The ramp's draw comes last, so it changes the count but none of the values predicted above.
    if (animator.RampOn != 0) plan.draws += 1;
    return plan;
}

TEST_F(NewPaletteTest, EntriesFollowTheWaveOfTheirChannel) {
    MakeAnimator(Display(256, 5000));
    MakeTriangleWave();
    // Kept for comparison, since NewPalette writes the wave of its own choice into the table.
    std::vector<INT16> triangle(WaveTable, WaveTable + WaveSamples);
    std::set<int> shapes;
    for (INT16 effect : {2, 3, 4}) {
        for (DWORD seed = 1; seed <= 30; ++seed) {
            SeedRandom(seed);
            Configure(effect, 1, 30, 20);
            // Effect 4 may turn on the ramp or Fade. Those seeds are passed over, because the
            // comparisons here are for plain wave entries.
            if (animator_->RampOn != 0 || animator_->FadeOn != 0) continue;
            SCOPED_TRACE(::testing::Message() << "effect " << effect << " seed " << seed);
            // NewPalette gets a seed of its own, apart from the one Configure drew from.
            DWORD drawSeed = seed * 7919;
            Plan plan = Predict(*animator_, drawSeed);
            EXPECT_EQ(CountDraws(drawSeed, [&] { NewPalette(animator_); }), plan.draws);
            shapes.insert(plan.shape);

            EXPECT_EQ(animator_->PaletteDeadline, 5000u + 20000u);
            EXPECT_EQ(animator_->Rotating, 0);
            EXPECT_EQ(animator_->EnvelopeStep, plan.envelopeStep);
            for (int c = 0; c < ChannelCount; ++c) {
                // Entries 0 to 234 used positions 0 to 234, so each channel stands at the position
                // of the next entry to be shifted in.
                EXPECT_EQ(animator_->WavePos[c], 235);
                EXPECT_EQ(animator_->WaveStep[c], plan.steps[c]);
                EXPECT_EQ(animator_->WavePhase[c], plan.phases[c]);
                for (int e = 0; e < AnimatedEntries; ++e)
                    ASSERT_EQ(animator_->Current[c][e], ExpectedEntry(c, e))
                        << "channel " << c << " entry " << e;
            }
            std::vector<INT16> table(WaveTable, WaveTable + WaveSamples);
            if (plan.shape == 1) {
                // Equal ends let this wave close where the index wraps from the last sample to the
                // first.
                EXPECT_EQ(table.front(), table.back());
            } else if (animator_->SpikesOn == 0 && plan.shape == 0) {
                EXPECT_EQ(table, triangle);
            } else if (animator_->SpikesOn == 0) {
                EXPECT_TRUE(std::equal(table.begin(), table.end(), SineTable.begin()));
            }
        }
    }
    // If a shape never came up, its branch above would have checked nothing.
    EXPECT_EQ(shapes, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(NewPaletteTest, GradientBoundsTheWaveStep) {
    MakeAnimator();
    Configure(2, 0);
    auto stepsFor = [&](INT16 gradient, DWORD seed) {
        SetGradient(animator_, gradient);
        int draws = CountDraws(seed, [&] { NewPalette(animator_); });
        // The vector holds the draw count, the three steps and then all palette bytes, so
        // comparing two vectors compares all of these at once.
        std::vector<int> out{draws};
        for (int c = 0; c < ChannelCount; ++c) out.push_back(animator_->WaveStep[c]);
        out.insert(out.end(), &animator_->Current[0][0],
                   &animator_->Current[0][0] + 3 * AnimatedEntries);
        return out;
    };
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (DWORD seed = 1; seed <= 200; ++seed) {
        std::vector<int> one = stepsFor(1, seed);
        EXPECT_EQ(one[1], 2);
        EXPECT_EQ(one[2], 2);
        EXPECT_EQ(one[3], 2);
        // A hand-edited Gradient below 1 makes the same draws and palette as 1.
        EXPECT_EQ(stepsFor(0, seed), one);
        EXPECT_EQ(stepsFor(-5, seed), one);
        // With 30 the steps run from 2 to 31, and 200 seeds with three channels each are expected
        // to reach both ends.
        stepsFor(30, seed);
        for (LONG step : animator_->WaveStep) {
            lowest = std::min(lowest, static_cast<int>(step));
            highest = std::max(highest, static_cast<int>(step));
        }
    }
    EXPECT_EQ(lowest, 2);
    EXPECT_EQ(highest, 31);
}

TEST_F(NewPaletteTest, FadeScalesByTheSineEnvelopeAndStaysAtHalf) {
    MakeAnimator();
    bool sawDarkBand = false;
    for (DWORD seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        Configure(1, 0, 30);
        ASSERT_EQ(animator_->FadeOn, 1);
        NewPalette(animator_);
        for (int c = 0; c < ChannelCount; ++c) {
            for (int e = 0; e < AnimatedEntries; ++e) {
                ASSERT_EQ(animator_->Current[c][e], ExpectedEntry(c, e)) << "seed " << seed;
                // A full 255 under an envelope of one half is 127.5, which is cut to 127.
                ASSERT_LE(animator_->Current[c][e], 127);
                // Where the envelope is below 1/255 the entry is dark whatever its wave.
                int at = e * animator_->EnvelopeStep % WaveSamples;
                // 255 * 128 / 32766 is 0.996 and is cut to 0; a sample of 129 could already give
                // 1.
                if (std::abs(SineTable[static_cast<std::size_t>(at)]) <= 128) {
                    EXPECT_EQ(animator_->Current[c][e], 0);
                    sawDarkBand = true;
                }
            }
        }
    }
    EXPECT_TRUE(sawDarkBand);
}

// Every wave index stays in the table whatever WavePos holds: the true remainder of the
// full product, as if no 32-bit overflow had happened.
TEST_F(NewPaletteTest, HugeWavePositionsIndexInsideTheTable) {
    MakeAnimator();
    struct Case {
        LONG position;
        LONG step;
        LONG phase;
        // The one sample that is set for the case; a lookup anywhere else gives 0.
        int index;
        // WavePos after the call, which goes on from INT_MAX to INT_MIN.
        LONG next;
    };
    // In the second case 100000000 * 31 + 234 = 3100000234 no longer fits 32 bits, and its
    // remainder by 2048 is 2026. In the fifth, -1 * 3 = -3 is brought back into the table as 2045.
    const Case cases[] = {
        {5, 7, 100, 135, 6},
        {100000000, 31, 234, 2026, 100000001},
        {INT_MAX, 2, 0, 2046, INT_MIN},
        {INT_MIN, 2, 0, 0, INT_MIN + 1},
        {-1, 3, 0, 2045, 0},
        {INT_MAX, 31, 234, (2048 - 31 + 234) % 2048, INT_MIN},
    };
    for (const Case& k : cases) {
        std::fill(WaveTable, WaveTable + WaveSamples, INT16{0});
        // 16383 >> 6 is 255, the brightest entry, and the minus sign shows that the absolute value
        // is taken.
        WaveTable[k.index] = -16383;
        animator_->FadeOn = 0;
        animator_->WavePos[1] = k.position;
        animator_->WaveStep[1] = k.step;
        animator_->WavePhase[1] = k.phase;
        ComputeEntry(animator_, 1, 17);
        EXPECT_EQ(animator_->Current[1][17], 255) << "position " << k.position;
        EXPECT_EQ(animator_->WavePos[1], k.next);
    }
    // The envelope index too: (2^31 - 1) x 19 leaves 2048 - 19.
    std::fill(WaveTable, WaveTable + WaveSamples, INT16{-16383});
    // With the whole table at the same height, the result depends on the envelope index alone.
    animator_->FadeOn = 1;
    animator_->EnvelopeStep = 19;
    animator_->WavePos[0] = INT_MAX;
    ComputeEntry(animator_, 0, 3);
    double envelope = std::abs(SineTable[2029]) * static_cast<double>(1.0f / 32766.0f);
    EXPECT_EQ(animator_->Current[0][3], static_cast<int>(255 * envelope));
}

// Each channel starts at one value throughout, so any difference between entries comes from the
// ramp.
class BrightnessRampTest : public AnimatorFixture {
protected:
    void SetUp() override {
        MakeAnimator();
        Fill();
    }
    void Fill() {
        for (int e = 0; e < AnimatedEntries; ++e) {
            animator_->Current[0][e] = 200;
            animator_->Current[1][e] = 100;
            animator_->Current[2][e] = 255;
        }
    }
    void ExpectEntry(int e, int red, int green, int blue) {
        EXPECT_EQ(animator_->Current[0][e], red) << "entry " << e;
        EXPECT_EQ(animator_->Current[1][e], green) << "entry " << e;
        EXPECT_EQ(animator_->Current[2][e], blue) << "entry " << e;
    }
};

// k = 0.9 (as a float, a hair below): 0.9^66 is the first factor at or below 0.001.
TEST_F(BrightnessRampTest, RestartsEvery66EntriesWithK09) {
    SetRampShape(animator_, 0.9f, 0.0f);
    // With a spread of 0 the drawn number cannot change k, yet the draw is still made.
    EXPECT_EQ(CountDraws(3, [&] { ApplyBrightnessRamp(animator_); }), 1);
    for (int start : {0, 66, 132, 198}) {
        ExpectEntry(start, 200, 100, 255);
        // k lies just below 0.9, so 200 * k falls short of 180 and is cut to 179.
        ExpectEntry(start + 1, 179, 89, 229);
        ExpectEntry(start + 2, 161, 80, 206);
    }
    ExpectEntry(65, 0, 0, 0);
    ExpectEntry(131, 0, 0, 0);
    // Entry 234 is 36 past the restart at 198: 0.9^36 is about 0.0225, and 200 times that is 4.5,
    // cut to 4.
    ExpectEntry(234, 4, 2, 5);
}

TEST_F(BrightnessRampTest, NeverRestartsAbove09709) {
    // 0.9709^234 is about 0.001, so with a larger k the factor has not reached the restart limit
    // by the last entry. 0.99^234 is still about 0.095, which leaves 19 of 200.
    SetRampShape(animator_, 0.99f, 0.0f);
    ApplyBrightnessRamp(animator_);
    ExpectEntry(0, 200, 100, 255);
    ExpectEntry(1, 198, 99, 252);
    ExpectEntry(66, 103, 51, 131);
    ExpectEntry(67, 101, 50, 130);
    ExpectEntry(234, 19, 9, 24);
}

TEST_F(BrightnessRampTest, FactorIsDrawnBetweenBaseAndBasePlusSpread) {
    for (DWORD seed : {1u, 77u, 4096u, 31337u}) {
        // The ramp darkens Current in place, so the colours are set again for each seed.
        Fill();
        SetRampShape(animator_, 0.5f, 0.4f);
        ReferenceRandom r(seed);
        // k is rounded to float before it is multiplied in double, because a different rounding
        // could cut a product to another byte. Draws of 0 and 32767 give about 0.5 and 0.9.
        float k = static_cast<float>(0.5 + static_cast<double>(0.4f) * r.next() / 32767.0);
        SeedRandom(seed);
        ApplyBrightnessRamp(animator_);
        ExpectEntry(0, 200, 100, 255);
        ExpectEntry(1, static_cast<int>(200 * static_cast<double>(k)),
                    static_cast<int>(100 * static_cast<double>(k)),
                    static_cast<int>(255 * static_cast<double>(k)));
    }
}

TEST_F(NewPaletteTest, RampEffectDarkensAndRotates) {
    MakeAnimator();
    for (DWORD seed = 1; seed <= 10; ++seed) {
        SeedRandom(seed);
        Configure(0, 1);
        DWORD drawSeed = seed + 1000;
        Plan plan = Predict(*animator_, drawSeed);
        EXPECT_EQ(CountDraws(drawSeed, [&] { NewPalette(animator_); }), plan.draws);
        EXPECT_EQ(animator_->Rotating, 1);
        for (int c = 0; c < ChannelCount; ++c) {
            // The first entry has factor 1 and keeps its wave value. Later ones may equal theirs
            // too, at a restart or where the wave is 0, hence the comparison by at most.
            EXPECT_EQ(animator_->Current[c][0], ExpectedEntry(c, 0));
            for (int e = 1; e < AnimatedEntries; ++e)
                EXPECT_LE(animator_->Current[c][e], ExpectedEntry(c, e));
        }
    }
}

}  // namespace
}  // namespace glimra::testing
