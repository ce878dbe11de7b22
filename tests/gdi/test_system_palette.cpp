/*
 * Checks how entries of logical palettes are given slots in the 256-slot system palette. Realizing
 * a palette takes free slots for its flagged entries and sends the others to the nearest fixed
 * colour; slotFor() then tells which slot an entry draws with, and animate() recolours slots in
 * place. The tests watch three signs of this shared state: the number of free slots, each slot's
 * owner, and the version, which moves when a shown colour changes. Most results depend on the
 * order of the realize() calls, since a foreground palette can take slots from one realized
 * before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gdi/system_palette.h"

namespace glimra {
namespace {

// Plain numbers suffice as handles here, since the palette itself is passed beside them; they only
// mark whose slot it is. An owner of 0 means that nobody holds the slot.
constexpr HPALETTE A = 0x2000;
constexpr HPALETTE B = 0x2001;

// Entry i is (red, i, 255 - i), so entries of one palette all differ for counts up to 256, and a
// different red keeps two palettes apart.
LogicalPalette PaletteOf(int count, BYTE flags, BYTE red = 0) {
    std::vector<PALETTEENTRY> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({red, static_cast<BYTE>(i), static_cast<BYTE>(255 - i), flags});
    return LogicalPalette(std::move(entries));
}

TEST(SystemPalette, StaticColoursAtBothEndsAndFreeSlotsBetween) {
    SystemPalette system;
    EXPECT_EQ(system.colour(0), (Rgb{0, 0, 0}));
    EXPECT_EQ(system.colour(7), (Rgb{192, 192, 192}));
    EXPECT_EQ(system.colour(9), (Rgb{166, 202, 240}));
    EXPECT_EQ(system.colour(246), (Rgb{255, 251, 240}));
    EXPECT_EQ(system.colour(249), (Rgb{255, 0, 0}));
    EXPECT_EQ(system.colour(255), (Rgb{255, 255, 255}));
    EXPECT_EQ(system.freeSlots(), 236);
    // The 256 - 236 = 20 static colours sit ten at each end, in slots 0 to 9 and 246 to 255;
    // staticSlot() bridges the gap between them.
    for (int i = 0; i < SystemPalette::StaticCount; ++i)
        EXPECT_EQ(system.colour(SystemPalette::staticSlot(i)), SystemPalette::staticColours()[i]);
    EXPECT_TRUE(SystemPalette::isStaticSlot(9));
    EXPECT_FALSE(SystemPalette::isStaticSlot(10));
    EXPECT_FALSE(SystemPalette::isStaticSlot(245));
    EXPECT_TRUE(SystemPalette::isStaticSlot(246));
}

TEST(SystemPalette, ReservedEntriesTakeFreeSlotsOfTheirOwn) {
    SystemPalette system;
    LogicalPalette p = PaletteOf(235, PC_RESERVED, 9);
    // The result counts slots newly taken. Entries 0 to 234 go in order to slots 10 to 244, which
    // leaves 245 free.
    EXPECT_EQ(system.realize(A, p, true), 235u);
    EXPECT_EQ(system.freeSlots(), 1);
    for (std::size_t i = 0; i < 235; ++i) {
        int slot = system.slotFor(A, p, i);
        ASSERT_EQ(slot, 10 + static_cast<int>(i));
        EXPECT_EQ(system.owner(slot), A);
        EXPECT_EQ(system.colour(slot), RgbOf(p.entry(i)));
    }
    // Realized and intact: nothing to map again.
    auto version = system.version();
    EXPECT_EQ(system.realize(A, p, true), 0u);
    EXPECT_EQ(system.version(), version);
}

TEST(SystemPalette, UnflaggedEntriesMapToTheNearestStaticColour) {
    SystemPalette system;
    // The first colour is off pure red by (5, 10, 10) and the second off light grey by (2, 2, 8);
    // black matches exactly.
    LogicalPalette p(std::vector<PALETTEENTRY>{{250, 10, 10, 0}, {190, 190, 200, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(system.realize(A, p, true), 0u);
    EXPECT_EQ(system.freeSlots(), 236);
    EXPECT_EQ(system.slotFor(A, p, 0), 249);
    EXPECT_EQ(system.slotFor(A, p, 1), 7);
    EXPECT_EQ(system.slotFor(A, p, 2), 0);
}

TEST(SystemPalette, UnflaggedEntriesMayShareTheirOwnPalettesNoCollapseSlot) {
    SystemPalette system;
    LogicalPalette p(std::vector<PALETTEENTRY>{
        {40, 90, 140, 0}, {40, 90, 141, PC_NOCOLLAPSE}, {40, 90, 140, PC_RESERVED}});
    // Only the two flagged entries take a slot. Entry 0 takes none and differs from slot 10 by 1
    // in blue.
    EXPECT_EQ(system.realize(A, p, true), 2u);
    EXPECT_EQ(system.slotFor(A, p, 1), 10);
    EXPECT_EQ(system.slotFor(A, p, 2), 11);
    // The reserved slot matches exactly but animates: the unreserved one is taken.
    EXPECT_EQ(system.slotFor(A, p, 0), 10);
}

TEST(SystemPalette, ExplicitEntriesNameTheirSlot) {
    SystemPalette system;
    // With PC_EXPLICIT the first byte is a slot number and not a red value, so nothing is
    // allocated and even a free slot such as 200 can be named.
    LogicalPalette p(std::vector<PALETTEENTRY>{{200, 0, 0, PC_EXPLICIT}, {3, 0, 0, PC_EXPLICIT}});
    EXPECT_EQ(system.realize(A, p, true), 0u);
    EXPECT_EQ(system.slotFor(A, p, 0), 200);
    EXPECT_EQ(system.slotFor(A, p, 1), 3);
}

TEST(SystemPalette, UnrealizedPaletteDrawsWithTheNearestStaticColours) {
    SystemPalette system;
    LogicalPalette p(std::vector<PALETTEENTRY>{{250, 250, 5, PC_RESERVED}});
    EXPECT_EQ(system.slotFor(A, p, 0), 251);  // yellow
    system.realize(A, p, true);
    // The same entry now has a slot of its own, the first free one.
    EXPECT_EQ(system.slotFor(A, p, 0), 10);
}

TEST(SystemPalette, ForegroundRealizationReclaimsOtherPalettesSlots) {
    SystemPalette system;
    LogicalPalette a = PaletteOf(200, PC_RESERVED, 1);
    LogicalPalette b = PaletteOf(100, PC_RESERVED, 2);
    ASSERT_EQ(system.realize(A, a, true), 200u);
    // In the background only the 36 slots left are taken; the rest go to static colours.
    EXPECT_EQ(system.realize(B, b, false), 36u);
    // The 236 - 200 = 36 slots left are 210 to 245, so entry 35 gets the last one and entry 36
    // falls back to a static colour.
    EXPECT_EQ(system.slotFor(B, b, 0), 210);
    EXPECT_EQ(system.slotFor(B, b, 35), 245);
    EXPECT_TRUE(SystemPalette::isStaticSlot(system.slotFor(B, b, 36)));
    EXPECT_EQ(system.slotFor(A, a, 0), 10);

    // In the foreground, b takes the first free slots and a loses those it held.
    EXPECT_EQ(system.realize(B, b, true), 100u);
    // The foreground palette fills slots 10 to 109. Slot 150, once held by a, has no owner now: a
    // loses all its slots, not just those b needed.
    EXPECT_EQ(system.slotFor(B, b, 0), 10);
    EXPECT_EQ(system.owner(10), B);
    EXPECT_EQ(system.owner(150), 0);
    EXPECT_TRUE(SystemPalette::isStaticSlot(system.slotFor(A, a, 0)));
    // Of a's 200 entries only 236 - 100 = 136 find a free slot.
    EXPECT_EQ(system.realize(A, a, false), 136u);  // not intact any more: mapped afresh
}

TEST(SystemPalette, UnrealizeMapsAfreshAndReleaseFreesTheSlots) {
    SystemPalette system;
    LogicalPalette p = PaletteOf(3, PC_RESERVED);
    ASSERT_EQ(system.realize(A, p, true), 3u);
    p.entry(0) = {1, 2, 3, PC_RESERVED};
    // Changing an entry leaves the palette realized; without this call realize() would find it
    // intact and keep the old colour in the slot.
    p.unrealize();
    // Mapped again into the same slots: none is new, but the colours are set afresh.
    EXPECT_EQ(system.realize(A, p, true), 0u);
    EXPECT_EQ(system.slotFor(A, p, 0), 10);
    EXPECT_EQ(system.colour(10), (Rgb{1, 2, 3}));
    Rgb held = system.colour(10);
    system.release(A);
    EXPECT_EQ(system.freeSlots(), 236);
    EXPECT_EQ(system.owner(10), 0);
    EXPECT_EQ(system.colour(10), held);  // colours stay until a slot is taken again
}

TEST(SystemPalette, AnimateSetsOnlySlotsTheReservedEntryHolds) {
    SystemPalette system;
    LogicalPalette p(std::vector<PALETTEENTRY>{{1, 1, 1, PC_RESERVED}, {2, 2, 2, PC_NOCOLLAPSE}});
    EXPECT_FALSE(system.animate(A, p, 0));  // not realized yet
    system.realize(A, p, true);
    p.entry(0) = {50, 60, 70, PC_RESERVED};
    // PC_NOCOLLAPSE gives an entry its own slot but not the right to animate it, so slot 11 must
    // keep (2, 2, 2).
    p.entry(1) = {80, 90, 100, PC_NOCOLLAPSE};
    auto version = system.version();
    EXPECT_TRUE(system.animate(A, p, 0));
    EXPECT_FALSE(system.animate(A, p, 1));
    EXPECT_EQ(system.colour(10), (Rgb{50, 60, 70}));
    EXPECT_EQ(system.colour(11), (Rgb{2, 2, 2}));
    EXPECT_NE(system.version(), version);
    // Another palette took the slot: the entry holds it no more.
    LogicalPalette other = PaletteOf(1, PC_RESERVED);
    // Realized in the foreground, this palette gets slot 10, which entry 0 of p held until now.
    system.realize(B, other, true);
    p.entry(0) = {9, 9, 9, PC_RESERVED};
    EXPECT_FALSE(system.animate(A, p, 0));
    EXPECT_EQ(system.colour(10), RgbOf(other.entry(0)));
}

TEST(SystemPalette, AStepOfManyEntriesSetsTheSlotsEachHoldsAndTellsOnlyOfAChange) {
    SystemPalette system;
    LogicalPalette p(std::vector<PALETTEENTRY>{
        {1, 1, 1, PC_RESERVED}, {2, 2, 2, 0}, {3, 3, 3, PC_RESERVED}, {4, 4, 4, PC_RESERVED}});
    system.realize(A, p, true);
    // Read before the entries change, so the colours below are checked in the slots realize() gave
    // out.
    const int first = p.slot(0), third = p.slot(2), fourth = p.slot(3);
    p.entry(0) = {10, 20, 30, PC_RESERVED};
    p.entry(1) = {40, 50, 60, 0};
    p.entry(2) = {70, 80, 90, PC_RESERVED};
    p.entry(3) = {11, 12, 13, PC_RESERVED};
    // The range leaves the last entry out; the unreserved one holds no slot to set.
    auto version = system.version();
    // The last two arguments are a first entry and an end that is left out: entries 0 to 2, of
    // which two are reserved.
    EXPECT_EQ(system.animate(A, p, 0, 3), 2);
    EXPECT_EQ(system.colour(first), (Rgb{10, 20, 30}));
    EXPECT_EQ(system.colour(third), (Rgb{70, 80, 90}));
    EXPECT_EQ(system.colour(fourth), (Rgb{4, 4, 4}));
    EXPECT_NE(system.version(), version);
    // The same colours again change nothing a frame would show.
    version = system.version();
    // The result counts the slots the entries hold, changed or not; only the version tells whether
    // a colour really changed.
    EXPECT_EQ(system.animate(A, p, 0, 3), 2);
    EXPECT_EQ(system.version(), version);
    // An empty range: 3 is both start and end, so the changed entry 3 is left alone.
    EXPECT_EQ(system.animate(A, p, 3, 3), 0);
    EXPECT_EQ(system.version(), version);
}

TEST(SystemPalette, NearestStableSkipsFreeAndReservedSlots) {
    SystemPalette system;
    LogicalPalette p(
        std::vector<PALETTEENTRY>{{100, 50, 200, PC_RESERVED}, {30, 200, 90, PC_NOCOLLAPSE}});
    EXPECT_EQ(system.nearestStable({100, 50, 200}), SystemPalette::staticSlot(5));  // dark magenta
    system.realize(A, p, true);
    // Slot 10 matches exactly but is reserved and may animate, so the answer stays at 5; the
    // PC_NOCOLLAPSE colour in slot 11 can be used.
    EXPECT_EQ(system.nearestStable({100, 50, 200}), 5);
    EXPECT_EQ(system.nearestStable({30, 200, 90}), 11);
    // First of equals: black at slot 0, not a free slot still black.
    EXPECT_EQ(system.nearestStable({0, 0, 0}), 0);
}

}  // namespace
}  // namespace glimra
