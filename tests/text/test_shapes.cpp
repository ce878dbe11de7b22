// Pens, lines, rectangles, the inverting calls and SetPixel.
#include "text_fixture.h"

namespace glimra::testing {
namespace {

// Draws lines, outlines and inversions on a white surface and counts the pixels of each colour.
// The counts are exact, so one pixel too many or too few at an end or a corner fails. Several
// tests draw more than once on the same surface, and they either clear it in between or use
// separate rows. Pens and brushes are local to a test. The inverting test runs once for each
// device depth and compares whole grabs of the surface.
class Shapes : public TextTest {};

TEST_F(Shapes, LineToLeavesOutItsEndPointAndMovesThePosition) {
    struct Case {
        int x0, y0, x1, y1;
    };
    // A horizontal, a vertical, a diagonal running up and left, and a shallow slope.
    const Case cases[] = {{10, 10, 20, 10}, {10, 10, 10, 25}, {30, 30, 20, 20}, {5, 40, 25, 50}};
    for (const Case& c : cases) {
        clear();
        MoveTo(dc_, c.x0, c.y0);
        ASSERT_TRUE(LineTo(dc_, c.x1, c.y1));
        EXPECT_TRUE(isBlack(c.x0, c.y0));
        EXPECT_FALSE(isBlack(c.x1, c.y1)) << "the end point is not drawn";
        // A line has one pixel for each step along its longer axis, the end left out: (5,40) to
        // (25,50) gives max(20, 10) = 20.
        int length = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
        EXPECT_EQ(count(RGB(0, 0, 0), 0, 0, 200, 120), length);
        // The next line starts where this one ended, and draws that point.
        LineTo(dc_, c.x1 + 1, c.y1);
        EXPECT_TRUE(isBlack(c.x1, c.y1));
    }
    // The last case ended at x = 25 and the extra LineTo went one further, hence 26.
    DWORD previous = MoveTo(dc_, 3, 4);
    EXPECT_EQ(LOWORD(previous), 26);
    EXPECT_EQ(MoveTo(dc_, 0, 0), static_cast<DWORD>(MAKELONG(3, 4)));
}

TEST_F(Shapes, PenStylesSolidDottedAndNull) {
    HPEN dot = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
    HPEN none = CreatePen(PS_NULL, 1, 0);
    ASSERT_NE(dot, 0);
    ASSERT_NE(none, 0);
    EXPECT_EQ(CreatePen(99, 1, 0), 0);

    HGDIOBJ old = SelectObject(dc_, dot);
    SetBkMode(dc_, TRANSPARENT);
    MoveTo(dc_, 0, 5);
    LineTo(dc_, 20, 5);
    // Dots and gaps are equally long in total: 10 red and 10 untouched over 20 pixels.
    EXPECT_EQ(count(RGB(255, 0, 0), 0, 5, 20, 6), 10);
    EXPECT_EQ(count(RGB(255, 255, 255), 0, 5, 20, 6), 10) << "gaps left alone";
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, RGB(0, 0, 255));
    MoveTo(dc_, 0, 8);
    LineTo(dc_, 20, 8);
    EXPECT_EQ(count(RGB(0, 0, 255), 0, 8, 20, 9), 10) << "gaps in the background colour";

