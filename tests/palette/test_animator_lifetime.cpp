// CreateAnimator and DestroyAnimator: the record they leave, the blocks and palettes they
// hold and give back, and creation that cannot get what it needs.
#include <algorithm>

#include "animator_fixture.h"
#include "kernel/kernel.h"

namespace glimra::testing {
namespace {

// The tests create animators on a headless display, read the record and the globals WaveTable,
// AnimatedPalette and PreviousPalette, and then destroy what they made. Block counts from the
// platform's kernel, taken before CreateAnimator and compared later, show what an animator holds
// and what it gives back. That baseline has to come after GetDC and before creation, so the tests
// fill platform_ and dc_ themselves instead of calling MakeAnimator. LiveBlocks and LockedBlocks
// read through platform_, which must therefore exist first.
class AnimatorLifetimeTest : public AnimatorFixture {
protected:
    std::size_t LiveBlocks() { return platform_->platform().kernel().liveGlobalBlocks(); }
    std::size_t LockedBlocks() { return platform_->platform().kernel().lockedGlobalBlocks(); }
};

TEST_F(AnimatorLifetimeTest, CreationLeavesTheStatedRecord) {
    std::set<WORD> rareEvents;
    // Between them the seeds must give an even and an odd first draw, or the check of the
    // collected set after the loop fails.
    for (DWORD seed : {1u, 2u, 3u, 4u, 99u}) {
        platform_ = std::make_unique<TestPlatform>(Display(256, 7777));
        dc_ = GetDC(0);
        std::size_t blocksBefore = LiveBlocks();
        EXPECT_EQ(CountDraws(seed, [&] { animator_ = CreateAnimator(dc_); }), 1);
        ASSERT_NE(animator_, nullptr);
        const PaletteAnimator& a = *animator_;
        EXPECT_EQ(a.RareEvents, ReferenceRandom(seed).next() % 2);
        rareEvents.insert(a.RareEvents);
        EXPECT_EQ(a.PaletteDevice, 1);
        EXPECT_EQ(a.Dc, dc_);
        EXPECT_EQ(a.PaletteDurationMs, 15000);
        EXPECT_EQ(a.Shifted, 1);
        // The deadline is the counter at creation, so a tick at 7777 is not yet due and one at
        // 7778 is.
        EXPECT_EQ(a.TickDeadline, 7777u);
        EXPECT_EQ(a.PaletteDeadline, 0u);
        EXPECT_EQ(a.RampBase, 0.5f);
        EXPECT_EQ(a.RampSpread, 0.4f);
        EXPECT_EQ(a.RampOn + a.SpikesOn + a.FadeOn + a.Rotating + a.Blending, 0);
        EXPECT_EQ(a.Gradient, 0);
        EXPECT_EQ(a.EnvelopeStep, 0);
        EXPECT_EQ(a.BlendLevel + a.BlendStep, 0);
        for (int c = 0; c < ChannelCount; ++c) {
            // An OR is zero only if each of its parts is zero, which a sum of signed values would
            // not show.
            EXPECT_EQ(a.WavePos[c] | a.WaveStep[c] | a.WavePhase[c] | a.ShiftBy[c], 0);
            EXPECT_TRUE(std::all_of(a.Current[c], a.Current[c] + AnimatedEntries,
                                    [](BYTE b) { return b == 0; }));
            EXPECT_TRUE(std::all_of(a.BlendFrom[c], a.BlendFrom[c] + AnimatedEntries,
                                    [](BYTE b) { return b == 0; }));
            EXPECT_TRUE(std::all_of(a.BlendTo[c], a.BlendTo[c] + AnimatedEntries,
                                    [](BYTE b) { return b == 0; }));
        }
        EXPECT_NE(a.RecordHandle, 0);
        EXPECT_NE(a.LogPaletteHandle, 0);
        // Locking a locked block gives the same address and adds one to its lock count. The unlock
        // that follows takes that one back, so the animator's own lock still counts below.
        EXPECT_EQ(static_cast<void*>(animator_), GlobalLock(a.RecordHandle));
        GlobalUnlock(a.RecordHandle);
        EXPECT_EQ(static_cast<void*>(a.LogPalette), GlobalLock(a.LogPaletteHandle));
        GlobalUnlock(a.LogPaletteHandle);

        // Three blocks, each held locked: the record, the logical palette, the wave table.
        EXPECT_EQ(LiveBlocks(), blocksBefore + 3);
        EXPECT_EQ(LockedBlocks(), blocksBefore + 3);
        ASSERT_NE(WaveTable, nullptr);
        EXPECT_TRUE(
            std::all_of(WaveTable, WaveTable + WaveSamples, [](INT16 s) { return s == 0; }));

        EXPECT_EQ(a.LogPalette->palVersion, 0x300);
        EXPECT_EQ(a.LogPalette->palNumEntries, AnimatedEntries);
        ASSERT_NE(AnimatedPalette, 0);
        // The entries are read from the palette object, not from LogPalette, so this checks what
        // the creation of the palette made of them.
        std::vector<PALETTEENTRY> entries(AnimatedEntries);
        ASSERT_EQ(GetPaletteEntries(AnimatedPalette, 0, AnimatedEntries, entries.data()),
                  AnimatedEntries);
        for (const PALETTEENTRY& e : entries) {
            EXPECT_EQ(e.peRed | e.peGreen | e.peBlue, 0);
            // AnimatePalette changes only entries that carry PC_RESERVED; without the flag the
            // colours could not move.
            EXPECT_EQ(e.peFlags, PC_RESERVED);
        }
        // The animated palette is the DC's; the one it replaced is kept for the end.
        EXPECT_EQ(PreviousPalette, GetStockObject(DEFAULT_PALETTE));
        // SelectPalette returns the palette it replaces, which is how the DC's palette is read
        // here. The next line selects the animated one again, so that Discard starts from the
        // state creation left.
        EXPECT_EQ(SelectPalette(dc_, PreviousPalette, FALSE), AnimatedPalette);
        SelectPalette(dc_, AnimatedPalette, FALSE);
        Discard();
    }
    EXPECT_EQ(rareEvents, (std::set<WORD>{0, 1}));
}

TEST_F(AnimatorLifetimeTest, DestroyGivesEverythingBackAndRestoresThePalette) {
    platform_ = std::make_unique<TestPlatform>();
    dc_ = GetDC(0);
    std::size_t blocksBefore = LiveBlocks();
    // Selecting the stock palette returns the one the DC came with. The stock palette is then what
    // CreateAnimator replaces and what DestroyAnimator has to put back.
    HPALETTE original = SelectPalette(dc_, GetStockObject(DEFAULT_PALETTE), FALSE);
    // The second round runs on the same DC and must find a zeroed wave table again, although the
    // first round filled its own with a triangle.
    for (int round = 0; round < 2; ++round) {
        animator_ = CreateAnimator(dc_);
        ASSERT_NE(animator_, nullptr);
        EXPECT_TRUE(
            std::all_of(WaveTable, WaveTable + WaveSamples, [](INT16 s) { return s == 0; }));
        ConfigureEffect(animator_, 2, 0);
        MakeTriangleWave();
        // The handle is kept so that the palette object can be probed after DestroyAnimator.
        HPALETTE animated = AnimatedPalette;

        EXPECT_EQ(DestroyAnimator(animator_), 1);
        animator_ = nullptr;
        EXPECT_EQ(WaveTable, nullptr);
        EXPECT_EQ(LiveBlocks(), blocksBefore);
        EXPECT_EQ(SelectPalette(dc_, original, FALSE), original);
        PALETTEENTRY probe{};
        EXPECT_EQ(GetPaletteEntries(animated, 0, 1, &probe), 0) << "the palette object is gone";
        EXPECT_EQ(CurrentEffect, 2) << "the effect outlives the animator";
    }
    EXPECT_EQ(DestroyAnimator(nullptr), 1);
}

TEST_F(AnimatorLifetimeTest, CreationThatCannotGetItsPartsHoldsNothing) {
    struct Case {
        Service service;
        int skip;  // calls that succeed before the failing one
    };
    // Three blocks are allocated and locked in turn, then the palette is created.
    const Case cases[] = {
        {Service::GlobalAlloc, 0},   {Service::GlobalAlloc, 1}, {Service::GlobalAlloc, 2},
        {Service::GlobalLock, 0},    {Service::GlobalLock, 1},  {Service::GlobalLock, 2},
        {Service::CreatePalette, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "service " << static_cast<int>(k.service) << " skip " << k.skip);
        platform_ = std::make_unique<TestPlatform>();
        dc_ = GetDC(0);
        std::size_t blocksBefore = LiveBlocks();
        // One call fails after k.skip successes: {GlobalLock, 1} lets the first lock through and
        // fails the second. As just one failure is armed, the later creation in the same pass can
        // succeed.
        platform_->failures().failNext(k.service, 1, k.skip);
        EXPECT_EQ(CreateAnimator(dc_), nullptr);
        EXPECT_EQ(WaveTable, nullptr);
        EXPECT_EQ(AnimatedPalette, 0);
        EXPECT_EQ(LiveBlocks(), blocksBefore);
        EXPECT_EQ(SelectPalette(dc_, GetStockObject(DEFAULT_PALETTE), FALSE),
                  GetStockObject(DEFAULT_PALETTE));

        // Once the service works again, so does creation.
        animator_ = CreateAnimator(dc_);
        EXPECT_NE(animator_, nullptr);
        EXPECT_EQ(LiveBlocks(), blocksBefore + 3);
        Discard();
    }
}

}  // namespace
}  // namespace glimra::testing
