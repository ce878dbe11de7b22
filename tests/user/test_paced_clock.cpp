// The real clock, driven by a host clock of the test's own: the message loop sleeps once a
// refresh and then hands out what it owes, each message at the moment it fell due.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <win31.h>

#include "platform.h"
#include "runtime/run_control.h"
#include "test_platform.h"

namespace glimra::testing {
namespace {

// The host clock's first reading. The counter starts from it too, so expected times are written as
// offsets from Start.
constexpr std::uint32_t Start = 50000;
constexpr std::uint32_t Refresh = 16;

// Time passes only when a test or a sleep moves it.
class FakeHostClock final : public HostClock {
public:
    std::uint32_t now() const override { return now_; }
    void set(std::uint32_t value) { now_ = value; }
    void advance(std::uint32_t ms) { now_ += ms; }

private:
    std::uint32_t now_ = Start;
};

// A display whose sleeps move the fake host clock: to the wake time, or to the moment
// the next input comes in, which ends a sleep early.
class SleepingBackend final : public Backend {
public:
    explicit SleepingBackend(FakeHostClock& host) : host_(host) {}

    int screenWidth() const override { return 640; }
    int screenHeight() const override { return 480; }
    std::uint32_t refreshInterval() const override { return Refresh; }

    // Input that the host takes in at `takenIn`, stamped `stamp` (the moment it happened).
    // Unless it `wakes` the loop, it is found at the first wake after.
    void arrive(std::uint32_t takenIn, InputEvent event, std::optional<std::uint32_t> stamp = {},
                bool wakes = true) {
        // Intake and event time are kept apart: the map key decides when collectInput finds the
        // event, the stamp is the time the event itself carries. Without a stamp the two are
        // equal.
        event.time = stamp.value_or(takenIn);
        arriving_.emplace(takenIn, Arrival{event, wakes});
    }

    void collectInput(std::uint32_t, InputSink& sink) override {
        // Takes everything whose intake time is at or before the host's present, in order of
        // intake and not of stamp. Events with the same intake time keep the order in which the
        // test added them.
        while (!arriving_.empty() && !TickIsAfter(arriving_.begin()->first, host_.now())) {
            sink.queueInput(arriving_.begin()->second.event);
            arriving_.erase(arriving_.begin());
        }
    }

    // Moves the host clock to the earlier of the wake time and the first arrival that wakes the
    // loop. With a wake time of Start + 16 and a waking arrival at Start + 10 it stops at Start +
    // 10; if that arrival does not wake, it is passed over and the sleep runs to Start + 16. The
    // map is sorted by intake time, so the first waking entry is the earliest and the search can
    // stop there.
    void sleepUntil(std::optional<std::uint32_t> wakeAt) override {
        ++sleeps;
        std::optional<std::uint32_t> until = wakeAt;
        for (const auto& [at, arrival] : arriving_) {
            if (!arrival.wakes) continue;
            if (!until || TickIsAfter(*until, at)) until = at;
            break;
        }
        // With neither a deadline nor a waking arrival, a real display would sleep for good;
        // throwing makes the test fail instead of hang.
        if (!until) throw std::logic_error("a sleep that nothing ends");
        // A wake time already past leaves the clock alone, so host time never runs backwards here.
        if (TickIsAfter(*until, host_.now())) host_.set(*until);
    }

    int sleeps = 0;

private:
    struct Arrival {
        InputEvent event;
        bool wakes;
    };
    FakeHostClock& host_;
    std::multimap<std::uint32_t, Arrival> arriving_;
};

struct Seen {
    UINT message;
    WPARAM wParam;
    DWORD time;  // GetMessageTime
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{" << std::hex << s.message << std::dec << " " << s.wParam << " at " << s.time
               << "}";
}

// Runs a message loop on the real-clock path with both the clock and the display under the test's
// control. Proc records timer, mouse and key messages in seen_ with their message times, and the
// tests compare that list with the moments they expect.
class RealClockLoop : public ::testing::Test {
protected:
    void SetUp() override { make(1); }

