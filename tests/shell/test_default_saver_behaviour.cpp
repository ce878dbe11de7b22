// The saver window's default behaviour, driven through the platform as Windows drives it: a
// full-screen topmost window whose procedure hands every message to DefaultSaverBehaviour, as
// the saver window's own procedure does with everything it leaves alone.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "case_name.h"
#include "message_pump.h"
#include "password/verify_password.h"
#include "plain_class.h"
#include "rect_point.h"
#include "settings/settings.h"
#include "shell/default_saver_behaviour.h"
#include "shell/shell.h"
#include "test_platform.h"

namespace {

using glimra::InputEvent;
using glimra::testing::ButtonDown;
using glimra::testing::ButtonUp;
using glimra::testing::DiscardMessages;
using glimra::testing::KeyStroke;
using glimra::testing::MouseMove;
using glimra::testing::PlainClass;
using glimra::testing::Point;
using glimra::testing::PumpMessagesFor;
using glimra::testing::TestPlatform;
using glimra::testing::TestPlatformOptions;
using glimra::testing::WheelTurn;

// The tests that pass no width or height rely on the platform making a screen of this size, so
// edge cases use 639 and 479 as the last visible column and row. The centre works out at 320, 240,
// where the cursor is expected when a test sets no position.
constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
constexpr int CentreX = ScreenWidth / 2;
constexpr int CentreY = ScreenHeight / 2;

// The result is returned unchanged, so what Send answers in a test is the answer of
// DefaultSaverBehaviour itself and not something this procedure added.
LRESULT ForwardingSaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultSaverBehaviour(window, message, wParam, lParam);
}

// Tests reach the window in two ways. Send calls the procedure directly, and the WM_CLOSE it may
// post stays in the queue for ClosesPosted to count while the window still exists. Pump runs the
// message loop, so scheduled input is delivered, a posted close is carried out and the loop's exit
// code comes back.
class SaverWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Start({}); }

    // Builds the platform and the saver window; a test that needs other options calls it
    // again, which replaces both.
    void Start(TestPlatformOptions options) {
        // Assigning the new platform alone would build it while the old one is still alive, since
        // a unique_ptr destroys its old object after the new one exists. The reset makes sure that
        // two platforms never overlap.
        platform_.reset();
        platform_ = std::make_unique<TestPlatform>(options);
        // This global outlives a platform, so it has to be set again for each one, and before
        // LoadStrings, which is given no argument.
        ModuleInstance = platform_->instance();
        LoadStrings();

        // Value initialisation leaves the fields not set below at zero, so the class has no
        // cursor, icon or background brush of its own.
        WNDCLASS saverClass{};
        saverClass.lpfnWndProc = ForwardingSaverProc;
        saverClass.hInstance = platform_->instance();
        saverClass.lpszClassName = "TestSaverClass";
        ASSERT_NE(RegisterClass(&saverClass), 0);

        // The pump's clock lives in a hidden window of its own, so that it outlives the saver.
        clock_ = CreateWindow(PlainClass(platform_->instance()), "", WS_POPUP, 0, 0, 1, 1, 0, 0,
                              platform_->instance(), nullptr);
        ASSERT_NE(clock_, 0);
        // The window is created visible and covers the whole screen, so it also becomes the active
        // window. The activation tests start from that state.
        saver_ = CreateWindowEx(WS_EX_TOPMOST, "TestSaverClass", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                ScreenWidth, ScreenHeight, 0, 0, platform_->instance(), nullptr);
        ASSERT_NE(saver_, 0);
        // In a real run CreateSaverWindow fills this global. The fixture makes its window by hand,
        // so it has to do the same.
        SaverWindow = saver_;
    }

    TestPlatform& tp() { return *platform_; }

    // Each call replaces the whole file, so settings from an earlier call do not add up. Binary
    // mode keeps the \r\n line ends exactly as the caller wrote them.
    void WriteIni(const std::string& text) {
        std::ofstream(tp().configDir() / "control.ini", std::ios::binary) << text;
    }
    // May be called several times in a test, before or after activity, to change the setting
    // between two requests to end.
    void SetProtection(bool on) {
        WriteIni(std::string("[Screen Saver.Glimra]\r\nPWProtected=") + (on ? "1" : "0") + "\r\n");
    }

    static POINT Cursor() {
        POINT point;
        GetCursorPos(&point);
        return point;
    }
    // Moves the cursor where the saver sees no movement message for it: the position a later
    // movement or deactivation finds.
    static void MoveCursorUnseen(int x, int y) {
        SetCursorPos(x, y);
        // Setting the position can queue a WM_MOUSEMOVE. Left there, it would reach the saver in a
        // later Pump and count as a movement the test did not ask for.
        DiscardMessages(0, WM_MOUSEMOVE);
    }
    // Bypasses the queue, so the procedure has finished when this returns. A position in lParam
    // does not move the cursor; a test that needs it elsewhere calls MoveCursorUnseen first.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessage(saver_, message, wParam, lParam);
    }
    // Counting also removes the messages, so a second call in the same test reports just the
    // closes posted since the first.
    int ClosesPosted() { return DiscardMessages(saver_, WM_CLOSE); }
    // An empty result means that the time ran out with the loop still running, which is how a test
    // shows that the saver stayed on. A value is the exit code the loop ended with.
    std::optional<int> Pump(std::uint32_t milliseconds) {
        return PumpMessagesFor(clock_, milliseconds);
    }

    std::unique_ptr<TestPlatform> platform_;
    HWND clock_ = 0;
    HWND saver_ = 0;
};

