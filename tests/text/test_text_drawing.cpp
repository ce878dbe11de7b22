// TextOut, DrawText and the measurements, on the platform's real font.
#include "text_fixture.h"
#include "user/look/look.h"

namespace glimra::testing {
namespace {

// Checks text calls against each other: the extents say where ink may fall, and pixel counts
// confirm that it falls there and nowhere else. Many tests use the font's 13-pixel line height as
// a plain number, so a font of another height would break them together; the first test pins it.
// Most tests choose transparent mode before counting black, since a new DC paints text opaque. The
// last test repeats the drawing at each device depth, with its expected colours passed through
// shown().
class TextDrawing : public TextTest {};

TEST_F(TextDrawing, DialogFontMetricsSuitTheDialogBaseUnits) {
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc_, &tm));
    EXPECT_EQ(tm.tmHeight, 13);  // the base unit's 13 pixels down
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_GE(tm.tmAveCharWidth, 5);
    EXPECT_LE(tm.tmAveCharWidth, 7);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);

    // A fresh DC starts with the stock font, which is the dialog font.
    EXPECT_EQ(SelectObject(dc_, look::CaptionFont()), GetStockObject(SYSTEM_FONT));
    TEXTMETRIC caption{};
    ASSERT_TRUE(GetTextMetrics(dc_, &caption));
    EXPECT_GT(caption.tmHeight, tm.tmHeight);
    EXPECT_EQ(look::TemplateFont(8), look::DialogFont());
    EXPECT_EQ(look::DialogFont(), GetStockObject(SYSTEM_FONT));
    EXPECT_NE(look::TemplateFont(10), look::DialogFont());
    // Shared by every dialog of its size, so deleting it leaves it in place.
    HFONT ten = look::TemplateFont(10);
    // The result is not looked at: what counts is that the same handle comes back afterwards and
    // can still be selected.
    DeleteObject(ten);
    EXPECT_EQ(look::TemplateFont(10), ten);
    EXPECT_NE(SelectObject(dc_, ten), 0);
    EXPECT_FALSE(GetTextMetrics(0, &tm));
}

TEST_F(TextDrawing, ExtentsAddUpAndDependOnlyOnTheText) {
    DWORD ok = GetTextExtent(dc_, "OK", 2);
    DWORD o = GetTextExtent(dc_, "O", 1);
    DWORD k = GetTextExtent(dc_, "K", 1);
    // Width is in the low word and height in the high word. Widths simply add up, with no kerning
    // between the letters.
    EXPECT_EQ(LOWORD(ok), LOWORD(o) + LOWORD(k));
    EXPECT_EQ(HIWORD(ok), 13);
    EXPECT_GT(LOWORD(GetTextExtent(dc_, "WWW", 3)), LOWORD(GetTextExtent(dc_, "iii", 3)));
    EXPECT_EQ(LOWORD(GetTextExtent(dc_, "", 0)), 0);
    // The prefix character is measured as any other: GetTextExtent does not interpret it.
    EXPECT_GT(LOWORD(GetTextExtent(dc_, "&OK", 3)), LOWORD(ok));
    // Stable across DCs and calls.
    HDC other = GetDC(window_);
    // Comparing the whole DWORD checks width and height at once.
    EXPECT_EQ(GetTextExtent(other, "Glimra Setup", 12), GetTextExtent(dc_, "Glimra Setup", 12));
    ReleaseDC(window_, other);
}

TEST_F(TextDrawing, TextOutDrawsInkInTheCellOnly) {
    SetBkMode(dc_, TRANSPARENT);
    ASSERT_TRUE(TextOut(dc_, 10, 20, "Hello", 5));
    int width = LOWORD(GetTextExtent(dc_, "Hello", 5));
    EXPECT_GT(count(RGB(0, 0, 0), 10, 20, 10 + width, 33), 20);
    EXPECT_EQ(count(RGB(0, 0, 0), 0, 0, 200, 20), 0);
    EXPECT_EQ(count(RGB(0, 0, 0), 0, 33, 200, 120), 0);
    // Leaves one column of slack to the right of the measured width, while the checks above and
    // below the cell are exact.
    EXPECT_EQ(count(RGB(0, 0, 0), 10 + width + 1, 0, 200, 120), 0);
    EXPECT_FALSE(TextOut(0, 0, 0, "x", 1));
}