    // Builds a fresh platform, window and record for the given tick length. SetUp calls it with 1;
    // a test calls it again for another tick or to drop all earlier state.
    void make(std::uint32_t tick) {
        // The old platform goes first. Assigning over it below would build the new one while the
        // old was still alive.
        tp_.reset();
        auto host = std::make_unique<FakeHostClock>();
        // The raw pointers here and for the backend are taken before ownership moves into the
        // platform, and are good only until the next make().
        host_ = host.get();
        auto backend = std::make_unique<SleepingBackend>(*host_);
        backend_ = backend.get();
        TestPlatformOptions options{
            .tick = tick, .clock = ClockKind::Real, .display = DisplayKind::Sdl};
        tp_ = std::make_unique<TestPlatform>(std::move(backend), options, std::move(host));
        // A window procedure gets no pointer to the fixture, so Proc finds it through this static.
        // It must be set before CreateWindowEx, which already sends messages to Proc.
        current_ = this;
        WNDCLASS wc{};
        // Without this style the second press of a pair would arrive as a plain WM_LBUTTONDOWN,
        // and the double-click test could not tell the cases apart.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = "Paced";
        ASSERT_NE(RegisterClass(&wc), 0);
        window_ =
            CreateWindowEx(0, "Paced", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, 0, 0, nullptr);
        ASSERT_NE(window_, 0);
        // The move that showing the window under the cursor makes is not the test's.
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        seen_.clear();
    }

    static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        RealClockLoop* self = current_;
        if (message == WM_TIMER || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
            message == WM_KEYDOWN) {
            // Recorded before the hook runs, so a hook that moves the host clock or the cursor
            // does not alter the entry for its own message.
            self->seen_.push_back({message, wParam, static_cast<DWORD>(GetMessageTime())});
            EXPECT_EQ(GetTickCount(), static_cast<DWORD>(GetMessageTime()))
                << "a handler sees its own moment";
            if (self->onMessage) self->onMessage(message, wParam);
            return 0;
        }
        if (message == WM_CLOSE) {
            DestroyWindow(window);
            // The exit code comes back as the wParam of WM_QUIT; the end request test looks for
            // this 5 to know that the loop ended by way of WM_CLOSE.
            PostQuitMessage(5);
            return 0;
        }
        return DefWindowProc(window, message, wParam, lParam);
    }

    // Handles messages until the counter reads `until` and all of that moment is handled.
    void runUntil(std::uint32_t until) {
        MSG msg;
        // Something must keep the messages coming, usually a repeating timer, since GetMessage is
        // what moves the counter on. The counter may end past `until` when no message falls
        // exactly on it.
        while (TickIsAfter(until, GetTickCount())) {
            ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
            DispatchMessage(&msg);
        }
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    }

    std::vector<DWORD> timesOf(UINT message, WPARAM wParam) const {
        std::vector<DWORD> times;
        for (const Seen& s : seen_)
            if (s.message == message && s.wParam == wParam) times.push_back(s.time);
        return times;
    }

