/*
 * Checks drawing into windows from the GDI call to the colour on the screen, in modes of 16, 256,
 * 65536 and 16777216 colours. A call draws through a DC into the window's own surface, and the
 * screen is then composed from those surfaces in z-order. With 256 colours a surface holds palette
 * slots, so a palette change recolours what is already drawn; in the other modes the colour is
 * settled when it is drawn. Tests therefore look in two places: SurfaceOf() and GetPixel() for the
 * window, ScreenColour() for the composed result. A platform has to exist before any window or DC
 * is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "dib_fixture.h"
#include "platform_options.h"
#include "test_platform.h"
#include "window_fixture.h"

namespace glimra {
namespace {

using testing::CurrentScreen;
using testing::MakeIndexedDib;
using testing::MakePopup;
using testing::Options;
using testing::ScreenColour;
using testing::SurfaceOf;
using testing::TestDib;
using testing::TestPlatform;
using testing::TestPlatformOptions;

// The desktop's colour where no window covers it, the same in each mode tested here.
constexpr Rgb Desktop{192, 192, 192};
constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};

TestPlatformOptions Small(int colors) { return Options(colors, 64, 48); }

// A small screen of `colors` colours with one square popup at its corner, and the popup's DC.
struct ModeWindow {
    ModeWindow(int colors, int size)
        : tp(Small(colors)), window(MakePopup(0, 0, size, size)), dc(GetDC(window)) {}
    // The order of these members matters: the platform must be there before the popup is made, and
    // the popup before its DC is fetched.
    TestPlatform tp;
    HWND window;
    HDC dc;
};

// The case's mode and colour, for a failure's message.
std::string TraceOf(int colors, COLORREF colour) {
    std::ostringstream out;
    out << colors << " colours, " << std::hex << colour;
    return out.str();
}

TEST(WindowDrawing, PatBltFillsOnlyTheWindowAndTheScreenShowsIt) {
    TestPlatform tp(Small(256));
    HWND w = MakePopup(8, 4, 20, 10);
    ASSERT_NE(w, 0);
    HDC dc = GetDC(w);
    ASSERT_NE(dc, 0);
    EXPECT_TRUE(PatBlt(dc, 0, 0, 20, 10, WHITENESS));
    // Negative extents reach back from the corner; the rest lies outside the window.
    EXPECT_TRUE(PatBlt(dc, 5, 5, -5, -5, BLACKNESS));
    // Starts inside the window and runs out of it, so only columns 15 to 19 and rows 5 to 9 turn
    // black.
    EXPECT_TRUE(PatBlt(dc, 15, 5, 100, 100, BLACKNESS));
    const Surface& s = SurfaceOf(w);
    // Values here are slots: 0 is black, 255 is white. The negative blit covered (0, 0) up to but
    // not including (5, 5), so (4, 4) is black and (5, 5) still white.
    EXPECT_EQ(s.at(0, 0), 0u);
    EXPECT_EQ(s.at(4, 4), 0u);
    EXPECT_EQ(s.at(5, 5), 255u);
    EXPECT_EQ(s.at(14, 9), 255u);
    EXPECT_EQ(s.at(15, 5), 0u);
    EXPECT_EQ(s.at(19, 9), 0u);
    // The window covers columns 8 to 27 and rows 4 to 13 of the screen; these points lie just
    // inside and just outside its edges. Screen (13, 9) is the window's (5, 5).
    EXPECT_EQ(ScreenColour(7, 4), Desktop);
    EXPECT_EQ(ScreenColour(8, 4), Black);
    EXPECT_EQ(ScreenColour(13, 9), White);
    EXPECT_EQ(ScreenColour(27, 13), Black);
    EXPECT_EQ(ScreenColour(28, 13), Desktop);
    EXPECT_EQ(ScreenColour(27, 14), Desktop);
    EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, SRCCOPY));  // needs a source
    EXPECT_EQ(ReleaseDC(w, dc), 1);
}

TEST(WindowDrawing, BrushesAndInversion) {
    TestPlatform tp(Small(16777216));
    HWND w = MakePopup(0, 0, 10, 10);
    HDC dc = GetDC(w);
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    HGDIOBJ old = SelectObject(dc, brush);
    EXPECT_TRUE(PatBlt(dc, 0, 0, 10, 10, PATCOPY));
    EXPECT_EQ(GetPixel(dc, 9, 9), RGB(10, 20, 30));
    // The pixel already has the brush's colour, and a value combined with itself by exclusive or
    // gives 0: black.
    EXPECT_TRUE(PatBlt(dc, 1, 0, 1, 1, PATINVERT));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(PatBlt(dc, 0, 0, 10, 10, PATCOPY));  // a hollow brush paints nothing
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(10, 20, 30));
    // The right and bottom edges are exclusive, so only pixels (2, 2) and (3, 2) are filled.
    RECT r{2, 2, 4, 3};
    EXPECT_NE(FillRect(dc, &r, GetStockObject(WHITE_BRUSH)), 0);
    EXPECT_EQ(GetPixel(dc, 3, 2), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 4, 2), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(10, 20, 30));
    // The window is 10 wide, so column 10 is the first one outside.
    EXPECT_EQ(GetPixel(dc, 10, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, std::numeric_limits<int>::max(), 0), CLR_INVALID);
    // Extents far beyond any screen are cut to the window, with no overflow on the way.
    EXPECT_TRUE(PatBlt(dc, -2000000000, 9, 2100000000, 2000000000, WHITENESS));
    EXPECT_EQ(GetPixel(dc, 9, 9), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 9, 8), RGB(10, 20, 30));
    EXPECT_EQ(FillRect(dc, &r, 0), 0);
    EXPECT_EQ(FillRect(dc, nullptr, brush), 0);
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(WindowDrawing, InversionStaysWithinTheModesColours) {
    struct Case {
        int colors;
        COLORREF before;
        COLORREF after;
    };
    // Inversion flips the bits of the stored value, not of the colour. With 256 colours slot 7
    // becomes 255 - 7 = 248; with 16, colour 7 becomes 15 - 7 = 8. With 65536, red 128 is kept in
    // five bits as 16, flips to 15 and reads back as 15 * 8 + 3 = 123.
    const Case cases[] = {
        {256, RGB(128, 0, 0), RGB(0, 255, 255)},        // slot 1 and slot 254
        {256, RGB(192, 192, 192), RGB(128, 128, 128)},  // slot 7 and slot 248
        {16, RGB(128, 0, 0), RGB(0, 255, 255)},         // colour 1 and colour 14
        {16, RGB(192, 192, 192), RGB(128, 128, 128)},
        {65536, RGB(128, 0, 0), RGB(123, 255, 255)},
        {16777216, RGB(10, 20, 30), RGB(245, 235, 225)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TraceOf(c.colors, c.before));
        ModeWindow m(c.colors, 2);
        RECT r{0, 0, 2, 2};
        FillRect(m.dc, &r, CreateSolidBrush(c.before));
        EXPECT_TRUE(PatBlt(m.dc, 0, 0, 1, 1, DSTINVERT));
        EXPECT_EQ(GetPixel(m.dc, 0, 0), c.after);
        EXPECT_TRUE(PatBlt(m.dc, 0, 0, 1, 1, DSTINVERT));
        // A second inversion must restore the pixel. Pixel (1, 1) was filled but never inverted,
        // so it serves as the reference.
        EXPECT_EQ(GetPixel(m.dc, 0, 0), GetPixel(m.dc, 1, 1));
    }
}

TEST(WindowDrawing, BrushOfAPaletteEntry) {
    for (int colors : {256, 16777216}) {
        SCOPED_TRACE(colors);
        ModeWindow m(colors, 2);
        HDC dc = m.dc;
        // LOGPALETTE has room for one entry only and the others follow it directly in memory, so
        // the block is made larger than the struct.
        std::vector<std::uint8_t> block(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
        auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
        *lp = LOGPALETTE{0x300, 2, {{10, 20, 30, PC_RESERVED}}};
        lp->palPalEntry[1] = {200, 100, 50, PC_RESERVED};
        HPALETTE palette = CreatePalette(lp);
        SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
        RECT left{0, 0, 1, 2};
        RECT right{1, 0, 2, 2};
        FillRect(dc, &left, CreateSolidBrush(PALETTEINDEX(1)));
        // PALETTERGB looks for the nearest entry in the DC's palette: (12, 18, 33) is off entry 0
        // by (2, 2, 3), so that entry's colour is what shows.
        FillRect(dc, &right, CreateSolidBrush(PALETTERGB(12, 18, 33)));
        EXPECT_EQ(GetPixel(dc, 0, 0), RGB(200, 100, 50));
        EXPECT_EQ(GetPixel(dc, 1, 0), RGB(10, 20, 30));
        // On the palette device the brush drew with the entry's slot: it animates.
        PALETTEENTRY next{1, 2, 3, PC_RESERVED};
        // Starts at entry 1 and changes one entry, the one the left brush names.
        AnimatePalette(palette, 1, 1, &next);
        EXPECT_EQ(GetPixel(dc, 0, 0), colors == 256 ? RGB(1, 2, 3) : RGB(200, 100, 50));
    }
}

TEST(WindowDrawing, SolidBrushColourPerMode) {
    struct Case {
        int colors;
        COLORREF brush;
        COLORREF shown;
    };
    // With 256 and 16 colours the brush takes the nearest fixed colour. With 65536, each part is
    // cut to 5, 6 and 5 bits and widened again: 200 becomes 25 and then 25 * 8 + 6 = 206, 100
    // becomes 25 and then 25 * 4 + 1 = 101, 50 becomes 6 and then 6 * 8 + 1 = 49.
    const Case cases[] = {
        {256, RGB(250, 5, 5), RGB(255, 0, 0)},
        {256, RGB(190, 218, 195), RGB(192, 220, 192)},  // money green, a static colour
        {256, RGB(100, 100, 100), RGB(128, 128, 128)},
        {16, RGB(200, 100, 50), RGB(128, 128, 0)},
        {16, RGB(250, 250, 250), RGB(255, 255, 255)},
        {65536, RGB(200, 100, 50), RGB(206, 101, 49)},
        {16777216, RGB(200, 100, 50), RGB(200, 100, 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TraceOf(c.colors, c.brush));
        ModeWindow m(c.colors, 4);
        RECT r{0, 0, 4, 4};
        FillRect(m.dc, &r, CreateSolidBrush(c.brush));
        // The pixel is read twice, from the window and from the composed screen, so a colour lost
        // on the way between them shows up.
        EXPECT_EQ(GetPixel(m.dc, 1, 1), c.shown);
        EXPECT_EQ(ScreenColour(1, 1), RgbOf(c.shown));
    }
}

// A full-screen 64 x 48 DIB whose pixel (x, row) holds (x + 3 * row) mod 235, drawn through
// a realized palette of 235 reserved entries.
struct AnimatedScene {
    explicit AnimatedScene(int colors) : tp(Small(colors)) {
        window = MakePopup(0, 0, 64, 48);
        dc = GetDC(window);
        // The struct's own entry makes room for one more than the 235 used.
        std::vector<std::uint8_t> block(sizeof(LOGPALETTE) + 235 * sizeof(PALETTEENTRY));
        auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
        lp->palVersion = 0x300;
        lp->palNumEntries = 235;
        for (int i = 0; i < 235; ++i) lp->palPalEntry[i] = colourOf(i, 0);
        palette = CreatePalette(lp);
        previous = SelectPalette(dc, palette, FALSE);
        // Must come before any blit: on the palette device an entry gets its slot only here, and a
        // blit through an unrealized palette would draw static colours that don't animate.
        RealizePalette(dc);
        for (int r = 0; r < 48; ++r)
            for (int x = 0; x < 64; ++x) dib.row(r)[x] = static_cast<std::uint8_t>(valueAt(x, r));
    }
    // For a 64 x 48 picture the largest sum is 63 + 3 * 47 = 204, so the remainder changes nothing
    // and each index lies within the palette.
    static int valueAt(int x, int row) { return (x + 3 * row) % 235; }
    // Red rises with i and green falls, so entries differ at any one shift. Blue is the shift
    // itself, so a new shift changes each colour. The red sum fits a byte for the shifts used: 234
    // + 17 = 251.
    static PALETTEENTRY colourOf(int i, int shift) {
        return {static_cast<BYTE>(i + shift), static_cast<BYTE>(255 - i), static_cast<BYTE>(shift),
                PC_RESERVED};
    }
    // With DIB_PAL_COLORS the picture's colour table names entries of the DC's palette instead of
    // colours. The result is the number of rows drawn, 48 for the whole picture.
    int blit() {
        return SetDIBitsToDevice(dc, 0, 0, 64, 48, 0, 0, 0, 48, dib.bits.data(), dib.header(),
                                 DIB_PAL_COLORS);
    }
    // Replaces all 235 colours in one call without drawing anything, so a difference on the screen
    // can come only from the palette.
    void animate(int shift) {
        std::vector<PALETTEENTRY> entries;
        for (int i = 0; i < 235; ++i) entries.push_back(colourOf(i, shift));
        AnimatePalette(palette, 0, 235, entries.data());
    }

    TestPlatform tp;
    HWND window = 0;
    HDC dc = 0;
    HPALETTE palette = 0;
    HPALETTE previous = 0;
    TestDib dib = MakeIndexedDib(64, 48, 235);
};

TEST(WindowDrawing, AnimatePaletteRecoloursTheBlitWithoutTouchingPixels) {
    AnimatedScene scene(256);
    EXPECT_EQ(scene.blit(), 48);
    const Surface& s = SurfaceOf(scene.window);
    // Screen row y shows DIB row 47 - y, through the slot each palette entry holds.
    EXPECT_EQ(s.at(0, 47), 10u);
    // The picture is stored bottom row first. Screen row 0 is DIB row 47, so the index is 5 + 3 *
    // 47 = 146, and its slot is 10 + 146 = 156.
    EXPECT_EQ(s.at(5, 0), static_cast<Pixel>(10 + AnimatedScene::valueAt(5, 47)));
    // Copied out, because s refers to the live surface and would otherwise be compared with
    // itself.
    std::vector<Pixel> before = s.values();
    EXPECT_EQ(ScreenColour(5, 0), RgbOf(AnimatedScene::colourOf(AnimatedScene::valueAt(5, 47), 0)));

    scene.animate(17);
    // The slots in the window stay as they were; the new colours appear when the screen turns
    // slots into colours.
    EXPECT_EQ(s.values(), before);
    for (int y : {0, 20, 47})
        for (int x : {0, 33, 63})
            EXPECT_EQ(ScreenColour(x, y),
                      RgbOf(AnimatedScene::colourOf(AnimatedScene::valueAt(x, 47 - y), 17)))
                << x << "," << y;
}

TEST(WindowDrawing, WithoutPaletteDeviceTheBlitKeepsItsColours) {
    AnimatedScene scene(16777216);
    EXPECT_EQ(scene.blit(), 48);
    std::vector<std::uint8_t> before;
    // Takes the whole screen rather than a few points, so a single recoloured pixel would fail the
    // test.
    CurrentScreen().toRgb(before);
    EXPECT_EQ(ScreenColour(5, 0), RgbOf(AnimatedScene::colourOf(AnimatedScene::valueAt(5, 47), 0)));
    scene.animate(17);
    std::vector<std::uint8_t> after;
    CurrentScreen().toRgb(after);
    EXPECT_EQ(after, before);
    // A new blit takes the palette as it is now.
    scene.blit();
    // The index is 146 as before, and its colour is now (146 + 17, 255 - 146, 17) = (163, 109,
    // 17).
    EXPECT_EQ(ScreenColour(5, 0),
              RgbOf(AnimatedScene::colourOf(AnimatedScene::valueAt(5, 47), 17)));
}

TEST(WindowDrawing, DibColoursPerModeAtTheBlit) {
    // Every pixel is index 0, which stands for (200, 100, 50): a palette entry of the DC's
    // palette with DIB_PAL_COLORS, the DIB's own colour table with DIB_RGB_COLORS.
    struct Case {
        UINT use;
        int colors;
        Rgb shown;
    };
    // Both uses must end at the same colour in the same mode: the nearest fixed one, (128, 128,
    // 0), with 16 colours, and the exact one with 16777216.
    const Case cases[] = {
        {DIB_PAL_COLORS, 16, {128, 128, 0}},        {DIB_PAL_COLORS, 65536, {206, 101, 49}},
        {DIB_PAL_COLORS, 16777216, {200, 100, 50}}, {DIB_RGB_COLORS, 256, {128, 128, 0}},
        {DIB_RGB_COLORS, 16, {128, 128, 0}},        {DIB_RGB_COLORS, 16777216, {200, 100, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.use) + " at " + std::to_string(c.colors) + " colours");
        ModeWindow m(c.colors, 4);
        HDC dc = m.dc;
        TestDib dib =
            c.use == DIB_PAL_COLORS ? MakeIndexedDib(4, 4, 1) : testing::MakeDib(4, 4, 8, 1);
        if (c.use == DIB_PAL_COLORS) {
            // The palette is selected but never realized; without a palette device the entry's
            // colour is used all the same.
            LOGPALETTE lp{0x300, 1, {{200, 100, 50, 0}}};
            SelectPalette(dc, CreatePalette(&lp), FALSE);
        } else {
            // RGBQUAD stores blue first, so this is red 200, green 100, blue 50.
            RGBQUAD q{50, 100, 200, 0};
            std::memcpy(dib.table(), &q, sizeof q);
        }
        // Each pixel has to be index 0, the only entry filled in.
        std::fill(dib.bits.begin(), dib.bits.end(), 0);
        EXPECT_EQ(
            SetDIBitsToDevice(dc, 0, 0, 4, 4, 0, 0, 0, 4, dib.bits.data(), dib.header(), c.use), 4);
        EXPECT_EQ(ScreenColour(2, 2), c.shown);
    }
}

TEST(WindowDrawing, UnrealizedPaletteDrawsWithNearestStaticColours) {
    TestPlatform tp(Small(256));
    HWND w = MakePopup(0, 0, 4, 4);
    HDC dc = GetDC(w);
    LOGPALETTE lp{0x300, 1, {{250, 250, 10, PC_RESERVED}}};
    SelectPalette(dc, CreatePalette(&lp), FALSE);
    TestDib dib = MakeIndexedDib(4, 4, 1);
    std::fill(dib.bits.begin(), dib.bits.end(), 0);
    SetDIBitsToDevice(dc, 0, 0, 4, 4, 0, 0, 0, 4, dib.bits.data(), dib.header(), DIB_PAL_COLORS);
    // The entry has no slot before RealizePalette(), so the blit falls back to the nearest static
    // colour.
    EXPECT_EQ(SurfaceOf(w).at(0, 0), 251u);  // static yellow
    RealizePalette(dc);
    // The slot is chosen at the blit, so the picture must be drawn again to use the entry's own
    // slot, the first free one.
    SetDIBitsToDevice(dc, 0, 0, 4, 4, 0, 0, 0, 4, dib.bits.data(), dib.header(), DIB_PAL_COLORS);
    EXPECT_EQ(SurfaceOf(w).at(0, 0), 10u);
    EXPECT_EQ(ScreenColour(0, 0), (Rgb{250, 250, 10}));
}

TEST(WindowDrawing, SetDIBitsToDeviceRefusesBadCalls) {
    TestPlatform tp(Small(256));
    HWND w = MakePopup(0, 0, 4, 4);
    HDC dc = GetDC(w);
    TestDib dib = MakeIndexedDib(4, 4, 4);
    // Varies one argument at a time while the others stay valid, so each 0 below is due to that
    // argument alone.
    auto blit = [&](HDC to, const void* bits, const BITMAPINFO* info, UINT use) {
        return SetDIBitsToDevice(to, 0, 0, 4, 4, 0, 0, 0, 4, bits, info, use);
    };
    EXPECT_EQ(blit(0, dib.bits.data(), dib.header(), DIB_PAL_COLORS), 0);
    EXPECT_EQ(blit(dc, nullptr, dib.header(), DIB_PAL_COLORS), 0);
    EXPECT_EQ(blit(dc, dib.bits.data(), nullptr, DIB_PAL_COLORS), 0);
    // The use must be DIB_RGB_COLORS or DIB_PAL_COLORS, and 7 is neither.
    EXPECT_EQ(blit(dc, dib.bits.data(), dib.header(), 7), 0);
    // The desktop takes the call and shows nothing of it.
    HDC desktop = GetDC(0);
    EXPECT_EQ(blit(desktop, dib.bits.data(), dib.header(), DIB_PAL_COLORS), 4);
    EXPECT_TRUE(PatBlt(desktop, 0, 0, 64, 48, BLACKNESS));
    EXPECT_EQ(ScreenColour(40, 40), Desktop);
    EXPECT_EQ(GetPixel(desktop, 40, 40), RGB(192, 192, 192));
}

TEST(WindowDrawing, WindowsComposeInZOrderAndUncoverIntact) {
    TestPlatform tp(Small(16777216));
    HWND below = MakePopup(0, 0, 30, 30);
    HDC dc = GetDC(below);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 30, 30};
    FillRect(dc, &all, red);
    EXPECT_EQ(ScreenColour(20, 20), (Rgb{255, 0, 0}));
    HWND above = MakePopup(10, 10, 30, 30, WHITE_BRUSH);
    ASSERT_NE(above, 0);
    // The windows cover 0 to 29 and 10 to 39 both ways: (20, 20) is in both, (5, 5) only in the
    // lower, (35, 35) only in the upper, (45, 45) in neither.
    EXPECT_EQ(ScreenColour(20, 20), White);
    EXPECT_EQ(ScreenColour(5, 5), (Rgb{255, 0, 0}));
    EXPECT_EQ(ScreenColour(35, 35), White);
    EXPECT_EQ(ScreenColour(45, 45), Desktop);
    // The window below draws only into its own pixels, never over the one above.
    FillRect(dc, &all, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(ScreenColour(20, 20), White);
    EXPECT_EQ(ScreenColour(5, 5), Black);
    DestroyWindow(above);
    // The black was drawn while this point was covered. It appears without a new fill because the
    // lower window keeps its pixels even where they can't be seen.
    EXPECT_EQ(ScreenColour(20, 20), Black);
    EXPECT_EQ(ScreenColour(35, 35), Desktop);
}

TEST(WindowDrawing, DcOfAWindowThatWentDrawsNothing) {
    TestPlatform tp(Small(256));
    HWND w = MakePopup(0, 0, 4, 4);
    HDC dc = GetDC(w);
    DestroyWindow(w);
    EXPECT_FALSE(PatBlt(dc, 0, 0, 4, 4, BLACKNESS));
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    // The DC outlives its window: it still answers questions about the device and can be released,
    // but drawing and reading pixels fail. A new DC for the window is refused.
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 8);
    EXPECT_EQ(ReleaseDC(w, dc), 1);
    EXPECT_EQ(GetDC(w), 0);
}

TEST(WindowDrawing, CompositionFollowsEveryChange) {
    TestPlatform tp(Small(256));
    HWND w = MakePopup(0, 0, 8, 8);
    HDC dc = GetDC(w);
    CurrentScreen().compose();
    // Read after compose(), so that the changes made by creating the window are already counted.
    auto version = CurrentScreen().pixelVersion();
    CurrentScreen().compose();
    EXPECT_EQ(CurrentScreen().pixelVersion(), version);  // nothing changed: not composed again
    PatBlt(dc, 0, 0, 1, 1, WHITENESS);
    EXPECT_EQ(CurrentScreen().compose().at(0, 0), 255u);
    EXPECT_NE(CurrentScreen().pixelVersion(), version);
    // A palette change recolours without composing again.
    LOGPALETTE lp{0x300, 1, {{1, 2, 3, PC_RESERVED}}};
    HPALETTE palette = CreatePalette(&lp);
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    TestDib dib = MakeIndexedDib(1, 1, 1);
    // The blit goes to column 1, beside the white pixel drawn before, and uses entry 0, which
    // holds a slot by now.
    dib.bits[0] = 0;
    SetDIBitsToDevice(dc, 1, 0, 1, 1, 0, 0, 0, 1, dib.bits.data(), dib.header(), DIB_PAL_COLORS);
    EXPECT_EQ(ScreenColour(1, 0), (Rgb{1, 2, 3}));
    // Taken once the screen has been read with the blit in it; an earlier value would differ
    // because of the blit and not the palette.
    version = CurrentScreen().pixelVersion();
    PALETTEENTRY next{9, 8, 7, PC_RESERVED};
    AnimatePalette(palette, 0, 1, &next);
    EXPECT_EQ(ScreenColour(1, 0), (Rgb{9, 8, 7}));
    // The colour changed but the pixel version did not, so anyone who caches colours must watch
    // the palette as well as this version.
    EXPECT_EQ(CurrentScreen().pixelVersion(), version);
}

}  // namespace
}  // namespace glimra
