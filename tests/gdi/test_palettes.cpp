/*
 * Exercises logical palettes against the 256 slots of the system palette. A palette is created,
 * selected into a DC and realized, and only then do its entries have slots that AnimatePalette can
 * recolour. The static colours keep slots 0..9 and 246..255, which leaves 236 slots from 10 to 245
 * for other entries. On screens without a palette the same calls must still update the logical
 * palette while no system slots exist.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform_options.h"
#include "test_platform.h"
#include "win31.h"

namespace glimra {
namespace {

using testing::Options;
using testing::TestPlatform;
using testing::TestPlatformOptions;

// A palette of `count` entries with `flags`; entry i is (i, 2i, 255 - i).
struct PaletteBlock {
    // LOGPALETTE already contains one entry, so the block has one to spare. Counts go up to 256,
    // as the entry number has to fit a byte, and the green value wraps from entry 128 on: 2 * 128
    // becomes 0.
    explicit PaletteBlock(int count, BYTE flags)
        : bytes(sizeof(LOGPALETTE) + static_cast<std::size_t>(count) * sizeof(PALETTEENTRY)) {
        auto* lp = reinterpret_cast<LOGPALETTE*>(bytes.data());
        lp->palVersion = 0x300;
        lp->palNumEntries = static_cast<WORD>(count);
        for (int i = 0; i < count; ++i)
            lp->palPalEntry[i] = {static_cast<BYTE>(i), static_cast<BYTE>(2 * i),
                                  static_cast<BYTE>(255 - i), flags};
    }
    // Points into the vector, so it is valid while the block lives.
    LOGPALETTE* get() { return reinterpret_cast<LOGPALETTE*>(bytes.data()); }
    std::vector<std::uint8_t> bytes;
};

// Needs a DC of a 256-colour platform, because other modes report no system entries and fail the
// count check.
std::vector<PALETTEENTRY> SystemPaletteOf(HDC dc) {
    std::vector<PALETTEENTRY> entries(256);
    EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 256, entries.data()), 256u);
    return entries;
}

TEST(Palettes, RealizeAnimateAndGiveBackAsTheSaverDoes) {
    TestPlatform tp;
    HDC dc = GetDC(0);
    // Reserved entries get slots of their own: 235 of them fill 10 to 244 in order and leave slot
    // 245 free.
    PaletteBlock block(235, PC_RESERVED);
    HPALETTE animated = CreatePalette(block.get());
    ASSERT_NE(animated, 0);
    HPALETTE previous = SelectPalette(dc, animated, FALSE);
    EXPECT_EQ(previous, GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(dc), 235u);
    auto sys = SystemPaletteOf(dc);
    EXPECT_EQ(sys[10].peBlue, 255);
    EXPECT_EQ(sys[244].peRed, 234);
    EXPECT_EQ(sys[245].peRed, 0);    // the one free slot left
    EXPECT_EQ(sys[246].peRed, 255);  // static cream
    // Every entry has its slot by now, so realizing again changes nothing and returns 0.
    EXPECT_EQ(RealizePalette(dc), 0u);

    std::vector<PALETTEENTRY> next(235, PALETTEENTRY{7, 8, 9, PC_RESERVED});
    // Takes effect at once in the system slots and in the palette's own entries, with no
    // RealizePalette in between.
    AnimatePalette(animated, 0, 235, next.data());
    sys = SystemPaletteOf(dc);
    for (int slot = 10; slot < 245; ++slot) ASSERT_EQ(sys[slot].peGreen, 8) << slot;
    PALETTEENTRY back{};
    GetPaletteEntries(animated, 100, 1, &back);
    EXPECT_EQ(back.peRed, 7);
    EXPECT_EQ(back.peFlags, PC_RESERVED);

    // Teardown: the previous palette back, then the animated one deleted.
    EXPECT_TRUE(UnrealizeObject(previous));
    // Must come before DeleteObject, which refuses a palette that a DC still holds.
    EXPECT_EQ(SelectPalette(dc, previous, FALSE), animated);
    // The default palette consists of the static colours, which are in their slots already, so no
    // slot changes.
    EXPECT_EQ(RealizePalette(dc), 0u);
    EXPECT_TRUE(DeleteObject(animated));
    // Its slots are free again: a new palette takes them from the first.
    PaletteBlock again(2, PC_RESERVED);
    HPALETTE fresh = CreatePalette(again.get());
    SelectPalette(dc, fresh, FALSE);
    EXPECT_EQ(RealizePalette(dc), 2u);
    sys = SystemPaletteOf(dc);
    EXPECT_EQ(sys[10].peBlue, 255);
    EXPECT_EQ(sys[11].peBlue, 254);
    // Freeing a slot does not clear it: the new palette has two entries, so slot 12 still has the
    // animation's green.
    EXPECT_EQ(sys[12].peGreen, 8);  // left as the animation set it
}

TEST(Palettes, AnimateChangesOnlyReservedEntries) {
    TestPlatform tp;
    HDC dc = GetDC(0);
    PaletteBlock block(4, 0);
    auto* lp = block.get();
    lp->palPalEntry[1].peFlags = PC_RESERVED;
    lp->palPalEntry[3].peFlags = PC_RESERVED;
    HPALETTE palette = CreatePalette(lp);
    SelectPalette(dc, palette, FALSE);
    // The count is 2 because entries 1 and 3 are reserved and take slots 10 and 11. Entries 0 and
    // 2 share static blue: entry 0 is exactly (0, 0, 255) and entry 2 is close to it at (2, 4,
    // 253).
    EXPECT_EQ(RealizePalette(dc), 2u);
    const PALETTEENTRY red{200, 0, 0, PC_RESERVED};
    std::vector<PALETTEENTRY> reds(4, red);
    // From entry 1 on, and a count beyond the palette's end.
    AnimatePalette(palette, 1, 10, reds.data());
    std::vector<PALETTEENTRY> entries(4);
    ASSERT_EQ(GetPaletteEntries(palette, 0, 4, entries.data()), 4u);
    EXPECT_EQ(entries[0].peRed, 0);
    EXPECT_EQ(entries[1].peRed, 200);
    // Entry 2 lies inside the animated range but is not reserved, so it keeps its colour while its
    // neighbours turn red.
    EXPECT_EQ(entries[2].peRed, 2);
    EXPECT_EQ(entries[2].peBlue, 253);
    EXPECT_EQ(entries[3].peRed, 200);
    auto sys = SystemPaletteOf(dc);
    EXPECT_EQ(sys[10].peRed, 200);
    EXPECT_EQ(sys[11].peRed, 200);
    // No system slot holds entry 2's colour: it maps to a static colour.
    for (int slot = 12; slot < 246; ++slot) ASSERT_EQ(sys[slot].peBlue, 0) << slot;
    // Harmless: an unknown palette, no entries, the default palette (nothing reserved).
    AnimatePalette(0x7777, 0, 1, reds.data());
    AnimatePalette(palette, 0, 4, nullptr);
    AnimatePalette(GetStockObject(DEFAULT_PALETTE), 0, 4, reds.data());
    // Reads the entry back to show that animating the default palette left it black.
    GetPaletteEntries(GetStockObject(DEFAULT_PALETTE), 0, 1, entries.data());
    EXPECT_EQ(entries[0].peRed, 0);
}

TEST(Palettes, SystemPaletteEntriesRanges) {
    TestPlatform tp;
    HDC dc = GetDC(0);
    PALETTEENTRY entries[4]{};
    EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 0, nullptr), 256u);
    // Two slots remain from 254 on, so a request for four is cut to two, and the second of them is
    // slot 255, white.
    EXPECT_EQ(GetSystemPaletteEntries(dc, 254, 4, entries), 2u);
    EXPECT_EQ(entries[1].peRed, 255);
    EXPECT_EQ(entries[0].peFlags, 0);
    EXPECT_EQ(GetSystemPaletteEntries(dc, 256, 1, entries), 0u);
    EXPECT_EQ(GetSystemPaletteEntries(0, 0, 1, entries), 0u);
}

TEST(Palettes, WithoutPaletteDeviceOnlyTheTableChanges) {
    for (int colors : {16, 65536, 16777216}) {
        TestPlatform tp(Options(colors));
        HDC dc = GetDC(0);
        PaletteBlock block(3, PC_RESERVED);
        HPALETTE palette = CreatePalette(block.get());
        EXPECT_EQ(SelectPalette(dc, palette, FALSE), GetStockObject(DEFAULT_PALETTE));
        // There are no slots to fill on these screens, so realizing reports 0 even for reserved
        // entries.
        EXPECT_EQ(RealizePalette(dc), 0u) << colors;
        PALETTEENTRY entries[3]{};
        EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 3, entries), 0u) << colors;
        const PALETTEENTRY green{0, 99, 0, PC_RESERVED};
        // The source pointer matches the start index: its first element goes to entry 2, and entry
        // 1 keeps green 2 * 1 = 2.
        AnimatePalette(palette, 2, 1, &green);
        GetPaletteEntries(palette, 0, 3, entries);
        EXPECT_EQ(entries[2].peGreen, 99) << colors;
        EXPECT_EQ(entries[1].peGreen, 2) << colors;
    }
}

}  // namespace
}  // namespace glimra
