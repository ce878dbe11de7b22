// Mouse input: routing to the window under the cursor or holding the capture, disabled
// windows, double clicks, activation by a click, and the cursor itself.
#include <ostream>

#include "clock_control.h"
#include "user_fixture.h"

namespace glimra::testing {
namespace {

// Checks where mouse events end up and what goes with them: cursor queries, hit tests, capture,
// activation, double clicks and the wheel. The helpers queue an event and drain the loop at once,
// so the messages of one move or press are in the log before the next begins. Tests clear the log
// after their set-up and then compare its order or its lParam values. Cursor position and capture
// belong to the platform, so earlier moves in a test affect later ones.
class Mouse : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        openQuietWindow();
        log_.label(window_, "w");
    }

    void moveTo(int x, int y) {
        queue(MouseMove(x, y));
        drain();
    }
    void button(const InputEvent& event) {
        queue(event);
        drain();
    }
    void click() {
        button(ButtonDown());
        button(ButtonUp());
    }

    // The casts to INT16 keep the sign. An x of -50 is packed as 0xFFCE and would read as 65486
    // without them, and a captured window does get such positions.
    static POINT pointOf(LPARAM l) {
        return {static_cast<INT16>(LOWORD(static_cast<DWORD>(l))),
                static_cast<INT16>(HIWORD(static_cast<DWORD>(l)))};
    }
};

TEST_F(Mouse, MoveGoesToTheWindowUnderTheCursorInClientCoordinates) {
    HWND c = child(window_, 50, 50, 40, 40);
    log_.label(c, "c");
    log_.clear();
    moveTo(10, 20);
    moveTo(60, 70);
    EXPECT_EQ(
        log_.trace({WM_SETCURSOR, WM_MOUSEMOVE}),
        (std::vector<std::string>{"w WM_SETCURSOR", "w WM_MOUSEMOVE", "c WM_SETCURSOR",
                                  "w WM_SETCURSOR", "c WM_MOUSEMOVE"}));  // the parent is asked too
    auto moves = log_.of(c, WM_MOUSEMOVE);
    // The child starts at 50, 50, so the screen point 60, 70 is 10, 20 in its client area.
    EXPECT_EQ(pointOf(moves[0].lParam), Point(10, 20));
    auto cursor = log_.of(c, WM_SETCURSOR);
    EXPECT_EQ(cursor[0].wParam, c);
    EXPECT_EQ(static_cast<INT16>(LOWORD(static_cast<DWORD>(cursor[0].lParam))), HTCLIENT);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p, Point(60, 70));
}

TEST_F(Mouse, MoveToWhereTheCursorIsSendsNothingAndMovesStayOnTheScreen) {
    moveTo(10, 10);
    log_.clear();
    moveTo(10, 10);
    EXPECT_TRUE(log_.all().empty());
    moveTo(-50, 5000);
    POINT p;
    GetCursorPos(&p);
    // The screen is 640 by 480, so -50 is raised to 0 and 5000 lowered to the last row, 479.
    EXPECT_EQ(p, Point(0, 479));
}

TEST_F(Mouse, TransparentChildLetsTheWindowBelowTakeIt) {
    HWND glass = child(window_, 0, 0, 50, 50);
    // This answer sends the search on to the window beneath, here the parent. WindowFromPoint
    // below follows the same answer.
    log_.answer(WM_NCHITTEST, HTTRANSPARENT, glass);
    log_.clear();
    moveTo(5, 5);
    EXPECT_EQ(log_.of(glass, WM_MOUSEMOVE).size(), 0u);
    EXPECT_EQ(log_.of(window_, WM_MOUSEMOVE).size(), 1u);
    EXPECT_EQ(WindowFromPoint(POINT{5, 5}), window_);
}