TEST_F(TextDrawing, OpaqueFillsTheCellWithTheBackgroundColour) {
    SetBkColor(dc_, RGB(0, 0, 255));
    SetTextColor(dc_, RGB(255, 255, 0));
    EXPECT_EQ(GetBkMode(dc_), OPAQUE);  // the default
    TextOut(dc_, 0, 0, "Ab", 2);
    int width = LOWORD(GetTextExtent(dc_, "Ab", 2));
    int blue = count(RGB(0, 0, 255), 0, 0, width, 13);
    int yellow = count(RGB(255, 255, 0), 0, 0, width, 13);
    // Every pixel is either ink or background, so the cell is filled completely and the glyph
    // edges have no blended shades.
    EXPECT_EQ(blue + yellow, width * 13);
    EXPECT_GT(yellow, 10);
    EXPECT_EQ(count(RGB(255, 255, 255), 0, 0, width, 13), 0);
    EXPECT_EQ(at(width, 0), RGB(255, 255, 255));

    clear();
    // The return value is the mode being replaced. The background colour is still blue, so finding
    // no blue below shows that the mode alone keeps it away.
    EXPECT_EQ(SetBkMode(dc_, TRANSPARENT), OPAQUE);
    TextOut(dc_, 0, 0, "Ab", 2);
    EXPECT_EQ(count(RGB(0, 0, 255), 0, 0, width, 13), 0);
    EXPECT_EQ(SetBkMode(dc_, 7), 0) << "an unknown mode is refused";
    EXPECT_EQ(GetBkMode(dc_), TRANSPARENT);
}

