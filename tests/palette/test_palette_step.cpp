// The timed animation: PaletteTick's timing, palette changes and cross-fades, rotation,
// shifting, rare events, and the stop on a display without a palette.
#include <algorithm>
#include <vector>

#include "animator_fixture.h"

namespace glimra::testing {
namespace {

// A virtual clock drives PaletteTick, PaletteStep and RareEvent, and the record and the palette
// object are checked after the calls. A tick past TickDeadline makes a step; a step past
// PaletteDeadline first starts a new palette, with Current as the start of a cross-fade. A step
// blends, rotates or shifts Current and shows it in AnimatedPalette. Start gives a configured
// animator, and HoldPalette keeps palette changes away so that one kind of step can be seen alone.
// Seeds fix the draws, and tests that go through several cases call Discard between them.
class PaletteStepTest : public AnimatorFixture {
protected:
    // An animator as the first image start leaves it: configured, with its first palette.
    void Start(TestPlatformOptions options = {}, INT16 effect = 2, WORD shifted = 0,
               LONG paletteSeconds = 15) {
        MakeAnimator(options);
        Configure(effect, shifted, 10, paletteSeconds);
        NewPalette(animator_);
        // Creation draws this flag at random; left on, it would add a draw to steps and now and
        // then reverse or move the waves.
        animator_->RareEvents = 0;
    }

    // No palette change before the test asks for one.
    void HoldPalette() { animator_->PaletteDeadline = GetTickCount() + 1000000; }

    // Reads the palette object itself, so a step that changed Current without showing it would be
    // noticed.
    std::vector<PALETTEENTRY> Shown() const {
        std::vector<PALETTEENTRY> entries(AnimatedEntries);
        EXPECT_EQ(GetPaletteEntries(AnimatedPalette, 0, AnimatedEntries, entries.data()),
                  AnimatedEntries);
        return entries;
    }
    void ExpectShownIsCurrent() const {
        std::vector<PALETTEENTRY> shown = Shown();
        for (int e = 0; e < AnimatedEntries; ++e) {
            ASSERT_EQ(shown[e].peRed, animator_->Current[0][e]) << "entry " << e;
            ASSERT_EQ(shown[e].peGreen, animator_->Current[1][e]) << "entry " << e;
            ASSERT_EQ(shown[e].peBlue, animator_->Current[2][e]) << "entry " << e;
            // The flag has to survive each update, or the entry could not be animated again.
            ASSERT_EQ(shown[e].peFlags, PC_RESERVED) << "entry " << e;
        }
    }

