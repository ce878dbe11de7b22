// ConfigureEffect: the effect table, the draws each effect makes, ShiftBy.
#include <gtest/gtest.h>

#include <set>

#include "palette/palette_animator.h"
#include "random_draws.h"
#include "shell/random.h"

using glimra::testing::CountDraws;
using glimra::testing::ReferenceRandom;

namespace {

// ConfigureEffect is checked against a second statement of its table. Expected replays a seed
// through ReferenceRandom in the order the real call must draw and counts the draws in Flags,
// while CountDraws counts those of the real call. As both read the same sequence, a draw too many
// or out of order shows up in the values after it. CurrentEffect lasts from one call to the next,
// so what -1 gives depends on the calls before it.
struct Flags {
    WORD ramp;
    WORD fade;
    WORD spikes;
    LONG shift[3];
    int draws;
};

// The effect table as stated, drawn from an independent generator.
Flags Expected(INT16 effect, WORD shifted, DWORD seed) {
    ReferenceRandom r(seed);
    Flags f{0, 0, 0, {1, 1, 1}, 0};
    auto draw = [&] {
        ++f.draws;
        return r.next();
    };
    // This draw is made for each effect, even where 2 and 3 then overwrite it, so the draws after
    // it keep their place.
    f.spikes = static_cast<WORD>(draw() % 2);
    switch (effect) {
    case 0: f.ramp = 1; break;
    case 1: f.fade = 1; break;
    case 2: f.spikes = 0; break;
    case 3: f.spikes = 1; break;
    default:
        f.ramp = draw() % 6 == 1;
        // Fade is drawn only when the ramp was not chosen, so the two are never on together and
        // Random takes two or three draws before the shifts.
        if (!f.ramp) f.fade = draw() % 6 == 1;
    }
    for (LONG& by : f.shift) {
        // Unshifted channels keep their 1 without a draw; shifted ones take two draws each, six in
        // all.
        if (shifted == 0) continue;
        // The sign comes before the size: draws of 5 and 7 give -(7 % 3 + 1) = -2.
        LONG sign = draw() % 2 != 0 ? -1 : 1;
        by = sign * (draw() % 3 + 1);
    }
    return f;
}

TEST(ConfigureEffect, FollowsTheEffectTableWithItsDraws) {
    // 4 and every number outside 0..4 mean Random.
    for (INT16 effect : {0, 1, 2, 3, 4, 5, 100, -2, -32768}) {
        for (WORD shifted : {0, 1}) {
            for (DWORD seed = 1; seed <= 400; seed += 7) {
                PaletteAnimator animator{};
                // The flags start set, so an effect that leaves one of them off must clear it.
                animator.RampOn = animator.FadeOn = animator.SpikesOn = 1;
                int draws = CountDraws(seed, [&] { ConfigureEffect(&animator, effect, shifted); });
                INT16 meaning = (effect >= 0 && effect <= 4) ? effect : 4;
                Flags f = Expected(meaning, shifted, seed);
                SCOPED_TRACE(::testing::Message()
                             << "effect " << effect << " shifted " << shifted << " seed " << seed);
                // The number is kept as given: 100 acts as 4 but is stored as 100.
                EXPECT_EQ(CurrentEffect, effect);
                EXPECT_EQ(draws, f.draws);
                EXPECT_EQ(animator.RampOn, f.ramp);
                EXPECT_EQ(animator.FadeOn, f.fade);
                EXPECT_EQ(animator.SpikesOn, f.spikes);
                EXPECT_EQ(animator.Shifted, shifted);
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(animator.ShiftBy[c], f.shift[c]) << "channel " << c;
            }
        }
    }
}

TEST(ConfigureEffect, MinusOneKeepsTheEffect) {
    PaletteAnimator animator{};
    // Before any effect was given, -1 is Random: up to two draws after the spikes draw.
    EXPECT_EQ(CurrentEffect, 4);
    for (DWORD seed = 1; seed < 50; ++seed) {
        int draws = CountDraws(seed, [&] { ConfigureEffect(&animator, -1, 0); });
        EXPECT_EQ(draws, Expected(4, 0, seed).draws);
    }
    EXPECT_EQ(CurrentEffect, 4);

    // Effect 3 can be told from Random by its single draw and its spikes being on for each seed.
    ConfigureEffect(&animator, 3, 0);
    for (DWORD seed = 1; seed < 50; ++seed) {
        EXPECT_EQ(CountDraws(seed, [&] { ConfigureEffect(&animator, -1, 0); }), 1);
        EXPECT_EQ(animator.SpikesOn, 1);
        EXPECT_EQ(CurrentEffect, 3);
    }
    ConfigureEffect(&animator, 0, 1);
    ConfigureEffect(&animator, -1, 1);
    EXPECT_EQ(animator.RampOn, 1);
    EXPECT_EQ(CurrentEffect, 0);
}

TEST(ConfigureEffect, ShiftedGivesEveryNonZeroStepAndUnshiftedPlusOne) {
    PaletteAnimator animator{};
    std::set<LONG> seen;
    SeedRandom(2024);
    for (int round = 0; round < 500; ++round) {
        ConfigureEffect(&animator, static_cast<INT16>(round % 5), 1);
        for (LONG by : animator.ShiftBy) {
            EXPECT_NE(by, 0);
            EXPECT_LE(by, 3);
            EXPECT_GE(by, -3);
            seen.insert(by);
        }
    }
    EXPECT_EQ(seen, (std::set<LONG>{-3, -2, -1, 1, 2, 3}));
    for (INT16 effect : {0, 1, 2, 3, 4, -1}) {
        ConfigureEffect(&animator, effect, 0);
        for (LONG by : animator.ShiftBy) EXPECT_EQ(by, 1);
    }
}

}  // namespace