TEST_F(Mouse, CaptureTakesEveryMouseMessageWithoutCursorMessages) {
    HWND other = popup(200, 200, 100, 100, WS_POPUP | WS_VISIBLE);
    drain();
    log_.clear();
    // The result is the window that held the capture before; 0 means that none did.
    EXPECT_EQ(SetCapture(window_), 0);
    moveTo(250, 250);
    button(ButtonDown());
    EXPECT_TRUE(log_.of(other, WM_MOUSEMOVE).empty());
    EXPECT_TRUE(log_.of(other, WM_SETCURSOR).empty());
    EXPECT_TRUE(log_.of(window_, WM_SETCURSOR).empty());
    auto moves = log_.of(window_, WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    // The position is relative to the capturing window even though the cursor is over the other
    // one. That window starts at the left edge of the screen, so 250 stays 250.
    EXPECT_EQ(pointOf(moves[0].lParam).x, 250);
    ASSERT_EQ(log_.of(window_, WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(log_.of(window_, WM_LBUTTONDOWN)[0].wParam & MK_LBUTTON, MK_LBUTTON);
    EXPECT_EQ(GetCapture(), window_);
    // From here on the position decides again, and 260, 260 lies within the other window, which
    // spans 200 to 300.
    ReleaseCapture();
    moveTo(260, 260);
    EXPECT_EQ(log_.of(other, WM_MOUSEMOVE).size(), 1u);
}

TEST_F(Mouse, CapturedWindowSeesPositionsLeftOfItAsNegative) {
    MoveWindow(window_, 100, 100, 50, 50, FALSE);
    SetCapture(window_);
    log_.clear();
    moveTo(50, 60);
    auto moves = log_.of(window_, WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    // The window now starts at 100, 100, so the point 50, 60 becomes 50 - 100 and 60 - 100.
    EXPECT_EQ(pointOf(moves[0].lParam), Point(-50, -40));
}

TEST_F(Mouse, DisabledWindowGetsOnlyTheErrorCursorMessage) {
    EnableWindow(window_, FALSE);
    log_.clear();
    moveTo(10, 10);
    click();
    // One each for the move, the press and the release. The mouse messages themselves are
    // withheld.
    EXPECT_EQ(log_.trace(window_),
              (std::vector<std::string>{"WM_SETCURSOR", "WM_SETCURSOR", "WM_SETCURSOR"}));
    auto cursor = log_.of(window_, WM_SETCURSOR);
    for (const auto& m : cursor)
        EXPECT_EQ(static_cast<INT16>(LOWORD(static_cast<DWORD>(m.lParam))), HTERROR);
    // The high word names the mouse message that led to the query, and entry 1 belongs to the
    // press.
    EXPECT_EQ(HIWORD(static_cast<DWORD>(cursor[1].lParam)), WM_LBUTTONDOWN);
}

TEST_F(Mouse, PressOnAWindowDisabledForItsPopupBringsThePopupForward) {
    HWND popupOfIt = popup(300, 300, 50, 50, WS_POPUP | WS_VISIBLE, 0, window_);
    EnableWindow(window_, FALSE);
    // Opened last so that it is active. The click then has to bring a real change, from this
    // window to the popup owned by the disabled one.
    HWND other = popup(400, 0, 50, 50, WS_POPUP | WS_VISIBLE);
    ASSERT_EQ(GetActiveWindow(), other);
    moveTo(10, 10);
    click();
    EXPECT_EQ(GetActiveWindow(), popupOfIt);
    EXPECT_TRUE(log_.of(window_, WM_LBUTTONDOWN).empty());
}

// One row of the table: how long after the first click the second comes, how many pixels away, and
// whether the pair counts as a double click.
struct ClickCase {
    const char* name;
    DWORD gap;
    int dx;
    int dy;
    bool doubleClick;
};

std::ostream& operator<<(std::ostream& out, const ClickCase& c) { return out << c.name; }

class DoubleClicks : public Mouse, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DoubleClicks, SecondPressWithinTimeAndDistance) {
    const ClickCase& c = GetParam();
    HWND w = popup(200, 200, 100, 100, WS_POPUP | WS_VISIBLE, 0, 0, "LoggedDbl");
    moveTo(250, 250);
    click();
    // The queued events take no virtual time of their own, so the gap is the whole time between
    // the two presses.
    AdvanceVirtualTick(c.gap);
    moveTo(250 + c.dx, 250 + c.dy);
    click();
    EXPECT_EQ(log_.of(w, WM_LBUTTONDBLCLK).size(), c.doubleClick ? 1u : 0u);
    // A double click replaces the second WM_LBUTTONDOWN instead of adding to it, so the two counts
    // make 2 either way.
    EXPECT_EQ(log_.of(w, WM_LBUTTONDOWN).size(), c.doubleClick ? 1u : 2u);
    // The same clicks on a window of a class without CS_DBLCLKS are two presses.
    log_.clear();
    moveTo(50, 50);
    click();
    AdvanceVirtualTick(c.gap);
    moveTo(50 + c.dx, 50 + c.dy);
    click();
    EXPECT_EQ(log_.of(window_, WM_LBUTTONDOWN).size(), 2u);
    EXPECT_TRUE(log_.of(window_, WM_LBUTTONDBLCLK).empty());
}

// Both limits are inclusive: 500 ms counts and 501 does not, 4 pixels count and 5 do not. The move
// by 4, -4 is more than 5 pixels in a straight line and still counts, so each axis is judged
// alone.
INSTANTIATE_TEST_SUITE_P(Clicks, DoubleClicks,
                         ::testing::Values(ClickCase{"AtOnce", 0, 0, 0, true},
                                           ClickCase{"HalfASecond", 500, 0, 0, true},
                                           ClickCase{"TooLate", 501, 0, 0, false},
                                           ClickCase{"FourPixelsAway", 100, 4, -4, true},
                                           ClickCase{"FivePixelsAway", 100, 5, 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Mouse, ThirdClickAfterADoubleClickIsAPressAgain) {
    HWND w = popup(200, 200, 100, 100, WS_POPUP | WS_VISIBLE, 0, 0, "LoggedDbl");
    moveTo(250, 250);
    click();
    click();
    click();
    // A double click uses up both of its presses. The third therefore starts a new pair instead of
    // matching the second.
    EXPECT_EQ(log_.trace(w, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<std::string>{"WM_LBUTTONDOWN", "WM_LBUTTONDBLCLK", "WM_LBUTTONDOWN"}));
}

TEST_F(Mouse, PressOnAnInactiveWindowActivatesIt) {
    HWND other = popup(200, 200, 100, 100, WS_POPUP | WS_VISIBLE);
    ASSERT_EQ(GetActiveWindow(), other);
    log_.label(other, "other");
    drain();
    moveTo(10, 10);
    log_.clear();
    button(ButtonDown());
    EXPECT_EQ(GetActiveWindow(), window_);
    // The order is part of the check: the window is asked first, the old one loses activation with
    // 0, the new one gains it with 2 (activated by a click), and only then does the press arrive.
    EXPECT_EQ(log_.trace({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN}),
              (std::vector<std::string>{"w WM_MOUSEACTIVATE", "other WM_ACTIVATE 0",
                                        "w WM_ACTIVATE 2", "w WM_LBUTTONDOWN"}));
}

TEST_F(Mouse, WindowUncoveredUnderTheCursorHearsOfIt) {
    moveTo(50, 50);
    HWND cover = popup(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    drain();
    log_.clear();
    // The cursor stays where it is. What changes is the window under it, and that alone brings the
    // query and the move message.
    DestroyWindow(cover);
    drain();
    EXPECT_EQ(log_.trace(window_, {WM_SETCURSOR, WM_MOUSEMOVE}),
              (std::vector<std::string>{"WM_SETCURSOR", "WM_MOUSEMOVE"}));
}

TEST_F(Mouse, SetCursorPosIsClampedAndMovesAsARealMoveDoes) {
    SetCursorPos(30, 40);
    // Nothing has been drained yet, so WM_SETCURSOR was sent within the call, while WM_MOUSEMOVE
    // is counted only after the loop has run.
    EXPECT_EQ(log_.trace(window_, {WM_SETCURSOR}), (std::vector<std::string>{"WM_SETCURSOR"}));
    drain();
    EXPECT_EQ(log_.of(window_, WM_MOUSEMOVE).size(), 1u);
    SetCursorPos(1000, -5);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p, Point(639, 0));
    // Against the corner, a move further out goes nowhere and says nothing.
    SetCursorPos(639, 479);
    drain();
    log_.clear();
    SetCursorPos(640, 480);
    drain();
    EXPECT_TRUE(log_.all().empty());
}

TEST_F(Mouse, ClassCursorIsSetOverTheClientAreaAndNoneLeavesTheShapeAlone) {
    HCURSOR arrow = LoadCursor(0, IDC_ARROW());
    ASSERT_NE(arrow, 0);
    EXPECT_EQ(LoadCursor(instance(), IDC_ARROW()), 0);  // the module has none of its own
    ASSERT_NE(MessageLog::RegisterLoggedClass("Arrowed", instance(), 0, 0, arrow), 0);
    popup(300, 0, 100, 100, WS_POPUP | WS_VISIBLE, 0, 0, "Arrowed");
    // SetCursor returns the shape that was set before, so the later calls with 0 read the current
    // shape and clear it at the same time.
    SetCursor(0);
    moveTo(10, 10);  // over a window of a class without a cursor
    EXPECT_EQ(SetCursor(0), 0);
    moveTo(310, 10);
    EXPECT_EQ(SetCursor(0), arrow);
}

// The wheel follows the keyboard focus, not the cursor, and a child that leaves it alone
// hands it to its parent through DefWindowProc.
TEST_F(Mouse, WheelGoesToTheFocusWithItsTurnAndTheCursorOnTheScreen) {
    HWND focused = child(window_, 50, 50, 40, 40);
    log_.label(focused, "c");
    popup(200, 200, 50, 50, WS_POPUP | WS_VISIBLE | WS_DISABLED);
    SetFocus(focused);
    moveTo(210, 220);  // over another window
    log_.clear();
    for (int delta : {-WHEEL_DELTA, 3 * WHEEL_DELTA, 0}) queue(WheelTurn(delta));
    drain();
    EXPECT_EQ(log_.trace({WM_MOUSEWHEEL, WM_SETCURSOR}),
              (std::vector<std::string>{"c WM_MOUSEWHEEL", "w WM_MOUSEWHEEL", "c WM_MOUSEWHEEL",
                                        "w WM_MOUSEWHEEL"}));  // a turn of 0 is no message
    auto turns = log_.of(focused, WM_MOUSEWHEEL);
    ASSERT_EQ(turns.size(), 2u);
    // The turn is signed and sits in the low word of wParam. Three notches stay one message with
    // 360 instead of becoming three messages.
    EXPECT_EQ(static_cast<INT16>(turns[0].wParam), -WHEEL_DELTA);
    EXPECT_EQ(static_cast<INT16>(turns[1].wParam), 3 * WHEEL_DELTA);
    // The wheel reports screen coordinates, unlike a move. In the client area of the child the
    // same point would be 160, 170.
    EXPECT_EQ(pointOf(turns[0].lParam), Point(210, 220));
}

TEST_F(Mouse, CloseRequestBecomesACloseCommandToTheActiveWindow) {
    queue(InputEvent{InputEvent::Kind::CloseRequest});
    drain();
    // 0xF060 is SC_CLOSE, the same command that Alt+F4 gives. Nothing here answers either message,
    // so default handling goes on to destroy the window.
    EXPECT_EQ(log_.trace(window_, {WM_SYSCOMMAND, WM_CLOSE}),
              (std::vector<std::string>{"WM_SYSCOMMAND 0xF060", "WM_CLOSE"}));
    EXPECT_FALSE(IsWindow(window_));
}

}  // namespace
}  // namespace glimra::testing