// --- What ends the saver ---

struct TriggerCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    bool nudges;
};

class EndTrigger : public SaverWindowTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(EndTrigger, PostsOneCloseAndOnlyButtonsAndTheWheelNudgeTheCursor) {
    // A point well away from the edges, so the nudge is not cut short: one pixel right and one up
    // turns 100, 100 into 101, 99.
    MoveCursorUnseen(100, 100);
    Send(GetParam().message, GetParam().wParam, MAKELPARAM(100, 100));
    // The close is posted and not carried out, so it can be counted here. Two closes for one key
    // or click would fail as surely as none.
    EXPECT_EQ(ClosesPosted(), 1);
    POINT after = Cursor();
    if (GetParam().nudges) {
        EXPECT_EQ(after, Point(101, 99));
    } else {
        EXPECT_EQ(after, Point(100, 100));
    }
}

INSTANTIATE_TEST_SUITE_P(
    KeysAndButtons, EndTrigger,
    ::testing::Values(
        TriggerCase{"KeyDown", WM_KEYDOWN, 'A', false},
        TriggerCase{"SysKeyDown", WM_SYSKEYDOWN, VK_F4, false},
        TriggerCase{"LeftButton", WM_LBUTTONDOWN, MK_LBUTTON, true},
        TriggerCase{"RightButton", WM_RBUTTONDOWN, MK_RBUTTON, true},
        TriggerCase{"MiddleButton", WM_MBUTTONDOWN, MK_MBUTTON, true},
        // A saver that stays on while the user scrolls has not noticed the user.
        TriggerCase{"WheelAway", WM_MOUSEWHEEL, static_cast<WPARAM>(WHEEL_DELTA), true},
        TriggerCase{"WheelTowards", WM_MOUSEWHEEL, static_cast<WPARAM>(-WHEEL_DELTA), true}),
    glimra::testing::CaseName());

// Real input through the queue: the run ends the moment the input arrives, with exit code 0,
// and a click leaves the cursor nudged.
struct InputCase {
    // For a key or the wheel the button field is a filler that the test does not read. ButtonDown
    // as the kind stands for a full click, down and up.
    const char* name;
    int startX, startY;
    InputEvent::Kind kind;
    InputEvent::Button button;
    int endX, endY;
};