    static inline RealClockLoop* current_ = nullptr;
    FakeHostClock* host_ = nullptr;
    SleepingBackend* backend_ = nullptr;
    std::unique_ptr<TestPlatform> tp_;
    HWND window_ = 0;
    std::vector<Seen> seen_;
    std::function<void(UINT, WPARAM)> onMessage;
};

TEST_F(RealClockLoop, AOneMillisecondTimerFiresAThousandTimesASecondEachAtItsOwnMoment) {
    ASSERT_NE(SetTimer(window_, 1, 1, nullptr), 0u);
    runUntil(Start + 1000);
    std::vector<DWORD> expected;
    for (DWORD t = Start + 1; t <= Start + 1000; ++t) expected.push_back(t);
    EXPECT_EQ(timesOf(WM_TIMER, 1), expected);
    // Once a refresh, not once a millisecond.
    EXPECT_LE(backend_->sleeps, static_cast<int>(1000 / Refresh + 2))
        << "the first, then one a refresh";
    // 1000 / 16 is 62, so between 61 and 64 sleeps are accepted. The upper bound catches a loop
    // that wakes for each timer, the lower one a loop that sleeps through refreshes.
    EXPECT_GE(backend_->sleeps, static_cast<int>(1000 / Refresh - 1));
}

TEST_F(RealClockLoop, InputTakesItsPlaceAmongTheTimersByItsStamp) {
    ASSERT_NE(SetTimer(window_, 1, 10, nullptr), 0u);
    // It happened at +35 and is found at the next wake, when the timers of +30 and +40
    // are both owed: it goes between them.
    backend_->arrive(Start + 36, MouseMove(100, 100), Start + 35, false);
    runUntil(Start + 50);
    EXPECT_EQ(seen_, (std::vector<Seen>{{WM_TIMER, 1, Start + 10},
                                        {WM_TIMER, 1, Start + 20},
                                        {WM_TIMER, 1, Start + 30},
                                        {WM_MOUSEMOVE, 0, Start + 35},
                                        {WM_TIMER, 1, Start + 40},
                                        {WM_TIMER, 1, Start + 50}}));
}

// The host took the move in before the program set the cursor, though its stamp is later
// than the timer whose handler set it: the cursor stays where it was set (a move loop
// started from a busy menu would jump).
TEST_F(RealClockLoop, AMoveHeldForItsStampIsDroppedWhenTheCursorIsSetMeanwhile) {
    ASSERT_NE(SetTimer(window_, 1, 10, nullptr), 0u);
    onMessage = [](UINT message, WPARAM) {
        if (message == WM_TIMER && GetTickCount() == Start + 30) SetCursorPos(300, 200);
    };
    // The same late move as in the test before. Here the only WM_MOUSEMOVE expected is the one at
    // +30, from SetCursorPos; a second at +35 would mean that the held move was still delivered.
    backend_->arrive(Start + 36, MouseMove(100, 100), Start + 35, false);
    runUntil(Start + 50);
    EXPECT_EQ(seen_, (std::vector<Seen>{{WM_TIMER, 1, Start + 10},
                                        {WM_TIMER, 1, Start + 20},
                                        {WM_TIMER, 1, Start + 30},
                                        {WM_MOUSEMOVE, 0, Start + 30},
                                        {WM_TIMER, 1, Start + 40},
                                        {WM_TIMER, 1, Start + 50}}));
    POINT at;
    GetCursorPos(&at);
    EXPECT_EQ(at.x, 300);
    EXPECT_EQ(at.y, 200);
}

TEST_F(RealClockLoop, InputThatWakesTheLoopComesAfterTheTimersOwedBeforeIt) {
    ASSERT_NE(SetTimer(window_, 1, 4, nullptr), 0u);
    runUntil(Start + 4);
    // Added only once the loop has reached +4. The arrival cuts the sleep short at +10, when the
    // timer of +8 is already owed and has to come out first; the one of +12 is not yet due.
    backend_->arrive(Start + 10, MouseMove(7, 8));  // within the next refresh's sleep
    runUntil(Start + 12);
    EXPECT_EQ(seen_, (std::vector<Seen>{{WM_TIMER, 1, Start + 4},
                                        {WM_TIMER, 1, Start + 8},
                                        {WM_MOUSEMOVE, 0, Start + 10},
                                        {WM_TIMER, 1, Start + 12}}));
}

TEST_F(RealClockLoop, DoubleClicksCountByWhenThePressesHappened) {
    struct Case {
        std::uint32_t secondPress;  // after the first
        UINT message;
    };
    // The default double-click time of 500 ms counts as inside: presses 500 apart still pair, 501
    // apart do not.
    const Case cases[] = {{300, WM_LBUTTONDBLCLK}, {500, WM_LBUTTONDBLCLK}, {501, WM_LBUTTONDOWN}};
    for (const Case& c : cases) {
        // A new platform for each case, so that a press from the last case cannot pair with the
        // first of this one.
        make(1);
        ASSERT_NE(SetTimer(window_, 1, 1, nullptr), 0u);  // the loop wakes once a refresh
        backend_->arrive(Start + 5, MouseMove(50, 50));
        // These clicks do not wake the loop, so they are found later than they happened. Judging
        // by the time they were found could shift the 500 ms limit by up to a refresh.
        backend_->arrive(Start + 10, ButtonDown(), {}, false);
        backend_->arrive(Start + 20, ButtonUp(), {}, false);
        backend_->arrive(Start + 10 + c.secondPress, ButtonDown(), {}, false);
        backend_->arrive(Start + 20 + c.secondPress, ButtonUp(), {}, false);
        runUntil(Start + 900);
        std::vector<Seen> presses;
        for (const Seen& s : seen_)
            if (s.message == WM_LBUTTONDOWN || s.message == WM_LBUTTONDBLCLK) presses.push_back(s);
        EXPECT_EQ(presses, (std::vector<Seen>{{WM_LBUTTONDOWN, MK_LBUTTON, Start + 10},
                                              {c.message, MK_LBUTTON, Start + 10 + c.secondPress}}))
            << c.secondPress;
    }
}

TEST_F(RealClockLoop, AStallCoalescesTheTimersInsteadOfBurstingThem) {
    ASSERT_NE(SetTimer(window_, 1, 1, nullptr), 0u);
    ASSERT_NE(SetTimer(window_, 2, 100, nullptr), 0u);
    std::optional<std::uint32_t> resumed;
    onMessage = [&](UINT message, WPARAM id) {
        // The handler of one timer message takes 5 s.
        if (message == WM_TIMER && id == 1 && GetTickCount() == Start + 50 && !resumed) {
            host_->advance(5000);
            // Read from the host and not worked out as Start + 5050: after a refresh's sleep the
            // host can already be past +50 while the loop is still handing out the message of +50.
            resumed = host_->now();
        }
    };
    runUntil(Start + 6100);
    ASSERT_TRUE(resumed);
    // Counts times after `from` up to and including `to`. To include the moment of resuming
    // itself, the caller passes one less.
    auto within = [&](WPARAM id, std::uint32_t from, std::uint32_t to) {
        std::vector<DWORD> times;
        for (DWORD t : timesOf(WM_TIMER, id))
            if (TickIsAfter(t, from) && !TickIsAfter(t, to)) times.push_back(t);
        return times;
    };
    // Once each at the moment the loop came back, then on as before: none for the 5 s lost.
    EXPECT_EQ(within(1, Start + 50, *resumed).size(), 1u);
    // Both ends count, from the resumed moment to 1000 ms after it, hence 1001 and not 1000.
    EXPECT_EQ(within(1, *resumed - 1, *resumed + 1000).size(), 1001u)
        << "a thousand a second once it is back";
    std::vector<DWORD> expected;
    // The 100 ms timer was due at +100, inside the stall, so that message comes out on resuming.
    // Its period then runs on from there and not from the old grid of +100, +200 and so on.
    for (std::uint32_t t = *resumed; !TickIsAfter(t, Start + 6100); t += 100) expected.push_back(t);
    EXPECT_EQ(within(2, Start + 50, Start + 6100), expected);
}

TEST_F(RealClockLoop, ALoopThatFallsBehindNeverLagsFarBehindTheHost) {
    ASSERT_NE(SetTimer(window_, 1, 1, nullptr), 0u);
    std::uint32_t worstLag = 0;
    onMessage = [&](UINT message, WPARAM) {
        if (message != WM_TIMER) return;
        host_->advance(3);  // each message costs three times what the timer allows
        // The subtraction is unsigned: a counter that ran ahead of the host would give a huge lag
        // and fail the bound below as well.
        worstLag = std::max(worstLag, host_->now() - GetTickCount());
    };
    runUntil(Start + 3000);
    EXPECT_LT(worstLag, 110u);
    // At 3 ms a message, 3000 ms have room for about 1000 messages, though the timer falls due
    // 3000 times. The counter therefore has to skip moments to keep up with the host.
    std::vector<DWORD> times = timesOf(WM_TIMER, 1);
    EXPECT_GT(times.size(), 900u) << "as many as the time allows";
    EXPECT_LT(times.size(), 1100u);
}

TEST_F(RealClockLoop, AnEndRequestClosesTheWindowWithoutWaitingForTheTimers) {
    ASSERT_NE(SetTimer(window_, 1, 500, nullptr), 0u);
    onMessage = [&](UINT message, WPARAM) {
        // Asked for from inside a handler, with the next timer not due before +1000. A loop that
        // waited for that timer first would end with the counter there.
        if (message == WM_TIMER) tp_->platform().run().requestEnd();
    };
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_EQ(GetTickCount(), Start + 500) << "closed at the moment it was asked";
}

TEST_F(RealClockLoop, OnTheClassicTickTheCounterStepsBy55AndTimersFireOnceATick) {
    make(55);
    ASSERT_NE(SetTimer(window_, 1, 1, nullptr), 0u);
    // 990 is 18 ticks of 55, so 18 messages are expected, and at most one sleep more than that.
    runUntil(Start + 990);
    std::vector<DWORD> expected;
    for (DWORD t = Start + 55; !TickIsAfter(t, Start + 990); t += 55) expected.push_back(t);
    EXPECT_EQ(timesOf(WM_TIMER, 1), expected);
    EXPECT_LE(backend_->sleeps, 19) << "a wake a tick";
}

TEST_F(RealClockLoop, OnTheClassicTickAStallLeavesOneTimerMessagePerTimer) {
    make(55);
    ASSERT_NE(SetTimer(window_, 1, 1, nullptr), 0u);
    ASSERT_NE(SetTimer(window_, 2, 110, nullptr), 0u);
    bool stalled = false;
    onMessage = [&](UINT message, WPARAM id) {
        if (message == WM_TIMER && id == 2 && !stalled) {
            stalled = true;
            host_->advance(5000);
        }
    };
    runUntil(Start + 5110);
    // Ticks are counted from Start. The stall ends at +5110, which lies between the ticks +5060
    // and +5115; 5000 % 55 is 50, so this gives 110 + 5000 - 50 = 5060.
    const DWORD resumed = Start + 110 + 5000 - 5000 % 55;  // the tick the host had reached
    std::vector<Seen> expected = {{WM_TIMER, 1, Start + 55},
                                  {WM_TIMER, 1, Start + 110},
                                  {WM_TIMER, 2, Start + 110},
                                  {WM_TIMER, 1, resumed},
                                  {WM_TIMER, 2, resumed}};
    // The run goes on to the tick after the resumed one, so seen_ can hold more than is of
    // interest. The min keeps the range inside seen_ when too few messages came, and the
    // comparison then fails cleanly.
    std::vector<Seen> first(seen_.begin(),
                            seen_.begin() + std::min<std::size_t>(seen_.size(), expected.size()));
    EXPECT_EQ(first, expected);
}

// ---- a dialog's scroll bar, held down ----

constexpr UINT BarDialog = 40;
constexpr INT16 BarId = 41;
// clang-format off
const DIALOGITEM BarItems[] = {{BarId, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 10, 10, 100, 10}};
const DIALOGRESOURCE BarTemplate = {BarDialog, WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, "Bar", 0, nullptr,
                                    BarItems, static_cast<int>(std::size(BarItems))};
// clang-format on
const DIALOGRESOURCE* const BarDialogs[] = {&BarTemplate};
const MODULEDEFINITION BarDefinition = {"PACED", "Paced clock tests", 0x030A, 4096, 8192, nullptr,
                                        0};
const MODULERESOURCES BarModule = {&BarDefinition, nullptr, 0, BarDialogs, 1, nullptr, 0};

// BarProc is a plain function without access to the fixture, so the test shares the scroll record
// and the backend with it through these globals. Both must be set before DialogBox runs.
std::vector<std::pair<WPARAM, DWORD>> Scrolls;
SleepingBackend* DialogBackend = nullptr;

BOOL BarProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        RECT bar;
        // The input can only be planned here, since the bar's place on the screen is not known
        // until the dialog exists. Still inside WM_INITDIALOG, the clock has not moved past the
        // first press.
        GetWindowRect(GetDlgItem(dialog, BarId), &bar);
        // On the right arrow.
        DialogBackend->arrive(Start + 5, MouseMove(bar.right - 3, (bar.top + bar.bottom) / 2));
        DialogBackend->arrive(Start + 10, ButtonDown());
        DialogBackend->arrive(Start + 1000, ButtonUp());
        // Falls due 200 ms after the button is released, so the scrolling has ended before the
        // dialog closes with 3.
        SetTimer(dialog, 1, 1200, nullptr);
        return TRUE;
    }
    if (message == WM_HSCROLL) {
        Scrolls.emplace_back(wParam, GetTickCount());
        return TRUE;
    }
    if (message == WM_TIMER) {
        EndDialog(dialog, 3);
        return TRUE;
    }
    return FALSE;
}

TEST_F(RealClockLoop, ADialogsHeldArrowRepeatsAfter400ThenEvery100) {
    HINSTANCE instance = tp_->platform().loadModule(BarModule);
    DialogBackend = backend_;
    Scrolls.clear();
    EXPECT_EQ(DialogBox(instance, MAKEINTRESOURCE(BarDialog), window_, BarProc), 3);
    std::vector<DWORD> lines;
    for (const auto& [request, time] : Scrolls)
        if (request == SB_LINERIGHT) lines.push_back(time - Start);
    // The press at +10 scrolls at once, the first repeat follows 400 later at +410, and then one
    // comes every 100. The next would be +1010, but the release at +1000 stops it.
    EXPECT_EQ(lines, (std::vector<DWORD>{10, 410, 510, 610, 710, 810, 910}));
    ASSERT_FALSE(Scrolls.empty());
    EXPECT_EQ(Scrolls.back(), (std::pair<WPARAM, DWORD>{SB_ENDSCROLL, Start + 1000}));
    EXPECT_EQ(GetTickCount(), Start + 1200);
}

}  // namespace
}  // namespace glimra::testing
