// The move loop: a window moved by dragging its caption, and by the system menu's Move
// with the arrow keys, Return and Escape; the loop's messages pass the message-filter hook
// as MSGF_MOVE, and the keys it takes never reach the window.
#include <vector>

#include "frame_fixture.h"

namespace glimra::testing {
namespace {

class MoveLoop : public FrameTest {
protected:
    // The window's top-left corner on the screen.
    static POINT corner(HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return {r.left, r.top};
    }
    // The client-area origins that WM_MOVE reported, in order.
    std::vector<std::pair<int, int>> moves(HWND w) const {
        std::vector<std::pair<int, int>> out;
        for (const auto& m : log_.of(w, WM_MOVE))
            out.emplace_back(static_cast<INT16>(LOWORD(static_cast<DWORD>(m.lParam))),
                             static_cast<INT16>(HIWORD(static_cast<DWORD>(m.lParam))));
        return out;
    }
};

// The framed window lies at (100, 80), 240 wide: its caption runs along y = 81..98.
constexpr int CaptionX = 200;
constexpr int CaptionY = 90;

TEST_F(MoveLoop, DraggingTheCaptionMovesTheWindowWithThePointer) {
    HWND w = framed();
    const std::size_t shown = moves(w).size();
    watchFilter();
    queue(MouseMove(CaptionX, CaptionY));
    queue(ButtonDown());
    queue(MouseMove(CaptionX + 100, CaptionY + 50));
    queue(MouseMove(CaptionX + 150, CaptionY + 80));
    queue(ButtonUp());
    drain();
    // The press on the caption is SC_MOVE with HTCAPTION in its low bits: the drag.
    EXPECT_EQ(commands(w), (std::vector<WPARAM>{SC_MOVE | HTCAPTION}));
    EXPECT_EQ(corner(w), Point(250, 160));
    // It followed the pointer, one move for each step of the drag.
    const auto reported = moves(w);
    ASSERT_EQ(reported.size(), shown + 2);
    EXPECT_EQ(reported.back().first - reported[shown].first, 50);
    EXPECT_EQ(reported.back().second - reported[shown].second, 30);
    EXPECT_EQ(GetCapture(), 0);  // the loop gave the capture back
    ASSERT_FALSE(filterCodes().empty());
    for (int code : filterCodes()) EXPECT_EQ(code, MSGF_MOVE);
}

TEST_F(MoveLoop, TheMenusMoveTakesTheArrowKeysUntilReturnOrEscape) {
    struct Case {
        const char* what;
        std::vector<WPARAM> keys;  // after Alt+Space and M
        POINT expected;
    };
    const Case cases[] = {
        {"two steps left and one up, then Return places it",
         {VK_LEFT, VK_LEFT, VK_UP, VK_RETURN},
         {100 - 16, 80 - 8}},
        {"right and down", {VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN}, {100 + 8, 80 + 16}},
        {"Escape puts it back", {VK_RIGHT, VK_RIGHT, VK_ESCAPE}, {100, 80}},
        {"other keys do nothing", {'A', VK_TAB, VK_RETURN}, {100, 80}},
    };
    for (const Case& c : cases) {
        HWND w = framed();
        pressWithAlt(VK_SPACE);
        press('M', 'm');
        for (WPARAM key : c.keys) press(key);
        drain();
        EXPECT_EQ(commands(w), (std::vector<WPARAM>{SC_KEYMENU, SC_MOVE})) << c.what;
        EXPECT_EQ(corner(w), c.expected) << c.what;
        // The keys were the loop's: the window saw none of them after the menu's.
        EXPECT_TRUE(log_.of(w, WM_KEYDOWN).empty()) << c.what;
        EXPECT_TRUE(log_.of(w, WM_CHAR).empty()) << c.what;
        DestroyWindow(w);
    }
}

// The keyboard move holds the window by its caption's middle: the pointer goes there and
// follows the keys, so that the mouse can carry on, and a click places the window.
TEST_F(MoveLoop, TheKeyboardMoveHoldsTheCaptionAndAClickPlacesIt) {
    HWND w = framed();
    pressWithAlt(VK_SPACE);
    press('M', 'm');
    press(VK_RIGHT);
    press(VK_RETURN);
    drain();
    POINT at;
    GetCursorPos(&at);
    EXPECT_EQ(at, Point(100 + 120 + 8, 80 + 1 + 9));
    EXPECT_EQ(corner(w), Point(108, 80));

    // The mouse carries on once the loop holds the caption: a move made before it would
    // be one the cursor's placing on the caption overtook.
    pressWithAlt(VK_SPACE);
    press('M', 'm');
    const std::uint32_t later = platform_.now() - platform_.platform().config().startTick + 10;
    platform_.scheduleAt(later, MouseMove(108 + 120 + 30, 90 + 20));
    platform_.scheduleAt(later, {ButtonDown(), ButtonUp()});
    drain();
    EXPECT_EQ(corner(w), Point(108 + 30, 80 + 20));
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_TRUE(IsWindow(w));
}

// Move chosen from the menu with the mouse is the keyboard move: the window stays where it
// is until a key or the mouse moves it, as after Alt+Space, M, wherever the click on the
// menu item left the pointer.
TEST_F(MoveLoop, MoveChosenWithTheMouseStartsWhereTheWindowIs) {
    struct Case {
        const char* what;
        std::vector<WPARAM> keys;
        POINT expected;
    };
    const Case cases[] = {
        {"Return at once", {VK_RETURN}, {100, 80}},
        {"one step right", {VK_RIGHT, VK_RETURN}, {108, 80}},
        {"one step down", {VK_DOWN, VK_RETURN}, {100, 88}},
    };
    for (const Case& c : cases) {
        HWND w = framed();
        clickAt(100 + 9, 90);  // the system-menu box
        // The popup opens below the caption: Move is its second row.
        const int moveRow = 80 + 1 + 18 + 1 + 18 + 9;
        clickAt(130, moveRow);
        // A host may tell of the pointer again as the popup goes, in the same breath as
        // the release: a place the cursor left when Move put it on the caption.
        queue(MouseMove(126, moveRow - 22));
        queue(MouseMove(130, moveRow));
        for (WPARAM key : c.keys) press(key);
        drain();
        EXPECT_EQ(commands(w), (std::vector<WPARAM>{SC_MOUSEMENU, SC_MOVE})) << c.what;
        EXPECT_EQ(corner(w), c.expected) << c.what;
        EXPECT_EQ(GetCapture(), 0) << c.what;
        DestroyWindow(w);
    }
}

// However long an arrow is held, the caption stays on the screen.
TEST_F(MoveLoop, TheKeysKeepTheCaptionOnTheScreen) {
    HWND w = framed();
    pressWithAlt(VK_SPACE);
    press('M', 'm');
    for (int i = 0; i < 40; ++i) press(VK_UP);
    for (int i = 0; i < 60; ++i) press(VK_LEFT);
    press(VK_RETURN);
    drain();
    RECT r;
    GetWindowRect(w, &r);
    const int captionMiddleX = (r.left + r.right) / 2;
    const int captionMiddleY = r.top + 1 + 9;
    EXPECT_GE(captionMiddleX, 0);
    EXPECT_GE(captionMiddleY, 0);
    EXPECT_LT(r.top, 80);
}

// A window whose Move is greyed, or which is disabled, stays where it is.
TEST_F(MoveLoop, AGreyedMoveOrADisabledWindowDoesNotMove) {
    struct Case {
        const char* what;
        void (*refuse)(HWND);
        bool noCommand;  // checked as well: the press reached no WM_SYSCOMMAND
    };
    const Case cases[] = {
        {"Move greyed",
         [](HWND w) { EnableMenuItem(GetSystemMenu(w, FALSE), SC_MOVE, MF_BYCOMMAND | MF_GRAYED); },
         false},
        {"disabled", [](HWND w) { EnableWindow(w, FALSE); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND w = framed();
        c.refuse(w);
        queue(MouseMove(CaptionX, CaptionY));
        queue(ButtonDown());
        queue(MouseMove(CaptionX + 100, CaptionY + 50));
        queue(ButtonUp());
        drain();
        EXPECT_EQ(corner(w), Point(100, 80));
        if (c.noCommand) {
            EXPECT_TRUE(commands(w).empty());
        }
        DestroyWindow(w);
    }
}

}  // namespace
}  // namespace glimra::testing