class InputEndsSaver : public SaverWindowTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputEndsSaver, AtOnceWithExitCodeZero) {
    const InputCase& c = GetParam();
    TestPlatformOptions options;
    // SetUp has already built a platform with the default cursor, so the starting position goes
    // into the options and Start builds everything again.
    options.cursorX = c.startX;
    options.cursorY = c.startY;
    Start(options);
    if (c.kind == InputEvent::Kind::KeyDown) {
        tp().scheduleAt(100, KeyStroke('A', 'a'));
    } else if (c.kind == InputEvent::Kind::Wheel) {
        tp().scheduleAt(100, WheelTurn(-WHEEL_DELTA));
    } else {
        tp().scheduleAt(100, {ButtonDown(c.button), ButtonUp(c.button)});
    }
    // The limit of 5000 is far beyond the input at 100. A value here together with a clock of
    // exactly 100 shows that the input ended the run, without any delay after it.
    EXPECT_EQ(Pump(5000), std::optional<int>(0));
    EXPECT_EQ(tp().now(), 100u);
    // Unlike the tests that use Send, this one lets the loop process the posted WM_CLOSE, so the
    // window must really be gone.
    EXPECT_FALSE(IsWindow(saver_));
    EXPECT_EQ(Cursor(), Point(c.endX, c.endY));
}

// The expected ends combine the nudge with the screen limits. A click at 639, 479 leaves 638, 478,
// while one at 0, 0 leaves 1, 0 because row -1 does not exist. The key leaves the cursor where it
// was.
INSTANTIATE_TEST_SUITE_P(
    Input, InputEndsSaver,
    ::testing::Values(InputCase{"Key", CentreX, CentreY, InputEvent::Kind::KeyDown,
                                InputEvent::Button::Left, CentreX, CentreY},
                      InputCase{"LeftClickInCorner", ScreenWidth - 1, ScreenHeight - 1,
                                InputEvent::Kind::ButtonDown, InputEvent::Button::Left,
                                ScreenWidth - 2, ScreenHeight - 2},
                      InputCase{"RightClickTopLeft", 0, 0, InputEvent::Kind::ButtonDown,
                                InputEvent::Button::Right, 1, 0},
                      InputCase{"WheelTurn", CentreX, CentreY, InputEvent::Kind::Wheel,
                                InputEvent::Button::Left, CentreX + 1, CentreY - 1}),
    glimra::testing::CaseName());

// --- The cursor nudge ---

struct NudgeCase {
    // The end position is what remains after the screen has limited the move, so it may differ
    // from the start in one coordinate only, as from 639, 200 to 639, 199.
    const char* name;
    int x, y;
    int endX, endY;
};

class Nudge : public SaverWindowTest, public ::testing::WithParamInterface<NudgeCase> {};

TEST_P(Nudge, MovesUpAndSidewaysAwayFromTheEdges) {
    const NudgeCase& c = GetParam();
    MoveCursorUnseen(c.x, c.y);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(c.x), static_cast<WORD>(c.y)));
    EXPECT_EQ(Cursor(), Point(c.endX, c.endY));
}

INSTANTIATE_TEST_SUITE_P(
    Positions, Nudge,
    ::testing::Values(NudgeCase{"Inside", 100, 100, 101, 99},
                      // Refused in both coordinates: the cursor goes left instead of right.
                      NudgeCase{"BottomRightCorner", ScreenWidth - 1, ScreenHeight - 1,
                                ScreenWidth - 2, ScreenHeight - 2},
                      // Refused in one coordinate only: it still goes right, and stops at the edge.
                      NudgeCase{"RightEdge", ScreenWidth - 1, 200, ScreenWidth - 1, 199},
                      NudgeCase{"BottomEdge", 300, ScreenHeight - 1, 301, ScreenHeight - 2},
                      NudgeCase{"TopLeftCorner", 0, 0, 1, 0}),
    glimra::testing::CaseName());

