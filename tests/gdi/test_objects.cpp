/*
 * Checks how long GDI objects live and which handles the calls accept. SelectObject and
 * SelectPalette return the object they replace, and the tests use that to see what a DC was
 * holding. A selected object cannot be deleted until another takes its place or the DC is
 * released, so the order of select, release and delete matters throughout. Each test builds its
 * own platform first, which gives it a fresh set of handles.
 */
#include <gtest/gtest.h>

#include <set>

#include "test_platform.h"
#include "win31.h"

namespace glimra {
namespace {

using testing::TestPlatform;

TEST(GdiObjects, StockObjectsAreDistinctAndStay) {
    TestPlatform tp;
    const int stock[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH,     DKGRAY_BRUSH,
                         BLACK_BRUSH, NULL_BRUSH,   WHITE_PEN,      BLACK_PEN,
                         NULL_PEN,    SYSTEM_FONT,  DEFAULT_PALETTE};
    // A set drops duplicates, so its size equals the list's length just when all the stock handles
    // differ.
    std::set<HGDIOBJ> handles;
    for (int index : stock) {
        HGDIOBJ h = GetStockObject(index);
        EXPECT_NE(h, 0) << index;
        EXPECT_EQ(GetStockObject(index), h) << index;
        handles.insert(h);
        // Deleting a stock object is harmless and deletes nothing.
        EXPECT_TRUE(DeleteObject(h)) << index;
        EXPECT_EQ(GetStockObject(index), h) << index;
    }
    EXPECT_EQ(handles.size(), std::size(stock));
    // 9 is a gap between the stock numbers, while -1 and 100 lie outside them.
    EXPECT_EQ(GetStockObject(9), 0);
    EXPECT_EQ(GetStockObject(-1), 0);
    EXPECT_EQ(GetStockObject(100), 0);
    HDC dc = GetDC(0);
    // The first call returns the white brush a fresh DC starts with, the second the black brush
    // that the first call put in.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(GRAY_BRUSH)), GetStockObject(BLACK_BRUSH));
}

TEST(GdiObjects, FreshDcHoldsTheDefaultObjects) {
    TestPlatform tp;
    HDC dc = GetDC(0);
    ASSERT_NE(dc, 0);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FONT));
    HPALETTE palette = GetStockObject(DEFAULT_PALETTE);
    EXPECT_EQ(SelectPalette(dc, palette, FALSE), palette);
    // The default palette is the 20 static colours.
    PALETTEENTRY entries[21]{};
    // With a count of 0 and no buffer the call reports the size of the palette; asking for 21
    // entries then yields the 20 that exist.
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 20u);
    EXPECT_EQ(GetPaletteEntries(palette, 0, 21, entries), 20u);
    EXPECT_EQ(entries[0].peRed, 0);
    EXPECT_EQ(entries[7].peRed, 192);
    // Entry 10 opens the upper half of the static colours with cream, whose green is 251.
    EXPECT_EQ(entries[10].peGreen, 251);
    EXPECT_EQ(entries[19].peBlue, 255);
    // Another DC starts afresh, whatever the first holds.
    HDC other = GetDC(0);
    EXPECT_NE(other, dc);
    EXPECT_EQ(SelectObject(other, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
}

TEST(GdiObjects, SelectObjectRefusesWhatItCannotSelect) {
    TestPlatform tp;
    HDC dc = GetDC(0);
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    EXPECT_EQ(SelectObject(0, brush), 0);
    EXPECT_EQ(SelectObject(dc, 0), 0);
    // 0x7777 was never handed out, so an unknown handle is refused like a null one.
    EXPECT_EQ(SelectObject(dc, 0x7777), 0);
    EXPECT_EQ(SelectObject(dc, dc), 0);  // a DC is no drawing object
    // Palettes are selected by SelectPalette only.
    EXPECT_EQ(SelectObject(dc, GetStockObject(DEFAULT_PALETTE)), 0);
    // The check on the kind of object works both ways: a brush is no palette for SelectPalette
    // either.
    EXPECT_EQ(SelectPalette(dc, brush, FALSE), 0);
    EXPECT_EQ(SelectPalette(0, GetStockObject(DEFAULT_PALETTE), FALSE), 0);
    EXPECT_FALSE(DeleteObject(dc));
}

TEST(GdiObjects, DeletingSelectedObjectsIsRefused) {
    TestPlatform tp;
    HDC dc = GetDC(0);
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    ASSERT_NE(brush, 0);
    SelectObject(dc, brush);
    EXPECT_FALSE(DeleteObject(brush));
    // Putting the white brush back frees the other one, so the same DeleteObject call that just
    // failed now succeeds.
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));  // gone
    EXPECT_EQ(SelectObject(dc, brush), 0);

    PALETTEENTRY entry{1, 2, 3, PC_RESERVED};
    // LOGPALETTE has room for one entry in its own array, so a one-entry palette needs no larger
    // block.
    LOGPALETTE lp{0x300, 1, {entry}};
    HPALETTE palette = CreatePalette(&lp);
    ASSERT_NE(palette, 0);
    HPALETTE previous = SelectPalette(dc, palette, FALSE);
    EXPECT_FALSE(DeleteObject(palette));
    // Releasing the DC lets go of what it held.
    ReleaseDC(0, dc);
    // No other palette was selected in place of this one, so the deletion works just because
    // ReleaseDC dropped the DC's hold on it.
    EXPECT_TRUE(DeleteObject(palette));
    EXPECT_EQ(previous, GetStockObject(DEFAULT_PALETTE));
    EXPECT_FALSE(DeleteObject(0));
    EXPECT_FALSE(UnrealizeObject(palette));
}