    SelectObject(dc_, none);
    MoveTo(dc_, 0, 12);
    LineTo(dc_, 20, 12);
    EXPECT_EQ(count(RGB(255, 255, 255), 0, 12, 20, 13), 20);
    // The old pen goes back first, because a pen must not be deleted while it is selected into a
    // DC.
    SelectObject(dc_, old);
    EXPECT_TRUE(DeleteObject(dot));
    EXPECT_TRUE(DeleteObject(none));
}

TEST_F(Shapes, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldBrush = SelectObject(dc_, red);
    ASSERT_TRUE(Rectangle(dc_, 10, 10, 20, 16));
    // Right and bottom are exclusive, so the shape is 10 x 6: two rows of 10 and two columns of 4
    // make 28, which leaves 8 x 4 = 32 inside and 60 in all.
    EXPECT_EQ(count(RGB(0, 0, 0), 10, 10, 20, 16), 2 * 10 + 2 * 4);
    EXPECT_EQ(count(RGB(255, 0, 0), 10, 10, 20, 16), 8 * 4);
    EXPECT_EQ(count(RGB(255, 255, 255), 0, 0, 200, 120), 200 * 120 - 60);

    clear();
    SelectObject(dc_, GetStockObject(NULL_PEN));
    Rectangle(dc_, 10, 10, 20, 16);
    EXPECT_EQ(count(RGB(255, 0, 0), 0, 0, 200, 120), 9 * 5) << "one smaller without a pen";
    SelectObject(dc_, oldBrush);
    DeleteObject(red);
}

TEST_F(Shapes, FrameRectDrawsTheBorderOnly) {
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT r{5, 5, 15, 12};
    EXPECT_EQ(FrameRect(dc_, &r, blue), 1);
    EXPECT_EQ(count(RGB(0, 0, 255), 0, 0, 200, 120), 2 * 10 + 2 * 5);
    EXPECT_EQ(at(6, 6), RGB(255, 255, 255));
    EXPECT_EQ(FrameRect(dc_, &r, 0), 0);
    DeleteObject(blue);
}

// The inverting calls, on every device: twice gives back every pixel as it was.
class Inverting : public TextTest, public ::testing::WithParamInterface<int> {
protected:
    Inverting() : TextTest(GetParam()) {}
    // Row by row, 60 pixels to a row, so (x, y) is at y * 60 + x; the test below indexes it that
    // way.
    std::vector<COLORREF> grab() {
        std::vector<COLORREF> v;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) v.push_back(at(x, y));
        return v;
    }
};

TEST_P(Inverting, FocusRectAndInvertRectTwiceRestore) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Red on the left and white on the right, so that both rectangles below cross two colours.
    RECT half{0, 0, 30, 40};
    FillRect(dc_, &half, red);
    DeleteObject(red);
    auto before = grab();

    RECT focus{5, 5, 50, 30};
    DrawFocusRect(dc_, &focus);
    auto once = grab();
    // The two rows of 45 own the corners, leaving 23 to each side column: 136 border pixels, of
    // which 68 change.
    int changed = 0;
    for (std::size_t i = 0; i < once.size(); ++i) changed += once[i] != before[i] ? 1 : 0;
    // Every other pixel of the 45 x 25 border.
    EXPECT_EQ(changed, (2 * 45 + 2 * 23 + 1) / 2) << GetParam();
    EXPECT_EQ(at(10, 15), before[15 * 60 + 10]) << "inside untouched";
    EXPECT_NE(at(40, 5), at(41, 5)) << "dotted";
    DrawFocusRect(dc_, &focus);
    EXPECT_EQ(grab(), before);

    RECT inv{20, 10, 40, 20};
    InvertRect(dc_, &inv);
    EXPECT_EQ(at(35, 15), RGB(0, 0, 0)) << "white inverts to black";
    InvertRect(dc_, &inv);
    EXPECT_EQ(grab(), before);
}

INSTANTIATE_TEST_SUITE_P(Modes, Inverting, ::testing::Values(256, 16, 65536, 16777216));

TEST_F(Shapes, SetPixelSetsOneDeviceColourAndRefusesOutside) {
    EXPECT_TRUE(SetPixel(dc_, 3, 4, RGB(0, 255, 0)));
    EXPECT_EQ(at(3, 4), RGB(0, 255, 0));
    EXPECT_EQ(count(RGB(0, 255, 0), 0, 0, 200, 120), 1);
    EXPECT_FALSE(SetPixel(dc_, 500, 4, RGB(0, 255, 0)));
    EXPECT_FALSE(SetPixel(0, 3, 4, 0));
}

}  // namespace
}  // namespace glimra::testing