// --- Movement ---

struct OffsetCase {
    // The offset is counted from the reference position, with positive dy downwards.
    const char* name;
    int dx, dy;
    bool ends;
};

class MovementThreshold : public SaverWindowTest,
                          public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(MovementThreshold, EndsBeyondThreePixelsHorizontalPlusVertical) {
    const OffsetCase& c = GetParam();
    Send(WM_MOUSEMOVE);  // takes the reference position at the centre
    tp().scheduleAt(10, MouseMove(CentreX + c.dx, CentreY + c.dy));
    // The movement comes at 10, so 200 leaves ample time for a close to end the loop. Running out
    // of time therefore means that the offset was tolerated.
    std::optional<int> quit = Pump(200);
    if (c.ends) {
        EXPECT_EQ(quit, std::optional<int>(0));
    } else {
        EXPECT_EQ(quit, std::nullopt);
        EXPECT_TRUE(IsWindow(saver_));
    }
}

// The distance is |dx| + |dy| and must exceed 3. Diagonal2 gives 2 + 2 = 4 and ends the saver,
// although neither axis passes 2 and the straight line is about 2.8. Left1Down3 gives 1 + 3 = 4,
// but would give 2 if the signs were kept. LeftDown gives exactly 3 and stays.
INSTANTIATE_TEST_SUITE_P(
    Offsets, MovementThreshold,
    ::testing::Values(OffsetCase{"Right3", 3, 0, false}, OffsetCase{"Up3", 0, -3, false},
                      OffsetCase{"Left3", -3, 0, false}, OffsetCase{"LeftDown", -2, 1, false},
                      OffsetCase{"RightDown", 1, 2, false}, OffsetCase{"Right4", 4, 0, true},
                      OffsetCase{"Down4", 0, 4, true}, OffsetCase{"Diagonal2", 2, 2, true},
                      OffsetCase{"DiagonalBack2", -2, -2, true},
                      OffsetCase{"Left1Down3", -1, 3, true}, OffsetCase{"Far", 200, -150, true}),
    glimra::testing::CaseName());

TEST_F(SaverWindowTest, MovementIsMeasuredFromTheFirstPositionNotThePreviousOne) {
    Send(WM_MOUSEMOVE);
    // Each step is longer than 3, but every position is within 3 of the first one.
    const int path[][2] = {{3, 0}, {-3, 0}, {0, 3}, {0, -3}, {1, 2}, {-2, -1}, {0, 0}};
    // Movements are spaced 10 apart so that each is delivered separately. Going from 3, 0 to -3, 0
    // is a step of 6, which would end the saver if the reference followed the cursor.
    std::uint32_t at = 10;
    for (const auto& step : path) {
        tp().scheduleAt(at, MouseMove(CentreX + step[0], CentreY + step[1]));
        at += 10;
    }
    EXPECT_EQ(Pump(500), std::nullopt);
    // After the seven steps at is 80, and the first Pump has taken the clock to 500. Scheduling at
    // 580 keeps this movement ahead of the clock. Its distance is 2 + 2 = 4.
    tp().scheduleAt(at + 500, MouseMove(CentreX + 2, CentreY - 2));
    EXPECT_EQ(Pump(1000), std::optional<int>(0));
}

TEST_F(SaverWindowTest, FirstMovementOnlyCapturesAndIgnoresTheMessagePosition) {
    TestPlatformOptions options;
    options.cursorX = 600;
    options.cursorY = 400;
    Start(options);
    // Far from the origin and far from the position the message names: still only captured.
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(ClosesPosted(), 0);
    // Three away from the captured 600, 400, so still within the limit. Measured from the 5, 5 in
    // the message it would be far outside.
    MoveCursorUnseen(603, 400);
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(ClosesPosted(), 0);
    MoveCursorUnseen(604, 400);
    // The cursor is now 4 away, while the message names the reference itself. If the message
    // position were used, the distance would be 0 and no close would be posted.
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(600, 400));
    EXPECT_EQ(ClosesPosted(), 1);
}

