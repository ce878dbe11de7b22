// Timers on the virtual clock, and the idle wait that moves the clock to what comes next.
#include <optional>

#include "user_fixture.h"

namespace glimra::testing {
namespace {

class Timers : public UserTest {
protected:
    explicit Timers(std::uint32_t startTick = 1000)
        : UserTest(options(startTick)), start_(startTick) {}

    static TestPlatformOptions options(std::uint32_t startTick) {
        TestPlatformOptions o;
        o.startTick = startTick;
        return o;
    }

    void SetUp() override {
        UserTest::SetUp();
        openQuietWindow();
    }

    // Waits for the next message and answers the counter at which it came.
    std::uint32_t next(MSG& msg) {
        EXPECT_TRUE(GetMessage(&msg, 0, 0, 0));
        DispatchMessage(&msg);
        return platform_.now();
    }

    std::uint32_t start() const { return start_; }

    std::uint32_t start_;
};

TEST_F(Timers, DueAPeriodAfterSettingThenAPeriodAfterEachDelivery) {
    ASSERT_EQ(SetTimer(window_, 1, 30, nullptr), 1);
    MSG msg;
    EXPECT_EQ(next(msg), start() + 30);
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.hwnd, window_);
    EXPECT_EQ(msg.wParam, 1);
    EXPECT_EQ(next(msg), start() + 60);
}

TEST_F(Timers, LateDeliveryMovesTheNextDueTimeAndNeverQueuesTwo) {
    ASSERT_NE(SetTimer(window_, 1, 10, nullptr), 0u);
    SetFocus(window_);
    platform_.scheduleAt(45, KeyDown('A'));
    MSG msg;
    ASSERT_EQ(next(msg), start() + 10);  // the first comes on time
    // A loop that takes only keys sleeps through several periods of the timer.
    ASSERT_TRUE(GetMessage(&msg, 0, WM_KEYFIRST, WM_KEYLAST));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_EQ(platform_.now(), start() + 45);
    int timers = 0;
    while (PeekMessage(&msg, 0, WM_TIMER, WM_TIMER, PM_REMOVE)) ++timers;
    EXPECT_EQ(timers, 1);
    // Delivered at 45: due again at 55.
    EXPECT_EQ(next(msg), start() + 55);
    EXPECT_EQ(msg.message, WM_TIMER);
}

TEST_F(Timers, IdentifierZeroGetsAFreshValueThatKillTimerTakes) {
    UINT a = SetTimer(window_, 0, 5, nullptr);
    UINT b = SetTimer(window_, 0, 7, nullptr);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    MSG msg;
    next(msg);
    EXPECT_EQ(msg.wParam, a);
    EXPECT_TRUE(KillTimer(window_, a));
    EXPECT_FALSE(KillTimer(window_, a));
    EXPECT_EQ(next(msg), start() + 7);
    EXPECT_EQ(msg.wParam, b);
}

TEST_F(Timers, SettingAgainRestartsTheTimer) {
    ASSERT_EQ(SetTimer(window_, 4, 10, nullptr), 4);
    PostMessage(window_, WM_USER, 0, 0);
    log_.on(WM_USER, [&](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
        SetTimer(window_, 4, 25, nullptr);
        return 0;
    });
    MSG msg;
    next(msg);
    EXPECT_EQ(next(msg), start() + 25);
}

TEST_F(Timers, FailuresAndBadArguments) {
    platform_.failures().failNext(Service::SetTimer);
    EXPECT_EQ(SetTimer(window_, 1, 10, nullptr), 0u);
    EXPECT_EQ(SetTimer(0x7777, 1, 10, nullptr), 0u);  // no such window
    EXPECT_EQ(SetTimer(0, 1, 10, nullptr), 0u);       // no window and no callback
    EXPECT_EQ(SetTimer(window_, 1, 10, nullptr), 1u);
}

std::vector<std::pair<UINT, DWORD>> timerCalls;
void RecordingTimerProc(HWND window, UINT message, UINT id, DWORD time) {
    EXPECT_EQ(message, WM_TIMER);
    (void)window;
    timerCalls.emplace_back(id, time);
}

TEST_F(Timers, CallbackIsCalledByDispatchMessage) {
    timerCalls.clear();
    UINT id = SetTimer(0, 0, 20, RecordingTimerProc);
    ASSERT_NE(id, 0u);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_TRUE(timerCalls.empty());  // not before it is dispatched
    DispatchMessage(&msg);
    ASSERT_EQ(timerCalls.size(), 1u);
    EXPECT_EQ(timerCalls[0].first, id);
    EXPECT_EQ(timerCalls[0].second, start() + 20);
    // A message naming a callback of a timer that is gone calls nothing.
    KillTimer(0, id);
    DispatchMessage(&msg);
    EXPECT_EQ(timerCalls.size(), 1u);
    EXPECT_TRUE(log_.of(window_, WM_TIMER).empty());
}

TEST_F(Timers, IdleWaitJumpsToTheEarliestOfTimerAndInput) {
    ASSERT_NE(SetTimer(window_, 1, 100, nullptr), 0u);
    platform_.scheduleAt(40, KeyDown('B'));
    SetFocus(window_);
    MSG msg;
    EXPECT_EQ(next(msg), start() + 40);
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_EQ(msg.time, start() + 40);
    EXPECT_EQ(next(msg), start() + 100);
    EXPECT_EQ(msg.message, WM_TIMER);
}

class TimersAcrossTheWrap : public Timers {
protected:
    TimersAcrossTheWrap() : Timers(0xFFFFFF00u) {}
};

TEST_F(TimersAcrossTheWrap, DueTimesAndInputCrossZero) {
    ASSERT_NE(SetTimer(window_, 1, 0x180, nullptr), 0u);  // due at 0x80 after the wrap
    SetFocus(window_);
    platform_.scheduleAt(0xF0, KeyDown('C'));  // at 0xFFFFFFF0, before the wrap
    MSG msg;
    EXPECT_EQ(next(msg), 0xFFFFFFF0u);
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_EQ(next(msg), 0x80u);
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(next(msg), 0x200u);
}

}  // namespace
}  // namespace glimra::testing
