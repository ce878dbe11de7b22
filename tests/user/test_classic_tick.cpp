// --tick=55 on the virtual clock: the counter moves in Windows 3.1's 55 ms steps, and a
// timer fires at the first step at or after it falls due.
#include <gtest/gtest.h>

#include <vector>

#include <win31.h>

#include "message_log.h"
#include "test_platform.h"

namespace glimra::testing {
namespace {

TestPlatformOptions ClassicTick() {
    TestPlatformOptions options;
    options.startTick = 1000;
    options.tick = 55;
    return options;
}

// The counter values at which `window` got its first `count` WM_TIMER of timer `id`.
std::vector<DWORD> TimerTimes(HWND window, UINT id, std::size_t count) {
    std::vector<DWORD> times;
    MSG msg;
    while (times.size() < count && GetMessage(&msg, 0, 0, 0)) {
        if (msg.message == WM_TIMER && msg.hwnd == window && msg.wParam == id) {
            EXPECT_EQ(GetTickCount(), msg.time);
            times.push_back(msg.time - 1000);
        }
        DispatchMessage(&msg);
    }
    return times;
}

TEST(ClassicTick, ATimerFiresAtTheFirstTickAtOrAfterItIsDue) {
    struct Case {
        UINT period;
        std::vector<DWORD> times;
    };
    const Case cases[] = {
        {1, {55, 110, 165}},  // at most once a tick
        {55, {55, 110, 165}},
        {56, {110, 220, 330}},  // a little more than a tick waits for the second
        {200, {220, 440, 660}},
    };
    for (const Case& c : cases) {
        TestPlatform platform(ClassicTick());
        MessageLog log;
        ASSERT_NE(MessageLog::RegisterLoggedClass("Logged", platform.instance()), 0);
        HWND w = CreateWindowEx(0, "Logged", "", WS_POPUP, 0, 0, 10, 10, 0, 0, platform.instance(),
                                nullptr);
        ASSERT_EQ(SetTimer(w, 1, c.period, nullptr), 1u);
        EXPECT_EQ(TimerTimes(w, 1, c.times.size()), c.times) << "period " << c.period;
    }
}

TEST(ClassicTick, TheCounterOnlyEverReadsWholeTicks) {
    TestPlatform platform(ClassicTick());
    MessageLog log;
    ASSERT_NE(MessageLog::RegisterLoggedClass("Logged", platform.instance()), 0);
    HWND w = CreateWindowEx(0, "Logged", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, 0, 0,
                            platform.instance(), nullptr);
    // Due times that fall between ticks, and input scheduled between them.
    ASSERT_NE(SetTimer(w, 1, 7, nullptr), 0u);
    ASSERT_NE(SetTimer(w, 2, 130, nullptr), 0u);
    platform.scheduleAt(100, KeyDown('A'));
    SetFocus(w);
    MSG msg;
    std::vector<DWORD> keyTimes;
    while (GetTickCount() - 1000 < 600 && GetMessage(&msg, 0, 0, 0)) {
        EXPECT_EQ((msg.time - 1000) % 55, 0u) << msg.time;
        if (msg.message == WM_KEYDOWN) keyTimes.push_back(msg.time - 1000);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(keyTimes, (std::vector<DWORD>{110})) << "input enters at the tick after its time";
}

}  // namespace
}  // namespace glimra::testing