// --- Loss of activation ---

struct ActivationCase {
    // The measures flag says whether the message is handled like a movement: the first one
    // captures the cursor position and a later one compares with it.
    const char* name;
    UINT message;
    WPARAM wParam;
    bool measures;
};

class Activation : public SaverWindowTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(Activation, OnlyALossOfActivationIsAMovementTest) {
    const ActivationCase& c = GetParam();
    // Nothing has been captured yet, so even a loss of activation cannot end the saver here. It
    // can only take the centre as reference.
    Send(c.message, c.wParam);
    EXPECT_EQ(ClosesPosted(), 0);
    // A distance of 2 + 2 = 4, just past the limit, so the second message posts a close exactly
    // when the first one captured.
    MoveCursorUnseen(CentreX + 2, CentreY + 2);
    Send(c.message, c.wParam);
    EXPECT_EQ(ClosesPosted(), c.measures ? 1 : 0);
    if (!c.measures) {
        // Nor did it take a reference position: the first movement only captures.
        Send(WM_MOUSEMOVE);
        // Had the gain of activation captured the centre, this movement would be 4 away from it
        // and would post a close.
        EXPECT_EQ(ClosesPosted(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, Activation,
    ::testing::Values(ActivationCase{"ActivateInactive", WM_ACTIVATE, WA_INACTIVE, true},
                      ActivationCase{"ActivateAppLost", WM_ACTIVATEAPP, 0, true},
                      ActivationCase{"ActivateActive", WM_ACTIVATE, WA_ACTIVE, false},
                      ActivationCase{"ActivateClick", WM_ACTIVATE, WA_CLICKACTIVE, false},
                      ActivationCase{"ActivateAppGained", WM_ACTIVATEAPP, 1, false}),
    glimra::testing::CaseName());

TEST_F(SaverWindowTest, HostFocusLossBeforeAnyMovementOnlyCaptures) {
    // Goes through the platform's own focus handling instead of a hand-made message, so it covers
    // whatever messages a real loss of focus produces.
    tp().scheduleAt(10, InputEvent{InputEvent::Kind::FocusLost});
    EXPECT_EQ(Pump(200), std::nullopt);
    EXPECT_TRUE(IsWindow(saver_));
    // The position captured then is the reference: 2 + 2 away from it ends the saver.
    tp().scheduleAt(300, MouseMove(CentreX + 2, CentreY + 2));
    EXPECT_EQ(Pump(1000), std::optional<int>(0));
}

TEST_F(SaverWindowTest, KeepsTheActivationUntilItMayEnd) {
    HWND other = CreateWindow(PlainClass(tp().instance()), "", WS_POPUP | WS_VISIBLE, 10, 10, 50,
                              50, 0, 0, tp().instance(), nullptr);
    ASSERT_NE(other, 0);
    // Answering 0 to WM_NCACTIVATE with wParam 0 refuses the deactivation, and SetActiveWindow
    // below must then leave the saver active.
    EXPECT_EQ(Send(WM_NCACTIVATE, 0), 0);
    SetActiveWindow(other);
    EXPECT_EQ(GetActiveWindow(), saver_);

    // The WM_CLOSE this posts stays in the queue, as no loop runs. The saver still exists, so the
    // activation moves because it was released and not because its window is gone.
    Send(WM_KEYDOWN, 'A');  // may end: from now on the saver lets the activation go
    SetActiveWindow(other);
    EXPECT_EQ(GetActiveWindow(), other);
}

// --- System commands, cursor, destruction ---

TEST_F(SaverWindowTest, SwallowsTheSystemCommandsThatWouldCloseItOrStartAnotherSaver) {
    EXPECT_EQ(Send(WM_SYSCOMMAND, SC_CLOSE), 0);
    EXPECT_EQ(Send(WM_SYSCOMMAND, SC_SCREENSAVE), 0);
    // The same command through the queue, so that it is also covered when the message loop
    // dispatches it.
    PostMessage(saver_, WM_SYSCOMMAND, SC_CLOSE, 0);
    // The window manager's close request arrives as SC_CLOSE too.
    tp().scheduleAt(10, InputEvent{InputEvent::Kind::CloseRequest});
    EXPECT_EQ(Pump(200), std::nullopt);
    EXPECT_TRUE(IsWindow(saver_));
    // A close still waiting in the queue would mean that a command had been turned into WM_CLOSE
    // after all.
    EXPECT_EQ(ClosesPosted(), 0);
}

TEST_F(SaverWindowTest, HidesTheCursorOverTheSaver) {
    HCURSOR arrow = LoadCursor(0, IDC_ARROW());
    ASSERT_NE(arrow, 0);
    // Starts from a visible shape, as otherwise an empty cursor later would prove nothing.
    SetCursor(arrow);
    Send(WM_SETCURSOR, saver_, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // SetCursor answers the previous cursor, so 0 means that the message had removed the arrow.
    // The same call puts the arrow back for the second half of the test.
    EXPECT_EQ(SetCursor(arrow), 0);

    // A real movement sends it too.
    tp().scheduleAt(10, MouseMove(CentreX + 1, CentreY));
    // One pixel is within the limit, so the saver stays on and just the effect on the cursor is
    // left to look at.
    EXPECT_EQ(Pump(100), std::nullopt);
    EXPECT_EQ(SetCursor(0), 0);
}

TEST_F(SaverWindowTest, DestructionEndsTheMessageLoopWithExitCodeZero) {
    DestroyWindow(saver_);
    EXPECT_EQ(Pump(1000), std::optional<int>(0));
    // The clock has not moved, so the quit was already waiting when the loop started.
    EXPECT_EQ(tp().now(), 0u);
}

// --- The end request ---

TEST_F(SaverWindowTest, WhileTheSaverIsClosingFurtherActivityIsConsumed) {
    Send(WM_MOUSEMOVE);
    Send(WM_KEYDOWN, 'A');
    EXPECT_EQ(ClosesPosted(), 1);

    // Now 100 from the reference, so the movement and the deactivation below would each ask for
    // the end if a request were not already under way.
    MoveCursorUnseen(CentreX + 50, CentreY + 50);
    EXPECT_EQ(Send(WM_KEYDOWN, 'B'), 0);
    EXPECT_EQ(Send(WM_SYSKEYDOWN, VK_F4), 0);
    EXPECT_EQ(Send(WM_LBUTTONDOWN, MK_LBUTTON), 0);
    EXPECT_EQ(Send(WM_MOUSEMOVE), 0);
    EXPECT_EQ(Send(WM_ACTIVATE, WA_INACTIVE), 0);
    EXPECT_EQ(ClosesPosted(), 0);
}

// The ways to ask for the end that RefusedEnd tries. Deactivation and Movement depend on the
// cursor position, so Trigger moves the cursor for them first.
enum class Refused { Key, Button, Deactivation, Movement };

struct RefusalCase {
    const char* name;
    Refused trigger;
    // True when the position captured before the refusal still counts afterwards, false when the
    // next movement has to capture a new one.
    bool keepsReference;
};

class RefusedEnd : public SaverWindowTest, public ::testing::WithParamInterface<RefusalCase> {
protected:
    void Trigger(Refused trigger) {
        switch (trigger) {
        case Refused::Key: Send(WM_KEYDOWN, 'A'); break;
        case Refused::Button: Send(WM_LBUTTONDOWN, MK_LBUTTON); break;
        case Refused::Deactivation:
            // Without these 4 pixels the loss of activation would be within the limit and would
            // not ask for the end, so nothing would be refused.
            MoveCursorUnseen(CentreX + 4, CentreY);
            Send(WM_ACTIVATE, WA_INACTIVE);
            break;
        case Refused::Movement:
            MoveCursorUnseen(CentreX + 4, CentreY);
            Send(WM_MOUSEMOVE);
            break;
        }
    }
};

TEST_P(RefusedEnd, GoesOnWithTheFocusBackAndOnlyAMovementTakesAFreshReference) {
    const RefusalCase& c = GetParam();
    // The child exists to hold the focus. If the saver had it all along, finding it there after
    // the refusal would show nothing.
    HWND child = CreateWindow(PlainClass(tp().instance()), "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                              saver_, 0, tp().instance(), nullptr);
    ASSERT_NE(child, 0);
    SetProtection(true);
    // Sent before the trigger so that there is a reference for the refusal to keep or drop.
    Send(WM_MOUSEMOVE);  // reference at the centre
    SetFocus(child);
    ASSERT_EQ(GetFocus(), child);

    Trigger(c.trigger);
    EXPECT_EQ(ClosesPosted(), 0);
    EXPECT_EQ(GetFocus(), saver_);
    EXPECT_TRUE(IsWindow(saver_));

    // Protection is read afresh at every request.
    SetProtection(false);
    MoveCursorUnseen(CentreX + 4, CentreY);
    Send(WM_MOUSEMOVE);
    // The cursor is 4 from the centre. If the centre is still the reference, this movement posts a
    // close. After a refused movement the reference is gone, so the same message just captures.
    EXPECT_EQ(ClosesPosted(), c.keepsReference ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Triggers, RefusedEnd,
                         ::testing::Values(RefusalCase{"Key", Refused::Key, true},
                                           RefusalCase{"Button", Refused::Button, true},
                                           RefusalCase{"Deactivation", Refused::Deactivation, true},
                                           RefusalCase{"Movement", Refused::Movement, false}),
                         glimra::testing::CaseName());

TEST_F(SaverWindowTest, AfterARefusalTheNextKeyAsksAgain) {
    HWND child = CreateWindow(PlainClass(tp().instance()), "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                              saver_, 0, tp().instance(), nullptr);
    ASSERT_NE(child, 0);
    SetProtection(true);
    // Two rounds show that a refusal clears the closing state. If it stayed set, the second key
    // would be swallowed and the focus would remain on the child.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SetFocus(child);
        Send(WM_KEYDOWN, 'A');
        EXPECT_EQ(GetFocus(), saver_) << "attempt " << attempt;
        EXPECT_EQ(ClosesPosted(), 0);
    }
    SetProtection(false);
    Send(WM_KEYDOWN, 'A');
    EXPECT_EQ(ClosesPosted(), 1);
}

TEST_F(SaverWindowTest, AfterARefusedMovementTheNextPositionIsTheReference) {
    SetProtection(true);
    Send(WM_MOUSEMOVE);
    MoveCursorUnseen(CentreX + 4, CentreY);
    Send(WM_MOUSEMOVE);  // refused
    SetProtection(false);
    MoveCursorUnseen(CentreX + 8, CentreY);
    Send(WM_MOUSEMOVE);  // 8 from the first reference, but only captured
    EXPECT_EQ(ClosesPosted(), 0);
    // This is 2 + 1 = 3 from the new reference but 6 + 1 = 7 from the centre, so a close here
    // would mean that the old reference was still in use.
    MoveCursorUnseen(CentreX + 8 - 2, CentreY + 1);
    Send(WM_MOUSEMOVE);
    EXPECT_EQ(ClosesPosted(), 0);
    // The distance from the new reference is 2 + 2 = 4, which proves that the movement at 8 pixels
    // was captured and not merely ignored.
    MoveCursorUnseen(CentreX + 8 + 2, CentreY - 2);
    Send(WM_MOUSEMOVE);
    EXPECT_EQ(ClosesPosted(), 1);
}

}  // namespace
