// How edit boxes look: the single black frame, the password mask, greyed text when
// disabled, the caret only while focused, the view that follows the caret, wrapped
// multi-line text.
#include "edit_fixture.h"

namespace glimra::testing {
namespace {

class EditLook : public EditTest {};

TEST_F(EditLook, BorderIsASingleBlackFrame) {
    HWND box = edit("", WS_BORDER, 80);
    COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    EXPECT_EQ(count(box, RECT{0, 0, 80, 1}, frame), 80);
    EXPECT_EQ(count(box, RECT{0, 21, 80, 22}, frame), 80);
    EXPECT_EQ(count(box, RECT{0, 0, 1, 22}, frame), 22);
    EXPECT_EQ(count(box, RECT{79, 0, 80, 22}, frame), 22);
    EXPECT_EQ(count(box, RECT{1, 1, 79, 21}, frame), 0);  // one pixel wide, empty inside

    HWND bare = make("EDIT", "", 0, 10, 50, 80, 22, 2);
    EXPECT_EQ(count(bare, frame), 0);
}

TEST_F(EditLook, PasswordShowsAStarForEveryCharacter) {
    HWND password = edit("", WS_BORDER | ES_PASSWORD);
    HWND stars = make("EDIT", "", WS_BORDER, 10, 50, 160, 22, 2);
    SetWindowText(password, "abc");
    SetWindowText(stars, "***");
    EXPECT_EQ(pixels(password), pixels(stars));
    SetWindowText(stars, "abc");
    EXPECT_NE(pixels(password), pixels(stars));
}

TEST_F(EditLook, DisabledBoxShowsGreyedText) {
    HWND box = edit("600", WS_BORDER);
    COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    RECT inside{1, 1, 159, 21};
    ASSERT_GT(count(box, inside, ink), 0);
    EXPECT_EQ(count(box, inside, grey), 0);
    EnableWindow(box, FALSE);
    EXPECT_EQ(count(box, inside, ink), 0);
    EXPECT_GT(count(box, inside, grey), 0);
}

TEST_F(EditLook, CaretShowsOnlyWhileFocused) {
    HWND box = edit("");
    HWND other = make("EDIT", "", WS_BORDER, 10, 50, 160, 22, 2);
    RECT inside{1, 1, 159, 21};
    COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_EQ(count(box, inside, ink), 0);
    SetFocus(box);
    int caret = count(box, inside, ink);
    EXPECT_GT(caret, 5);  // a line about as high as the text
    EXPECT_LT(caret, 22);
    SetFocus(other);
    EXPECT_EQ(count(box, inside, ink), 0);
}

TEST_F(EditLook, SelectionIsHighlightedWhileFocused) {
    HWND box = edit("Hello");
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    select(box, 0, -1);
    EXPECT_EQ(count(box, highlight), 0);
    SetFocus(box);
    EXPECT_GT(count(box, highlight), 0);
    select(box, 2, 2);
    EXPECT_EQ(count(box, highlight), 0);
}

TEST_F(EditLook, ViewFollowsTheCaretInAScrollingBox) {
    HWND box = edit("", WS_BORDER | ES_AUTOHSCROLL, 60);
    SetFocus(box);
    type("0123456789012345678901234567890");
    // The end is in view, so the caret is; the start has gone out at the left, and Home
    // brings it back as a box that never scrolled shows it.
    auto scrolled = pixels(box);
    press(VK_HOME);
    auto atStart = pixels(box);
    EXPECT_NE(scrolled, atStart);
    HWND start = make("EDIT", "0123456789012345678901234567890", WS_BORDER | ES_AUTOHSCROLL, 10, 90,
                      60, 22, 3);
    SetFocus(start);
    select(start, 0, 0);
    EXPECT_EQ(pixels(start), atStart);
}

TEST_F(EditLook, ReadOnlyMultiLineWrapsItsText) {
    const char* note =
        "You are running in a 16 color video mode.  Some animation features are available "
        "only in 256 color video modes.";
    HWND box = make("EDIT", note, WS_BORDER | ES_MULTILINE | ES_READONLY, 10, 10, 200, 60, 1022);
    HDC dc = GetDC(box);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    ReleaseDC(box, dc);
    COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    int h = tm.tmHeight;
    EXPECT_GT(count(box, RECT{1, 1, 199, static_cast<INT16>(1 + h)}, ink), 0);
    EXPECT_GT(
        count(box, RECT{1, static_cast<INT16>(2 + h), 199, static_cast<INT16>(2 + 2 * h)}, ink), 0);
    EXPECT_GT(count(box, RECT{1, static_cast<INT16>(2 + 2 * h), 199, 59}, ink), 0);
}

}  // namespace
}  // namespace glimra::testing
