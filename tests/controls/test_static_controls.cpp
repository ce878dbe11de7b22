// Static controls: wrapping and alignment of text, line feeds, the & prefix, greyed text,
// icons that size their control, and a static's place in dialogs and mouse routing.
#include "controls_fixture.h"

namespace glimra::testing {
namespace {

// Judges what static controls draw by counting pixels in the window text colour inside parts of
// their client area. The helpers turn a line number or a pair of x positions into such a part, and
// the tests compare the counts between controls, between bands, or before and after a change. No
// exact glyph positions are named, only where ink must or must not be. The icon tests follow the
// icon handle and the control's size instead, and the last test looks at the dialog code and at
// where a click arrives.
class Static : public ControlTest {
protected:
    int lineHeight(HWND control) {
        HDC dc = GetDC(control);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        ReleaseDC(control, dc);
        return tm.tmHeight;
    }
    // Text pixels in the band of text line `line` (0 first).
    int inkOnLine(HWND control, int line) {
        RECT r;
        GetClientRect(control, &r);
        int h = lineHeight(control);
        return count(
            control,
            RECT{0, static_cast<INT16>(line * h), r.right, static_cast<INT16>((line + 1) * h)},
            GetSysColor(COLOR_WINDOWTEXT));
    }
    int inkIn(HWND control, int left, int right) {
        RECT r;
        GetClientRect(control, &r);
        // The casts are needed because RECT has 16-bit members, and brace initialisation does not
        // narrow an int by itself.
        return count(control,
                     RECT{static_cast<INT16>(left), 0, static_cast<INT16>(right), r.bottom},
                     GetSysColor(COLOR_WINDOWTEXT));
    }
};

TEST_F(Static, LeftTextWrapsAtWordsAndHonoursLineFeeds) {
    struct Case {
        const char* text;
        int width;
        bool secondLine;
    };
    const Case cases[] = {
        {"Incorrect password", 300, false},
        {"Incorrect password", 70, true},  // too narrow: "password" goes down
        {"Incorrect\npassword", 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HWND s = make("STATIC", c.text, SS_LEFT, 10, 10, c.width, 60, 1);
        EXPECT_GT(inkOnLine(s, 0), 0);
        EXPECT_EQ(inkOnLine(s, 1) > 0, c.secondLine);
        // The next case puts its control at the same place with the same id, so this one has to go
        // first.
        DestroyWindow(s);
    }
}

TEST_F(Static, WrapBreaksBetweenWordsNotInsideThem) {
    // The narrow box shows "Incorrect" whole on the first line, as the wide one does.
    HWND wide = make("STATIC", "Incorrect", SS_LEFT, 10, 10, 300, 40, 1);
    HWND narrow = make("STATIC", "Incorrect password", SS_LEFT, 10, 60, 80, 40, 2);
    int h = lineHeight(wide);
    // One line high and as wide as the narrow box, used on both controls. Equal counts mean that
    // "Incorrect" is whole and that no part of "password" stands beside it.
    RECT firstLine{0, 0, 80, static_cast<INT16>(h)};
    EXPECT_EQ(count(narrow, firstLine, GetSysColor(COLOR_WINDOWTEXT)),
              count(wide, firstLine, GetSysColor(COLOR_WINDOWTEXT)));
}

// A text static that reaches past its parent's edge wraps inside what the parent shows,
// a column clear of that edge, as a static of that width would: no word runs into the
// frame, and none is lost behind it.
TEST_F(Static, TextReachingPastTheParentWrapsInsideIt) {
    const char* text = "The screen saver you are using is password protected.";
    struct Case {
        const char* name;
        int x;
        int width;
        int visible;  // of the parent's 400 columns
    };
    const Case cases[] = {
        {"past the right edge", 300, 140, 100},
        {"on the right edge", 300, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND reaching = make("STATIC", text, SS_LEFT, c.x, 10, c.width, 100, 1);
        HWND inside = make("STATIC", text, SS_LEFT, 10, 150, c.visible - 1, 100, 2);
        EXPECT_GT(inkOnLine(reaching, 2), 0) << "wrapped to the visible width";
        EXPECT_EQ(inkIn(reaching, c.visible - 1, c.width), 0) << "the edge column is clear";
        EXPECT_EQ(inkIn(reaching, 0, c.visible), inkIn(inside, 0, c.visible - 1));
        DestroyWindow(reaching);
        DestroyWindow(inside);
    }
}

TEST_F(Static, AlignmentPlacesTheText) {
    HWND left = make("STATIC", "Roughness", SS_LEFT, 10, 10, 200, 16, 1);
    HWND right = make("STATIC", "Roughness", SS_RIGHT, 10, 30, 200, 16, 2);
    HWND centre = make("STATIC", "Roughness", SS_CENTER, 10, 50, 200, 16, 3);
    // In a width of 200, left text must leave the last 70 pixels empty and right text the first
    // 70, while centred text leaves 40 free at both ends and crosses the middle.
    EXPECT_GT(inkIn(left, 0, 70), 0);
    EXPECT_EQ(inkIn(left, 130, 200), 0);
    EXPECT_EQ(inkIn(right, 0, 70), 0);
    EXPECT_GT(inkIn(right, 130, 200), 0);
    EXPECT_EQ(inkIn(centre, 0, 40), 0);
    EXPECT_EQ(inkIn(centre, 160, 200), 0);
    EXPECT_GT(inkIn(centre, 80, 120), 0);
    // The same ink, only moved.
    EXPECT_EQ(inkIn(left, 0, 200), inkIn(right, 0, 200));
}

TEST_F(Static, NoPrefixShowsTheAmpersand) {
    HWND prefixed = make("STATIC", "&Old", SS_LEFT, 10, 10, 100, 16, 1);
    HWND plain = make("STATIC", "&Old", SS_LEFT | SS_NOPREFIX, 10, 30, 100, 16, 2);
    HWND bare = make("STATIC", "Old", SS_LEFT, 10, 50, 100, 16, 3);
    // With the prefix only an underline is added to "Old"; without, a whole & stands first.
    EXPECT_GT(inkIn(plain, 0, 100), inkIn(prefixed, 0, 100));
    EXPECT_GT(inkIn(prefixed, 0, 100), inkIn(bare, 0, 100));
}

TEST_F(Static, DisabledTextIsGreyed) {
    HWND s = make("STATIC", "Password:", SS_LEFT, 10, 10, 100, 16, 1);
    COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    // Kept so that enabling the control again can be checked to bring back exactly the same ink.
    int ink = inkIn(s, 0, 100);
    ASSERT_GT(ink, 0);
    EnableWindow(s, FALSE);
    // No pixel may keep the normal colour, which tells the two states apart only while the
    // system's grey differs from its window text colour.
    EXPECT_EQ(inkIn(s, 0, 100), 0);
    EXPECT_GT(count(s, grey), 0);
    EnableWindow(s, TRUE);
    EXPECT_EQ(inkIn(s, 0, 100), ink);
}

TEST_F(Static, SettingTheTextRedrawsIt) {
    HWND s = make("STATIC", "", SS_LEFT, 10, 10, 100, 16, 1);
    // The empty control is the baseline: ink found later can only come from the new text.
    EXPECT_EQ(inkIn(s, 0, 100), 0);
    SetWindowText(s, "Speed");
    EXPECT_GT(inkIn(s, 0, 100), 0);
    EXPECT_EQ(TextOf(s), "Speed");
}

TEST_F(Static, IconControlTakesTheSizeOfItsIcon) {
    // As a template makes it: no icon named, no size.
    HWND s = make("STATIC", "", SS_ICON, 6, 8, 0, 0, 108);
    EXPECT_EQ(SendMessage(s, STM_GETICON, 0, 0), 0);
    HICON hand = LoadIcon(0, IDI_HAND());
    HICON exclamation = LoadIcon(0, IDI_EXCLAMATION());
    ASSERT_NE(hand, 0);
    // STM_SETICON answers with the icon it replaces: 0 the first time, the hand when the
    // exclamation mark follows.
    EXPECT_EQ(SendMessage(s, STM_SETICON, hand, 0), 0);
    EXPECT_EQ(SendMessage(s, STM_GETICON, 0, 0), hand);
    RECT r;
    GetWindowRect(s, &r);
    EXPECT_EQ(r, Rect(6, 8, 6 + 32, 8 + 32));  // the parent lies at the screen's corner
    auto handLook = pixels(s);
    EXPECT_EQ(SendMessage(s, STM_SETICON, exclamation, 0), hand);
    EXPECT_NE(pixels(s), handLook);
}

TEST_F(Static, IconNamedByItsTextIsLoadedFromTheModuleAtCreation) {
    HICON own = LoadIcon(platform_.instance(), MAKEINTRESOURCE(102));
    ASSERT_NE(own, 0);
    // "#102" names the resource by number, as MAKEINTRESOURCE(102) does. The 10 by 10 size asked
    // for gives way to the icon's 32 by 32.
    HWND s = make("STATIC", "#102", SS_ICON, 6, 8, 10, 10, 108);
    EXPECT_EQ(SendMessage(s, STM_GETICON, 0, 0), own);
    RECT r;
    GetClientRect(s, &r);
    EXPECT_EQ(r, Rect(0, 0, 32, 32));
}

TEST_F(Static, TextStaticHasNoIcon) {
    HWND s = make("STATIC", "Text", SS_LEFT, 10, 10, 100, 16, 1);
    EXPECT_EQ(SendMessage(s, STM_SETICON, LoadIcon(0, IDI_HAND()), 0), 0);
    // The 0 from STM_SETICON could also mean that there was no earlier icon, so this read shows
    // that none was stored.
    EXPECT_EQ(SendMessage(s, STM_GETICON, 0, 0), 0);
    RECT r;
    GetClientRect(s, &r);
    EXPECT_EQ(r.right, 100);
}

TEST_F(Static, IsAStaticToDialogsAndTransparentToTheMouse) {
    HWND s = make("STATIC", "Roughness", SS_RIGHT, 10, 10, 100, 16, 1);
    EXPECT_EQ(SendMessage(s, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    log_.label(s, "static");
    log_.clear();
    // The point lies inside the control, which spans 10 to 110 across and 10 to 26 down, yet the
    // press must be logged for the parent.
    clickAt(20, 15);
    EXPECT_EQ(log_.of(parent_, WM_LBUTTONDOWN).size(), 1u);
}

}  // namespace
}  // namespace glimra::testing