    // Distinct bytes per entry and channel.
    void FillPattern(BYTE (&palette)[ChannelCount][AnimatedEntries], int salt) {
        // 7 and 256 have no common factor, so the 235 entries of a channel all differ, and the
        // offset of 50 keeps the channels apart at the same entry.
        for (int c = 0; c < ChannelCount; ++c)
            for (int e = 0; e < AnimatedEntries; ++e)
                palette[c][e] = static_cast<BYTE>((e * 7 + c * 50 + salt) % 256);
    }
};

TEST_F(PaletteStepTest, CrossFadeTakesItsStepsAndNeverReachesItsTarget) {
    struct Case {
        LONG step;
        int steps;
        LONG lastLevel;
    };
    // The level starts at 0 and the fade ends once the next level would pass 255. Step 15 gives 0,
    // 15 and so on to 255, 18 steps; step 8 stops at 248 after 32, and step 11 at 253 after 24.
    for (Case k : {Case{15, 18, 255}, Case{8, 32, 248}, Case{11, 24, 253}}) {
        SCOPED_TRACE(::testing::Message() << "BlendStep " << k.step);
        Start();
        HoldPalette();
        FillPattern(animator_->BlendFrom, 3);
        FillPattern(animator_->BlendTo, 101);
        for (int c = 0; c < ChannelCount; ++c) {
            // Entry 7 has the same colour at both ends. The weights add up to 255 but the sum is
            // divided by 256, so 255 * 255 >> 8 shows 254 throughout the fade.
            animator_->BlendFrom[c][7] = animator_->BlendTo[c][7] = 255;
            // Entry 8 runs over the whole range, from black to full.
            animator_->BlendFrom[c][8] = 0;
            animator_->BlendTo[c][8] = 255;
        }
        // The fade is set up by hand, without a palette change, so that its step and both its ends
        // are known.
        animator_->Blending = 1;
        animator_->BlendLevel = 0;
        animator_->BlendStep = k.step;
        LONG wavePos = animator_->WavePos[0];

        int steps = 0;
        LONG level = 0;
        // The limit of 100 makes a fade that never ends fail the count below instead of hanging
        // the test.
        while (animator_->Blending != 0 && steps < 100) {
            // Read before the call, because a step blends at the present level and then adds
            // BlendStep.
            level = animator_->BlendLevel;
            PaletteStep(animator_);
            ++steps;
            for (int c = 0; c < ChannelCount; ++c) {
                for (int e = 0; e < AnimatedEntries; ++e) {
                    unsigned from = animator_->BlendFrom[c][e];
                    unsigned to = animator_->BlendTo[c][e];
                    unsigned l = static_cast<unsigned>(level);
                    // From 200 to 100 at level 15: (200 * 240 + 100 * 15) >> 8 = 49500 >> 8 = 193.
                    ASSERT_EQ(animator_->Current[c][e], (from * (255 - l) + to * l) >> 8)
                        << "entry " << e;
                }
                EXPECT_EQ(animator_->Current[c][7], 254);
            }
            ExpectShownIsCurrent();
        }
        EXPECT_EQ(steps, k.steps);
        EXPECT_EQ(level, k.lastLevel);
        EXPECT_EQ(animator_->WavePos[0], wavePos) << "a cross-fade does not shift";

        // Shifting then goes on from the last blend.
        std::vector<BYTE> blended(animator_->Current[0], animator_->Current[0] + AnimatedEntries);
        // The position before the step is that of the entry which comes in at 234.
        LONG position = animator_->WavePos[0];
        PaletteStep(animator_);
        for (int e = 0; e < AnimatedEntries - 1; ++e)
            EXPECT_EQ(animator_->Current[0][e], blended[e + 1]);
        EXPECT_EQ(animator_->Current[0][234], ExpectedEntry(0, position));
        Discard();
    }
}

TEST_F(PaletteStepTest, PaletteChangeFadesFromWhatIsShownToTheNewPalette) {
    Start(Display(256, 1000));
    const DWORD due = 1000 + 15000;
    EXPECT_EQ(animator_->PaletteDeadline, due);

    // At the deadline itself nothing changes; one millisecond later the change comes.
    SetVirtualTick(due);
    PaletteStep(animator_);
    EXPECT_EQ(animator_->Blending, 0);
    SetVirtualTick(due + 1);
    Channels before = Copy(animator_->Current);
    DWORD seed = 555;
    int draws = CountDraws(seed, [&] { PaletteStep(animator_); });
    ASSERT_GT(draws, 0);
    // The blend step comes from the last draw of the change, after those of NewPalette, so the
    // same number of draws is replayed to find it.
    ReferenceRandom reference(seed);
    int last = 0;
    for (int i = 0; i < draws; ++i) last = reference.next();

    EXPECT_EQ(Copy(animator_->BlendFrom), before);
    // Steps from 8 to 15 make a fade last between 32 and 18 steps.
    EXPECT_EQ(animator_->BlendStep, last % 8 + 8);
    // The step that makes the change also blends once, at level 0, and so leaves the level one
    // step on.
    EXPECT_EQ(animator_->BlendLevel, animator_->BlendStep);
    EXPECT_EQ(animator_->Blending, 1);
    // The next deadline counts from the moment of the change, not from the old deadline.
    EXPECT_EQ(animator_->PaletteDeadline, due + 1 + 15000);
    for (int c = 0; c < ChannelCount; ++c) {
        EXPECT_EQ(animator_->WavePos[c], 235);
        for (int e = 0; e < AnimatedEntries; ++e) {
            ASSERT_EQ(animator_->BlendTo[c][e], ExpectedEntry(c, e));
            // At level 0 the old palette is shown times 255 / 256, so each non-zero byte is one
            // lower: 200 * 255 >> 8 = 199.
            ASSERT_EQ(animator_->Current[c][e], animator_->BlendFrom[c][e] * 255u >> 8);
        }
    }
    ExpectShownIsCurrent();

    // A change in the middle of a fade starts from the blend of that moment.
    PaletteStep(animator_);
    Channels midway = Copy(animator_->Current);
    // The fade has made two of its 18 or more steps here, so it is still running when the next
    // change comes.
    SetVirtualTick(animator_->PaletteDeadline + 1);
    PaletteStep(animator_);
    EXPECT_EQ(Copy(animator_->BlendFrom), midway);
    EXPECT_EQ(animator_->Blending, 1);
}

TEST_F(PaletteStepTest, RotationMovesEveryChannelTowardZeroAndComesBack) {
    Start();
    HoldPalette();
    animator_->Rotating = 1;
    FillPattern(animator_->Current, 9);
    Channels start = Copy(animator_->Current);
    // Rotation reuses the colours already there, so the wave positions must stay where they are.
    LONG positions[3] = {animator_->WavePos[0], animator_->WavePos[1], animator_->WavePos[2]};

    EXPECT_EQ(CountDraws(8, [&] { PaletteStep(animator_); }), 0);
    for (int c = 0; c < ChannelCount; ++c) {
        for (int e = 0; e < AnimatedEntries - 1; ++e)
            EXPECT_EQ(animator_->Current[c][e], start[c][e + 1]);
        EXPECT_EQ(animator_->Current[c][234], start[c][0]);
        EXPECT_EQ(animator_->WavePos[c], positions[c]);
    }
    ExpectShownIsCurrent();
    // One step is done already, and 234 more complete the circle of 235. As the pattern has no
    // repeated value within a channel, no earlier step can match the start.
    for (int i = 1; i < 235; ++i) {
        EXPECT_NE(Copy(animator_->Current), start) << "after " << i << " steps";
        PaletteStep(animator_);
    }
    EXPECT_EQ(Copy(animator_->Current), start);
}

TEST_F(PaletteStepTest, ShiftingMovesEachChannelByItsOwnStep) {
    struct Case {
        LONG by[3];
    };
    // The two cases cover shifts by 1, 2 and 3 in both directions.
    for (Case k : {Case{{3, -2, 1}}, Case{{-1, 2, -3}}}) {
        Start();
        HoldPalette();
        // A wave whose every index gives its own value, and steps that keep them apart.
        for (int i = 0; i < WaveSamples; ++i)
            WaveTable[i] = static_cast<INT16>(i % 2 == 0 ? i * 8 : -i * 8);
        // With this wave an entry is index / 8, so positions 37 or more indexes apart give values
        // at least 4 apart, and a new entry in the wrong place is noticed.
        const LONG steps[3] = {37, 53, 71};
        FillPattern(animator_->Current, 0);
        Channels start = Copy(animator_->Current);
        LONG positions[3];
        for (int c = 0; c < ChannelCount; ++c) {
            animator_->ShiftBy[c] = k.by[c];
            animator_->WaveStep[c] = steps[c];
            // Phases and positions differ from channel to channel, so parameters taken from the
            // wrong channel show up.
            animator_->WavePhase[c] = 11 * c;
            positions[c] = animator_->WavePos[c] = 1000 + c;
        }
        PaletteStep(animator_);
        for (int c = 0; c < ChannelCount; ++c) {
            SCOPED_TRACE(::testing::Message() << "channel " << c << " by " << k.by[c]);
            LONG by = k.by[c];
            int m = static_cast<int>(by > 0 ? by : -by);
            std::vector<int> expected(AnimatedEntries);
            // By 3, entries 0 to 231 take the old 3 to 234, and positions p, p + 1 and p + 2 fill
            // 232, 233 and 234.
            if (by > 0) {
                for (int e = 0; e < AnimatedEntries - m; ++e) expected[e] = start[c][e + m];
                for (int j = 0; j < m; ++j)
                    expected[AnimatedEntries - m + j] = ExpectedEntry(c, positions[c] + j);
            } else {
                // By -2, entries 2 to 234 take the old 0 to 232; position p goes to entry 1 and p
                // + 1 to entry 0, so the newest lies at the edge.
                for (int e = m; e < AnimatedEntries; ++e) expected[e] = start[c][e - m];
                for (int j = 0; j < m; ++j)
                    expected[m - 1 - j] = ExpectedEntry(c, positions[c] + j);
            }
            std::vector<int> got(animator_->Current[c], animator_->Current[c] + AnimatedEntries);
            EXPECT_EQ(got, expected);
            // The position grows by the number of new entries, whichever way the channel moves.
            EXPECT_EQ(animator_->WavePos[c], positions[c] + m);
        }
        ExpectShownIsCurrent();
        Discard();
    }
}

// Seeds whose first draw gives r mod 1000 = wanted.
DWORD SeedForEvent(int wanted, DWORD from = 1) {
    // There is no upper limit: the search ends at the first seed that fits. A caller passes a
    // later start to get a different seed for the same event.
    for (DWORD seed = from;; ++seed) {
        ReferenceRandom probe(seed);
        if (probe.next() % 1000 == wanted) return seed;
    }
}

TEST_F(PaletteStepTest, RareEventsReverseOrJumpOrDoNothing) {
    Start();
    const LONG shifts[3] = {1, -3, 2};
    auto reset = [&] {
        for (int c = 0; c < ChannelCount; ++c) {
            animator_->ShiftBy[c] = shifts[c];
            animator_->WavePos[c] = 500 + c;
        }
    };
    reset();
    // Event 0 turns the sign of each shift and leaves the positions alone; a second one brings the
    // first direction back.
    DWORD reversal = SeedForEvent(0);
    EXPECT_EQ(CountDraws(reversal, [&] { RareEvent(animator_); }), 1);
    EXPECT_EQ(animator_->ShiftBy[0], -1);
    EXPECT_EQ(animator_->ShiftBy[1], 3);
    EXPECT_EQ(animator_->ShiftBy[2], -2);
    EXPECT_EQ(animator_->WavePos[1], 501);
    CountDraws(SeedForEvent(0, reversal + 1), [&] { RareEvent(animator_); });
    for (int c = 0; c < ChannelCount; ++c) EXPECT_EQ(animator_->ShiftBy[c], shifts[c]);

    reset();
    DWORD jump = SeedForEvent(1);
    // One draw chooses the event and three more give the new positions, one a channel.
    EXPECT_EQ(CountDraws(jump, [&] { RareEvent(animator_); }), 4);
    ReferenceRandom reference(jump);
    // Passes over the draw that chose the event.
    reference.next();
    for (int c = 0; c < ChannelCount; ++c) {
        EXPECT_EQ(animator_->WavePos[c], reference.next() % 2048);
        EXPECT_EQ(animator_->ShiftBy[c], shifts[c]);
    }

    // The first number past the two events, one in the middle and the last possible one.
    for (int x : {2, 500, 999}) {
        reset();
        EXPECT_EQ(CountDraws(SeedForEvent(x), [&] { RareEvent(animator_); }), 1);
        for (int c = 0; c < ChannelCount; ++c) {
            EXPECT_EQ(animator_->ShiftBy[c], shifts[c]);
            EXPECT_EQ(animator_->WavePos[c], 500 + c);
        }
    }
}

TEST_F(PaletteStepTest, OnlyAnAnimatorWithRareEventsDrawsAfterItsSteps) {
    Start();
    HoldPalette();
    for (WORD rare : {0, 1}) {
        animator_->RareEvents = rare;
        // 7 is an event that does nothing, so the one draw shows that RareEvent ran without
        // disturbing the rest.
        DWORD seed = SeedForEvent(7);
        // Far past the interval of 10, so the tick is due in both passes, while the held palette
        // makes no draws of its own.
        AdvanceVirtualTick(1000);
        EXPECT_EQ(CountDraws(seed, [&] { PaletteTick(animator_, 10); }), rare != 0 ? 1 : 0);
    }
}

TEST_F(PaletteStepTest, TickBeforeItsDeadlineDoesNothingAtAll) {
    Start(Display(256, 200));
    PaletteTick(animator_, 50);        // created at 200: not yet due
    // With a change overdue, a step made by mistake would draw numbers and start a fade, which the
    // checks below would see.
    animator_->PaletteDeadline = 100;  // a palette change is overdue
    for (DWORD deadline : {200u, 260u}) {
        animator_->TickDeadline = deadline;
        // The first pass stands exactly on the deadline, the second 10 ms before it; neither is
        // due.
        SetVirtualTick(deadline - (deadline == 200 ? 0 : 10));
        Channels current = Copy(animator_->Current);
        Channels from = Copy(animator_->BlendFrom);
        std::vector<PALETTEENTRY> shown = Shown();
        EXPECT_EQ(CountDraws(31, [&] { PaletteTick(animator_, 50); }), 0);
        EXPECT_EQ(Copy(animator_->Current), current);
        EXPECT_EQ(Copy(animator_->BlendFrom), from);
        EXPECT_EQ(animator_->Blending, 0);
        EXPECT_EQ(animator_->PaletteDeadline, 100u);
        EXPECT_EQ(animator_->TickDeadline, deadline);
        std::vector<PALETTEENTRY> after = Shown();
        EXPECT_TRUE(std::equal(shown.begin(), shown.end(), after.begin(), [](auto a, auto b) {
            return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
        }));
    }
}

// Calls PaletteTick once a millisecond and gives the counter values at which it stepped.
std::vector<DWORD> StepTimes(PaletteAnimator* animator, LONG interval, DWORD milliseconds) {
    std::vector<DWORD> times;
    for (DWORD i = 0; i < milliseconds; ++i) {
        AdvanceVirtualTick(1);
        // A step moves the deadline, which is how it is recognised from outside.
        DWORD before = animator->TickDeadline;
        PaletteTick(animator, interval);
        // A negative interval puts the new deadline in the past, so each call is due and is
        // counted whether or not the stored value changed.
        if (animator->TickDeadline != before || interval < 0) {
            // The sum is taken modulo 2^32, so an interval of -5 gives a deadline five below the
            // counter.
            EXPECT_EQ(animator->TickDeadline, GetTickCount() + static_cast<DWORD>(interval));
            times.push_back(GetTickCount());
        }
    }
    return times;
}

TEST_F(PaletteStepTest, StepsLieIntervalPlusOneApart) {
    struct Case {
        LONG interval;
        DWORD gap;
    };
    // A step needs the counter to be past the deadline, not on it. With interval 100, the step at
    // 41 sets the deadline to 141 and the next comes at 142. Below 0 the gap is 1 because the test
    // calls once a millisecond.
    for (Case k : {Case{1, 2}, Case{100, 101}, Case{0, 1}, Case{-5, 1}}) {
        SCOPED_TRACE(::testing::Message() << "interval " << k.interval);
        Start(Display(256, 40));
        // A cross-fade does not move WavePos, which would upset the count of shifts at the end.
        HoldPalette();
        LONG position = animator_->WavePos[0];
        std::vector<DWORD> times = StepTimes(animator_, k.interval, 1000);
        ASSERT_FALSE(times.empty());
        EXPECT_EQ(times.front(), 41u);
        for (std::size_t i = 1; i < times.size(); ++i) ASSERT_EQ(times[i] - times[i - 1], k.gap);
        // Each step shifted by one (Shifted 0).
        EXPECT_EQ(animator_->WavePos[0], position + static_cast<LONG>(times.size()));
        Discard();
    }
}

// Deadlines just before the 32-bit wrap of the counter: steps and palette changes keep
// their pace across it.
TEST_F(PaletteStepTest, AnimationKeepsItsPaceAcrossTheCounterWrap) {
    // The counter starts 4096 ms before the wrap, with a new palette each second.
    Start(Display(256, 0xFFFFF000u), 2, 1, 1);
    int changes = 0;
    int changesAfterWrap = 0;
    std::vector<DWORD> times;
    for (DWORD i = 0; i < 10000; ++i) {
        AdvanceVirtualTick(1);
        DWORD before = animator_->TickDeadline;
        DWORD paletteBefore = animator_->PaletteDeadline;
        PaletteTick(animator_, 9);
        if (animator_->TickDeadline != before) times.push_back(GetTickCount());
        if (animator_->PaletteDeadline != paletteBefore) {
            ++changes;
            if (GetTickCount() < 0x80000000u) ++changesAfterWrap;
        }
    }
    ASSERT_GT(times.size(), 900u);
    // The step at 0xFFFFFFFB sets its deadline to 4, past the wrap, and the next must come at 5. A
    // plain unsigned comparison would find that deadline passed at once and step a millisecond
    // later.
    for (std::size_t i = 1; i < times.size(); ++i)
        ASSERT_EQ(times[i] - times[i - 1], 10u) << "step " << i;
    EXPECT_EQ(times.front(), 0xFFFFF001u);
    EXPECT_LT(times.back(), 0x80000000u);
    // One change a second plus up to one step: nine in ten seconds, five after the wrap.
    EXPECT_EQ(changes, 9);
    // Counted from the start, changes come at 1001, 2011, 3021, 4031, 5041 and so on to 9081 ms;
    // the five from 5041 on lie after the wrap at 4096.
    EXPECT_GE(changesAfterWrap, 5);
}

TEST_F(PaletteStepTest, PaletteDeviceStaysSetOn256Colours) {
    Start();
    for (int i = 0; i < 5; ++i) {
        // 20 ms is longer than the interval of 10, so each pass makes a step.
        AdvanceVirtualTick(20);
        PaletteTick(animator_, 10);
        EXPECT_NE(animator_->PaletteDevice, 0);
        ExpectShownIsCurrent();
    }
}

TEST_F(PaletteStepTest, WithoutAPaletteDeviceOnlyTheFirstStepShows) {
    Start(Display(16777216), 2, 0, 1);
    AdvanceVirtualTick(1);
    PaletteTick(animator_, 10);
    // Creation sets the flag to 1; the first step on this display clears it.
    EXPECT_EQ(animator_->PaletteDevice, 0);
    // That step still moved and showed its palette.
    EXPECT_EQ(animator_->WavePos[0], 236);
    ExpectShownIsCurrent();
    std::vector<PALETTEENTRY> firstShown = Shown();
    Channels firstCurrent = Copy(animator_->Current);

    int changes = 0;
    for (int i = 0; i < 5000; ++i) {
        AdvanceVirtualTick(1);
        DWORD paletteBefore = animator_->PaletteDeadline;
        // Copied on each pass, because Current may change in just those calls that bring a new
        // palette.
        Channels current = Copy(animator_->Current);
        int draws = CountDraws(static_cast<DWORD>(i + 1), [&] { PaletteTick(animator_, 10); });
        if (animator_->PaletteDeadline != paletteBefore) {
            ++changes;
            EXPECT_GT(draws, 0);
            // A change still prepares its fade and makes the first blend, but the calls after it
            // do not carry the fade on.
            EXPECT_EQ(animator_->Blending, 1);
        } else {
            EXPECT_EQ(draws, 0);
            EXPECT_EQ(Copy(animator_->Current), current) << "nothing moves";
        }
    }
    // Each second counts from the change before it, so changes come shortly after 1, 2, 3 and 4
    // seconds; a fifth would fall after the 5001 ms reached here.
    EXPECT_EQ(changes, 4);
    EXPECT_NE(Copy(animator_->Current), firstCurrent);
    // Current has moved on, while the palette object must still hold what the first step showed.
    std::vector<PALETTEENTRY> shown = Shown();
    for (int e = 0; e < AnimatedEntries; ++e) {
        EXPECT_EQ(shown[e].peRed, firstShown[e].peRed);
        EXPECT_EQ(shown[e].peGreen, firstShown[e].peGreen);
        EXPECT_EQ(shown[e].peBlue, firstShown[e].peBlue);
    }
}

}  // namespace
}  // namespace glimra::testing