TEST_F(TextDrawing, CalcRectMeasuresWithoutDrawing) {
    // 50 pixels wide and with no height: DT_CALCRECT has to move the bottom down from 10 by the
    // height it returns.
    RECT r{10, 10, 60, 10};
    int height = DrawText(dc_, "one two three four", -1, &r, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GE(height, 2 * 13);
    EXPECT_EQ(height % 13, 0);
    EXPECT_EQ(r.bottom, 10 + height);
    EXPECT_LE(r.right, 60);
    EXPECT_EQ(count(RGB(0, 0, 0), 0, 0, 200, 120), 0);

    // An empty rectangle is enough for a single line, whose right edge is set from the text. The
    // `&` adds no width here, but it does under DT_NOPREFIX below.
    RECT single{0, 0, 0, 0};
    EXPECT_EQ(DrawText(dc_, "&Cancel", -1, &single, DT_SINGLELINE | DT_CALCRECT), 13);
    EXPECT_EQ(single.right, LOWORD(GetTextExtent(dc_, "Cancel", 6)));
    RECT literal{0, 0, 0, 0};
    DrawText(dc_, "&Cancel", -1, &literal, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(literal.right, LOWORD(GetTextExtent(dc_, "&Cancel", 7)));
}

TEST_F(TextDrawing, AlignmentPlacesTheTextInTheRectangle) {
    SetBkMode(dc_, TRANSPARENT);
    int width = LOWORD(GetTextExtent(dc_, "Mm", 2));
    struct Case {
        UINT format;
        int left;
        int top;
    };
    // The rectangle below is 100 x 50 at (20, 10). Centred vertically, the 13-pixel line starts at
    // 10 + 37 / 2 = 28, and at the bottom it starts at 47.
    const Case cases[] = {
        {DT_LEFT | DT_SINGLELINE, 20, 10},
        {DT_CENTER | DT_SINGLELINE, 20 + (100 - width) / 2, 10},
        {DT_RIGHT | DT_SINGLELINE, 120 - width, 10},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 20 + (100 - width) / 2, 10 + (50 - 13) / 2},
        {DT_BOTTOM | DT_SINGLELINE, 20, 60 - 13},
    };
    for (const Case& c : cases) {
        clear();
        RECT r{20, 10, 120, 60};
        DrawText(dc_, "Mm", 2, &r, c.format);
        int inside = count(RGB(0, 0, 0), c.left, c.top, c.left + width, c.top + 13);
        EXPECT_GT(inside, 10) << c.format;
        // The count over the whole surface must equal the count inside the expected cell, so a
        // single stray pixel fails.
        EXPECT_EQ(count(RGB(0, 0, 0), 0, 0, 200, 120), inside) << c.format;
    }
}

TEST_F(TextDrawing, PrefixUnderlinesOneCharacterUnlessNoPrefix) {
    SetBkMode(dc_, TRANSPARENT);
    TEXTMETRIC tm{};
    GetTextMetrics(dc_, &tm);
    // Two rows below the last row of the ascent. The letters e and x have no descenders, so ink in
    // this row can only be the underline.
    int underline = tm.tmAscent + 1;
    int e = LOWORD(GetTextExtent(dc_, "e", 1));
    int x = LOWORD(GetTextExtent(dc_, "x", 1));
    RECT r{0, 0, 200, 20};
    DrawText(dc_, "e&xe", -1, &r, DT_SINGLELINE);
    EXPECT_EQ(count(RGB(0, 0, 0), e, underline, e + x, underline + 1), x) << picture(0, 0, 30, 14);
    EXPECT_EQ(count(RGB(0, 0, 0), 0, underline, e, underline + 1), 0);

    clear();
    DrawText(dc_, "e&&e", -1, &r, DT_SINGLELINE);
    EXPECT_EQ(count(RGB(0, 0, 0), 0, underline, 60, underline + 1), 0);
    // GetTextExtent takes `&` literally, so this is the width with one ampersand; ink beyond it
    // would mean that both were drawn.
    int amp = LOWORD(GetTextExtent(dc_, "e&e", 3));
    EXPECT_EQ(count(RGB(0, 0, 0), amp + 1, 0, 200, 20), 0) << "one & shown";

    clear();
    DrawText(dc_, "e&xe", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    // The length of 3 measures only "e&x", so ink to the right of it has to come from the last e.
    EXPECT_GT(count(RGB(0, 0, 0), LOWORD(GetTextExtent(dc_, "e&xe", 3)), 0, 200, 20), 5)
        << "the & drawn, so the last e is further right";
    EXPECT_EQ(count(RGB(0, 0, 0), 0, underline, 60, underline + 1), 0);
}

TEST_F(TextDrawing, WordBreakDrawsLinesBelowEachOtherAndClipsToTheRectangle) {
    SetBkMode(dc_, TRANSPARENT);
    RECT r{0, 0, 70, 100};
    int height = DrawText(dc_, "alpha beta gamma delta", -1, &r, DT_WORDBREAK);
    ASSERT_GE(height, 26);
    // The height is a whole number of lines, so each band of 13 rows must hold ink; a height of 26
    // gives bands at 0 and 13.
    for (int line = 0; line < height / 13; ++line)
        EXPECT_GT(count(RGB(0, 0, 0), 0, line * 13, 70, line * 13 + 13), 5) << line;
    EXPECT_EQ(count(RGB(0, 0, 0), 70, 0, 200, 120), 0);

    clear();
    RECT narrow{0, 0, 12, 13};
    DrawText(dc_, "WWWWWW", -1, &narrow, DT_SINGLELINE);
    EXPECT_EQ(count(RGB(0, 0, 0), 12, 0, 200, 120), 0) << "clipped to the rectangle";
    clear();
    DrawText(dc_, "WWWWWW", -1, &narrow, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(count(RGB(0, 0, 0), 12, 0, 200, 13), 0) << "DT_NOCLIP draws past it";
}

// Text colours on every device: a colour comes out as the device shows it, the nearest
// static colour on the palette device and the nearest VGA colour at 16 colours.
class TextColours : public TextTest, public ::testing::WithParamInterface<int> {
protected:
    TextColours() : TextTest(GetParam()) {}
};

TEST_P(TextColours, TextAndBackgroundTakeTheDevicesColour) {
    // No wanted colour may come out the same as the background on any of the devices: each pixel
    // would then be counted twice and the sum below would exceed w * 13.
    const COLORREF wanted[] = {RGB(255, 0, 0), RGB(0, 0, 128), RGB(200, 30, 30),
                               RGB(128, 128, 128)};
    for (COLORREF colour : wanted) {
        clear();
        SetTextColor(dc_, colour);
        SetBkColor(dc_, RGB(250, 250, 10));
        TextOut(dc_, 0, 0, "H", 1);
        COLORREF ink = shown(colour), back = shown(RGB(250, 250, 10));
        int w = LOWORD(GetTextExtent(dc_, "H", 1));
        EXPECT_GT(count(ink, 0, 0, w, 13), 10) << GetParam() << " " << colour;
        EXPECT_EQ(count(ink, 0, 0, w, 13) + count(back, 0, 0, w, 13), w * 13);
        if (GetParam() == 16) {
            EXPECT_EQ(shown(RGB(200, 30, 30)), RGB(255, 0, 0));
        }
        if (GetParam() == 16777216) {
            EXPECT_EQ(ink, colour);
        }
    }
    // The last colour in `wanted`, so adding one after it changes this value too.
    EXPECT_EQ(GetTextColor(dc_), RGB(128, 128, 128));
}

// The parameter is the number of colours of the device, which the fixture's constructor takes.
INSTANTIATE_TEST_SUITE_P(Modes, TextColours, ::testing::Values(256, 16, 65536, 16777216));

}  // namespace
}  // namespace glimra::testing