TEST(GdiObjects, CreatePaletteChecksItsInput) {
    TestPlatform tp;
    PALETTEENTRY entry{1, 2, 3, 0};
    LOGPALETTE good{0x300, 1, {entry}};
    LOGPALETTE oldVersion{0x200, 1, {entry}};
    LOGPALETTE empty{0x300, 0, {entry}};
    EXPECT_EQ(CreatePalette(nullptr), 0);
    EXPECT_EQ(CreatePalette(&oldVersion), 0);
    EXPECT_EQ(CreatePalette(&empty), 0);
    // The failure applies to the next call alone: the good palette is refused once and then
    // accepted unchanged.
    tp.failures().failNext(Service::CreatePalette);
    EXPECT_EQ(CreatePalette(&good), 0);
    HPALETTE palette = CreatePalette(&good);
    EXPECT_NE(palette, 0);
    PALETTEENTRY back{};
    EXPECT_EQ(GetPaletteEntries(palette, 0, 1, &back), 1u);
    EXPECT_EQ(back.peGreen, 2);
    // A start at the palette's end, entry 1 of 1, copies nothing and returns 0.
    EXPECT_EQ(GetPaletteEntries(palette, 1, 1, &back), 0u);
    EXPECT_EQ(GetPaletteEntries(0, 0, 1, &back), 0u);
    EXPECT_TRUE(UnrealizeObject(palette));
    EXPECT_TRUE(UnrealizeObject(GetStockObject(DEFAULT_PALETTE)));
    EXPECT_TRUE(DeleteObject(palette));
}

TEST(GdiObjects, GetDcFailsWhenSwitchedToAndReleaseChecksTheWindow) {
    TestPlatform tp;
    tp.failures().failNext(Service::GetDC);
    EXPECT_EQ(GetDC(0), 0);
    HDC dc = GetDC(0);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(ReleaseDC(0x4321, dc), 0);  // not the DC's window
    // The refused release must leave the DC working, which a query that still answers shows.
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
    // The desktop window and window 0 are the same screen.
    EXPECT_EQ(ReleaseDC(GetDesktopWindow(), dc), 1);
    // A second release of the same DC returns 0, as the handle is no longer valid.
    EXPECT_EQ(ReleaseDC(0, dc), 0);
    EXPECT_EQ(GetDC(0x4321), 0);  // no such window
}

}  // namespace
}  // namespace glimra
