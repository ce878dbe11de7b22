// A window shown for the first time: its frame and background are drawn before it is
// activated, and the activation then runs in its usual order.
#include <ostream>

#include "case_name.h"
#include "user_fixture.h"

namespace glimra::testing {
namespace {

const std::set<UINT> ShowingMessages = {WM_SHOWWINDOW, WM_NCPAINT,  WM_ERASEBKGND, WM_ACTIVATEAPP,
                                        WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS,   WM_KILLFOCUS};

class ShowWindowTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        log_.answer(WM_ERASEBKGND, 1);
    }

    // A visible, active window of the program, made before the one under test.
    HWND earlier() {
        HWND w = popup(300, 0, 100, 100);
        log_.label(w, "earlier");
        return w;
    }

    // The window under test, hidden until the test shows it.
    HWND shown(DWORD style = WS_POPUP, LPCSTR className = "Logged") {
        HWND w = popup(0, 0, 200, 150, style, 0, 0, className);
        log_.label(w, "shown");
        return w;
    }
};

struct ShowCase {
    const char* name;
    bool withEarlier;     // another window is active when it is shown
    bool earlierKeepsIt;  // that window answers 0 to WM_NCACTIVATE(0)
    DWORD style;
    bool withChild;
    bool visibleBefore;  // already shown without activation
    int command;
    std::vector<std::string> expected;
};

void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.name; }

class ShowWindowOrder : public ShowWindowTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowWindowOrder, MessagesOfTheShowingInOrder) {
    const ShowCase& c = GetParam();
    HWND before = c.withEarlier ? earlier() : 0;
    if (c.earlierKeepsIt) log_.answer(WM_NCACTIVATE, 0, before);
    HWND w = shown(c.style);
    ASSERT_NE(w, 0);
    if (c.withChild) log_.label(child(w, 10, 10, 50, 20), "child");
    if (c.visibleBefore) ShowWindow(w, SW_SHOWNA);
    log_.clear();
    ShowWindow(w, c.command);
    EXPECT_EQ(log_.trace(ShowingMessages), c.expected);
}

const std::string NcPaint = MessageName(WM_NCPAINT);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowWindowOrder,
    ::testing::Values(
        ShowCase{"FirstWindowOfTheProgram", false, false, WS_POPUP, false, false, SW_SHOW,
                 {"shown WM_SHOWWINDOW 1", "shown WM_ERASEBKGND", "shown WM_ACTIVATEAPP 1",
                  "shown WM_NCACTIVATE 1", "shown WM_ACTIVATE 1", "shown WM_SETFOCUS"}},
        // The window that had the activation loses it only once the new one is drawn.
        ShowCase{"OverTheActiveWindow", true, false, WS_POPUP, false, false, SW_SHOW,
                 {"shown WM_SHOWWINDOW 1", "shown WM_ERASEBKGND", "earlier WM_NCACTIVATE 0",
                  "earlier WM_ACTIVATE 0", "shown WM_NCACTIVATE 1", "shown WM_ACTIVATE 1",
                  "earlier WM_KILLFOCUS", "shown WM_SETFOCUS"}},
        // The frame, then the background of the window and of its children: a dialog's
        // controls are erased before the one that takes the focus draws itself.
        ShowCase{"WithAFrameAndAChild", false, false, WS_POPUP | WS_CAPTION, true, false,
                 SW_SHOW,
                 {"shown WM_SHOWWINDOW 1", "shown " + NcPaint, "shown WM_ERASEBKGND",
                  "child WM_ERASEBKGND", "shown WM_ACTIVATEAPP 1", "shown WM_NCACTIVATE 1",
                  "shown WM_ACTIVATE 1", "shown WM_SETFOCUS"}},
        ShowCase{"WithoutActivation", true, false, WS_POPUP, false, false, SW_SHOWNA,
                 {"shown WM_SHOWWINDOW 1", "shown WM_ERASEBKGND"}},
        // Shown again while visible: nothing is drawn, the activation alone comes.
        ShowCase{"AlreadyVisible", true, false, WS_POPUP, false, true, SW_SHOW,
                 {"earlier WM_NCACTIVATE 0", "earlier WM_ACTIVATE 0", "shown WM_NCACTIVATE 1",
                  "shown WM_ACTIVATE 1", "earlier WM_KILLFOCUS", "shown WM_SETFOCUS"}},
        // A refused deactivation leaves the new window drawn but inactive.
        ShowCase{"OverAWindowThatKeepsTheActivation", true, true, WS_POPUP, false, false,
                 SW_SHOW,
                 {"shown WM_SHOWWINDOW 1", "shown WM_ERASEBKGND", "earlier WM_NCACTIVATE 0"}}),
    CaseName());
// clang-format on

// What a window draws when it gets the focus lands on its fresh background, not under it.
TEST_F(ShowWindowTest, WhatTheFocusedWindowDrawsStaysOnItsBackground) {
    ASSERT_NE(MessageLog::RegisterLoggedClass("White", instance(), 0, GetStockObject(WHITE_BRUSH)),
              0);
    // The class brush erases; the focus marks a pixel, as a focused control draws its mark.
    log_.on(WM_ERASEBKGND, [](HWND, UINT, WPARAM, LPARAM) { return std::optional<LRESULT>{}; });
    log_.on(WM_SETFOCUS, [](HWND target, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
        HDC dc = GetDC(target);
        SetPixel(dc, 5, 5, RGB(0, 0, 0));
        ReleaseDC(target, dc);
        return 0;
    });
    HWND w = shown(WS_POPUP, "White");
    ASSERT_NE(w, 0);
    ShowWindow(w, SW_SHOW);
    ASSERT_EQ(GetFocus(), w);
    HDC dc = GetDC(w);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 6, 5), RGB(255, 255, 255));
    ReleaseDC(w, dc);
}

// A window that goes while it is being erased is not activated: the window that had the
// activation keeps it.
TEST_F(ShowWindowTest, AWindowThatGoesWhileErasedTakesNoActivation) {
    HWND before = earlier();
    HWND w = shown();
    log_.on(WM_ERASEBKGND, [&](HWND target, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (target == w) DestroyWindow(w);
        return 1;
    });
    log_.clear();
    EXPECT_FALSE(ShowWindow(w, SW_SHOW));
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(GetActiveWindow(), before);
    EXPECT_EQ(GetFocus(), before);
    EXPECT_TRUE(log_.trace(before, {WM_NCACTIVATE, WM_ACTIVATE}).empty());
}

}  // namespace
}  // namespace glimra::testing
