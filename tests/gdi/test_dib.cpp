/*
 * Follows a bitmap from its header to pixels on a surface. ReadDibFormat accepts or refuses the
 * header and works out the row stride and table size, a lookup table turns index pixels into
 * device pixels, and DrawDib places the rows through a target that has an origin and a clip.
 * Surfaces start out filled with a marker value, so the tests see what was left alone as well as
 * what was drawn. DIB rows count from the bottom and surface rows from the top, which is why the
 * expected rows appear reversed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "dib_fixture.h"
#include "gdi/dib.h"

namespace glimra {
namespace {

using testing::MakeDib;
using testing::TestDib;

// Lies outside 1000..1255, the range IdentityLut gives, so a pixel left alone cannot pass for a
// drawn one.
constexpr Pixel Untouched = 0xEEEE;

// Pixel value v draws as 1000 + v.
PixelLut IdentityLut() {
    PixelLut lut;
    // The offset of 1000 shows that a pixel went through the table: a raw index copied straight to
    // the surface would stay below 256.
    for (unsigned i = 0; i < 256; ++i) lut[i] = 1000 + i;
    return lut;
}

// Used for 24-bit pixels, which carry their own colour and have no table entry to look up.
Pixel DirectOf(Rgb c) { return PackPixel(c); }

// Origin (0, 0) and a clip covering the whole surface, so window and surface coordinates agree.
// The clip's right and bottom edges are exclusive, and the size must fit an INT16.
DrawTarget TargetOn(Surface& s) {
    return {&s, 0, 0, RECT{0, 0, static_cast<INT16>(s.width()), static_cast<INT16>(s.height())}};
}

// Copies surface row y, counted from the top, so that a failed comparison prints the whole row.
std::vector<Pixel> RowOf(const Surface& s, int y) {
    return std::vector<Pixel>(s.row<Pixel>(y), s.row<Pixel>(y) + s.width());
}

TEST(Dib, HeaderIsReadOrRefused) {
    struct Case {
        const char* what;
        void (*change)(BITMAPINFOHEADER&);
    };
    // Each change breaks one field of a header that is otherwise good, so a refusal can be put
    // down to that field.
    const Case refused[] = {
        {"short header", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
        {"two planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }},
        {"RLE8", [](BITMAPINFOHEADER& h) { h.biCompression = 1; }},
        {"no width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        {"no height", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }},
        {"top-down", [](BITMAPINFOHEADER& h) { h.biHeight = -4; }},
        {"16 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 16; }},
        {"2 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 2; }},
    };
    for (const auto& c : refused) {
        TestDib d = MakeDib(4, 4, 8);
        c.change(d.h());
        EXPECT_FALSE(ReadDibFormat(d.header(), DIB_PAL_COLORS)) << c.what;
    }
    TestDib d = MakeDib(4, 4, 8);
    EXPECT_FALSE(ReadDibFormat(nullptr, DIB_PAL_COLORS));
    // 2 is neither DIB_RGB_COLORS nor DIB_PAL_COLORS, so the colour use is checked as well as the
    // header.
    EXPECT_FALSE(ReadDibFormat(d.header(), 2));
    EXPECT_TRUE(ReadDibFormat(d.header(), DIB_RGB_COLORS));
}

TEST(Dib, StrideAndColourTableSize) {
    struct Case {
        int width;
        int bitCount;
        DWORD clrUsed;
        std::size_t stride;
        unsigned tableSize;
    };
    // Rows round up to 4 bytes: 33 one-bit pixels need 33 bits, so two 32-bit units, 8 bytes. A
    // biClrUsed of 0 means the full table for the depth, 300 is cut to 256 at 8 bits, and 24-bit
    // pixels have no table.
    const Case cases[] = {
        {1, 8, 0, 4, 256},       {3, 8, 235, 4, 235}, {4, 8, 256, 4, 256}, {5, 8, 300, 8, 256},
        {642, 8, 235, 644, 235}, {9, 4, 0, 8, 16},    {8, 4, 3, 4, 3},     {33, 1, 0, 8, 2},
        {3, 24, 0, 12, 0},       {4, 24, 0, 12, 0},
    };
    for (const auto& c : cases) {
        TestDib d = MakeDib(c.width, 2, c.bitCount, c.clrUsed);
        auto f = ReadDibFormat(d.header(), DIB_PAL_COLORS);
        ASSERT_TRUE(f) << c.width << "x" << c.bitCount;
        EXPECT_EQ(f->stride, c.stride) << c.width << "x" << c.bitCount;
        EXPECT_EQ(f->tableSize, c.tableSize) << c.width << "x" << c.bitCount;
    }
    // The colour table starts biSize bytes into the header.
    TestDib d = MakeDib(4, 4, 8, 2);
    // The table now starts 4 bytes later than the usual 40. Bytes 40 to 43 are still zero, so a
    // reader that ignores biSize would get index 0 twice instead of 7 and 9.
    d.h().biSize = 44;
    std::uint16_t indices[2] = {7, 9};
    std::memcpy(d.info.data() + 44, indices, sizeof indices);
    auto f = ReadDibFormat(d.header(), DIB_PAL_COLORS);
    ASSERT_TRUE(f);
    EXPECT_EQ(PaletteIndexAt(*f, 0), 7);
    EXPECT_EQ(PaletteIndexAt(*f, 1), 9);
}

TEST(Dib, LutGivesEntryZeroBeyondTheTable) {
    TestDib d = MakeDib(4, 1, 8, 3);
    for (unsigned i = 0; i < 3; ++i) d.setPaletteIndex(i, static_cast<std::uint16_t>(40 + i));
    auto f = ReadDibFormat(d.header(), DIB_PAL_COLORS);
    ASSERT_TRUE(f);
    int calls = 0;
    // The callback runs once per table entry, three times here, and not for all 256 pixel values.
    // Values 3 to 255 take entry 0's result, 500 + 40 = 540, so a stray pixel value still has a
    // defined colour.
    PixelLut lut = BuildLut(*f, [&](unsigned entry) {
        ++calls;
        return 500u + PaletteIndexAt(*f, entry);
    });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(lut[0], 540u);
    EXPECT_EQ(lut[2], 542u);
    EXPECT_EQ(lut[3], 540u);
    EXPECT_EQ(lut[255], 540u);

    TestDib rgb = MakeDib(4, 1, 8, 1);
    // RGBQUAD stores blue, green, red, so 10, 20, 30 must come back as red 30, green 20, blue 10.
    RGBQUAD q{10, 20, 30, 0};
    std::memcpy(rgb.table(), &q, sizeof q);
    auto fr = ReadDibFormat(rgb.header(), DIB_RGB_COLORS);
    EXPECT_EQ(TableColourAt(*fr, 0), (Rgb{30, 20, 10}));
}

TEST(Dib, BottomRowLastOnScreenWithPaddedRows) {
    // Three 8-bit pixels fill a 4-byte row. A reader stepping by 3 would take the 0xAB padding as
    // the second row's first pixel and draw 1171.
    TestDib d = MakeDib(3, 3, 8);
    const std::uint8_t rows[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};  // bottom row first
    for (int r = 0; r < 3; ++r) std::memcpy(d.row(r), rows[r], 3);
    auto f = ReadDibFormat(d.header(), DIB_PAL_COLORS);
    Surface s(PixelFormat::Colours32, 3, 3, Untouched);
    DibResult result =
        DrawDib(*f, d.bits.data(), {0, 0, 3, 3, 0, 0, 0, 3}, IdentityLut(), DirectOf, TargetOn(s));
    EXPECT_EQ(result.scanLines, 3);
    EXPECT_TRUE(result.drew);
    EXPECT_EQ(RowOf(s, 0), (std::vector<Pixel>{1007, 1008, 1009}));
    EXPECT_EQ(RowOf(s, 1), (std::vector<Pixel>{1004, 1005, 1006}));
    EXPECT_EQ(RowOf(s, 2), (std::vector<Pixel>{1001, 1002, 1003}));
}

// A 4 x 4 DIB whose pixel (x, row) holds 10 * row + x.
TestDib NumberedDib() {
    // The value tells where a pixel came from: 1021 on the surface is row 2, x 1, after the lookup
    // table adds its 1000.
    TestDib d = MakeDib(4, 4, 8);
    for (int r = 0; r < 4; ++r)
        for (int x = 0; x < 4; ++x) d.row(r)[x] = static_cast<std::uint8_t>(10 * r + x);
    return d;
}

TEST(Dib, SourceRectangleCountsRowsFromTheBottom) {
    TestDib d = NumberedDib();
    auto f = ReadDibFormat(d.header(), DIB_PAL_COLORS);
    Surface s(PixelFormat::Colours32, 4, 4, Untouched);
    // Source x 1..2, rows 1..2 to destination (1, 0).
    DrawDib(*f, d.bits.data(), {1, 0, 2, 2, 1, 1, 0, 4}, IdentityLut(), DirectOf, TargetOn(s));
    const Pixel U = Untouched;
    // The top line shows the higher of the two source rows, row 2, because rows count upwards in
    // the bitmap and downwards on the screen.
    EXPECT_EQ(RowOf(s, 0), (std::vector<Pixel>{U, 1021, 1022, U}));
    EXPECT_EQ(RowOf(s, 1), (std::vector<Pixel>{U, 1011, 1012, U}));
    EXPECT_EQ(RowOf(s, 2), (std::vector<Pixel>(4, U)));
    // A source rectangle reaching beyond the bitmap draws only what the bitmap has.
    Surface t(PixelFormat::Colours32, 4, 4, Untouched);
    DrawDib(*f, d.bits.data(), {0, 0, 4, 4, 2, 2, 0, 4}, IdentityLut(), DirectOf, TargetOn(t));
    EXPECT_EQ(RowOf(t, 0), (std::vector<Pixel>(4, U)));  // source row 5
    EXPECT_EQ(RowOf(t, 2), (std::vector<Pixel>{1032, 1033, U, U}));
    EXPECT_EQ(RowOf(t, 3), (std::vector<Pixel>{1022, 1023, U, U}));
}

TEST(Dib, BandOfScanLines) {
    TestDib whole = NumberedDib();
    auto f = ReadDibFormat(whole.header(), DIB_PAL_COLORS);
    const Pixel U = Untouched;
    struct Case {
        // Start and lines choose which DIB rows the buffer holds; the placement still describes
        // the whole 4 x 4 picture. With start 3 and 5 lines just row 3 exists, so the result is 1,
        // and a start of 4 is past the top and gives 0.
        unsigned start;
        unsigned lines;
        int result;
        std::vector<int> drawnRows;  // DIB rows that reach the screen
    };
    // A band reaching beyond the bitmap's top is cut there.
    const Case cases[] = {
        {0, 4, 4, {0, 1, 2, 3}}, {1, 2, 2, {1, 2}}, {3, 5, 1, {3}}, {4, 1, 0, {}}, {0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        // The buffer holds only the band's rows, the band's first row first.
        std::vector<std::uint8_t> band;
        // The test bitmap has four rows, so the copy stops there even when the band claims more.
        for (unsigned r = c.start; r < c.start + c.lines && r < 4; ++r)
            band.insert(band.end(), whole.row(static_cast<int>(r)),
                        whole.row(static_cast<int>(r)) + 4);
        // A spare row of 0xAB follows the band: reading one row too far would give 1171, and an
        // empty band still has a real buffer to pass.
        band.resize(band.size() + 4, 0xAB);
        Surface s(PixelFormat::Colours32, 4, 4, Untouched);
        DibResult result = DrawDib(*f, band.data(), {0, 0, 4, 4, 0, 0, c.start, c.lines},
                                   IdentityLut(), DirectOf, TargetOn(s));
        EXPECT_EQ(result.scanLines, c.result) << c.start << "+" << c.lines;
        for (int r = 0; r < 4; ++r) {
            bool drawn = std::find(c.drawnRows.begin(), c.drawnRows.end(), r) != c.drawnRows.end();
            std::vector<Pixel> expected(4, U);
            if (drawn)
                for (int x = 0; x < 4; ++x) expected[x] = 1000u + static_cast<Pixel>(10 * r + x);
            EXPECT_EQ(RowOf(s, 3 - r), expected) << c.start << "+" << c.lines << " row " << r;
        }
    }
}

TEST(Dib, ClippedToTheTargetAndMovedByItsOrigin) {
    TestDib d = NumberedDib();
    auto f = ReadDibFormat(d.header(), DIB_PAL_COLORS);
    const Pixel U = Untouched;
    Surface s(PixelFormat::Colours32, 6, 5, Untouched);
    // The window's origin is (2, 1) in its surface; it may draw in x 2..4, y 1..3.
    DrawTarget target{&s, 2, 1, RECT{2, 1, 5, 4}};
    DibResult result =
        DrawDib(*f, d.bits.data(), {-1, 0, 4, 4, 0, 0, 0, 4}, IdentityLut(), DirectOf, target);
    EXPECT_TRUE(result.drew);
    // The result counts the scan lines of the band, 4, and not the three that were visible.
    EXPECT_EQ(result.scanLines, 4);
    EXPECT_EQ(RowOf(s, 0), (std::vector<Pixel>(6, U)));
    EXPECT_EQ(RowOf(s, 1), (std::vector<Pixel>{U, U, 1031, 1032, 1033, U}));
    EXPECT_EQ(RowOf(s, 2), (std::vector<Pixel>{U, U, 1021, 1022, 1023, U}));
    EXPECT_EQ(RowOf(s, 3), (std::vector<Pixel>{U, U, 1011, 1012, 1013, U}));
    EXPECT_EQ(RowOf(s, 4), (std::vector<Pixel>(6, U)));

    // Wholly outside the clip, or a clip beyond the surface: nothing drawn, no fault.
    Surface t(PixelFormat::Colours32, 4, 4, Untouched);
    // The clip is larger than the surface on all sides, so drawing must also be bounded by the
    // surface itself or it would write outside its memory.
    DrawTarget beyond{&t, 0, 0, RECT{-10, -10, 100, 100}};
    EXPECT_FALSE(
        DrawDib(*f, d.bits.data(), {10, 0, 4, 4, 0, 0, 0, 4}, IdentityLut(), DirectOf, beyond)
            .drew);
    // Moving the picture by (-2, -2) brings source x 2 of row 1 to the top left corner, so 1012
    // comes first.
    EXPECT_TRUE(
        DrawDib(*f, d.bits.data(), {-2, -2, 4, 4, 0, 0, 0, 4}, IdentityLut(), DirectOf, beyond)
            .drew);
    EXPECT_EQ(RowOf(t, 0), (std::vector<Pixel>{1012, 1013, U, U}));
    EXPECT_EQ(RowOf(t, 1), (std::vector<Pixel>{1002, 1003, U, U}));
    EXPECT_EQ(RowOf(t, 2), (std::vector<Pixel>(4, U)));
}

TEST(Dib, FourOneAndTwentyFourBitPixels) {
    const Pixel U = Untouched;
    {
        TestDib d = MakeDib(3, 1, 4);
        // The high four bits are the left pixel: 0x5A gives 5 then 10, and 0xF0 gives 15 with its
        // low half unused because the row has three pixels.
        d.row(0)[0] = 0x5A;
        d.row(0)[1] = 0xF0;
        auto f = ReadDibFormat(d.header(), DIB_PAL_COLORS);
        Surface s(PixelFormat::Colours32, 4, 1, Untouched);
        DrawDib(*f, d.bits.data(), {0, 0, 3, 1, 0, 0, 0, 1}, IdentityLut(), DirectOf, TargetOn(s));
        EXPECT_EQ(RowOf(s, 0), (std::vector<Pixel>{1005, 1010, 1015, U}));
    }
    {
        TestDib d = MakeDib(10, 1, 1);
        // The top bit is the leftmost pixel, and the tenth pixel is the second bit of the next
        // byte.
        d.row(0)[0] = 0xA1;  // 1010 0001
        d.row(0)[1] = 0x80;  // 1.
        auto f = ReadDibFormat(d.header(), DIB_PAL_COLORS);
        Surface s(PixelFormat::Colours32, 10, 1, Untouched);
        DrawDib(*f, d.bits.data(), {0, 0, 10, 1, 0, 0, 0, 1}, IdentityLut(), DirectOf, TargetOn(s));
        EXPECT_EQ(RowOf(s, 0),
                  (std::vector<Pixel>{1001, 1000, 1001, 1000, 1000, 1000, 1000, 1001, 1001, 1000}));
    }
    {
        TestDib d = MakeDib(2, 2, 24);
        // Each row has 6 bytes of pixels in a stride of 8. Bytes 1, 2, 3 are blue 1, green 2, red
        // 3, which pack to 0x030201.
        const std::uint8_t bottom[6] = {1, 2, 3, 4, 5, 6};  // blue, green, red
        const std::uint8_t top[6] = {7, 8, 9, 10, 11, 12};
        std::memcpy(d.row(0), bottom, 6);
        std::memcpy(d.row(1), top, 6);
        auto f = ReadDibFormat(d.header(), DIB_RGB_COLORS);
        Surface s(PixelFormat::Colours32, 2, 2, Untouched);
        DrawDib(*f, d.bits.data(), {0, 0, 2, 2, 0, 0, 0, 2}, IdentityLut(), DirectOf, TargetOn(s));
        EXPECT_EQ(RowOf(s, 0), (std::vector<Pixel>{0x090807, 0x0C0B0A}));
        EXPECT_EQ(RowOf(s, 1), (std::vector<Pixel>{0x030201, 0x060504}));
    }
}

TEST(Dib, ASlotSurfaceTakesWhatAColourSurfaceTakes) {
    // The palette device keeps one byte a pixel: every source depth, clipped and placed
    // off the origin, must land on the same pixels with the same values.
    PixelLut lut;
    // Masked to one byte because a slot surface can hold no more. The odd factor 7 keeps all 256
    // results distinct, so a wrong index gives a wrong value.
    for (unsigned i = 0; i < 256; ++i) lut[i] = (7 * i + 3) & 0xFFu;
    auto direct = [](Rgb c) { return static_cast<Pixel>((c.r + 3 * c.g + 5 * c.b) & 0xFF); };
    for (int bitCount : {1, 4, 8, 24}) {
        SCOPED_TRACE(::testing::Message() << bitCount << " bits");
        TestDib d = MakeDib(13, 6, bitCount);
        for (std::size_t i = 0; i < d.bits.size(); ++i)
            d.bits[i] = static_cast<std::uint8_t>(i * 29 + 11);
        auto f = ReadDibFormat(d.header(), bitCount == 24 ? DIB_RGB_COLORS : DIB_PAL_COLORS);
        ASSERT_TRUE(f);
        Surface slots(PixelFormat::Slots8, 11, 7, 0xEE);
        Surface colours(PixelFormat::Colours32, 11, 7, 0xEE);
        // With origin x 1 the picture starts at surface column -1, and the clip starts at 1, so
        // the first drawn pixel is source x 1 + 2 = 3. That is the low half of a byte at 4 bits
        // and the middle of a byte at 1 bit, where unpacking has to start partway in.
        const DibPlacement at{-2, 1, 12, 5, 1, 1, 0, 6};
        const RECT clip{1, 1, 10, 6};
        DibResult bytes =
            DrawDib(*f, d.bits.data(), at, lut, direct, DrawTarget{&slots, 1, 0, clip});
        DibResult words =
            DrawDib(*f, d.bits.data(), at, lut, direct, DrawTarget{&colours, 1, 0, clip});
        EXPECT_TRUE(bytes.drew);
        EXPECT_EQ(bytes.scanLines, words.scanLines);
        EXPECT_EQ(slots.values(), colours.values());
        // Two surfaces that were both left blank would also be equal, so this makes sure something
        // was really drawn.
        EXPECT_NE(slots.values(), Surface(PixelFormat::Slots8, 11, 7, 0xEE).values());
    }
}

}  // namespace
}  // namespace glimra
