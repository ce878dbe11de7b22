/*
 * Runs small window procedures on a test platform and checks when a run takes its snapshots, how
 * it ends and with which code. A RunSetup becomes the platform's options through TestRun, whose
 * loop() pumps messages until WM_QUIT arrives or RunAborted cuts the run off. The window
 * procedures are plain functions, so they report through counters, handles and lists at file
 * scope, which the tests read after the loop. Most expectations are exact ticks, which the virtual
 * clock makes possible; the real clock is used only where the test hands in the times itself.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <win31.h>

#include "display/headless/headless_backend.h"
#include "module.h"
#include "platform.h"
#include "png_read.h"
#include "runtime/host_signals.h"
#include "runtime/run_control.h"
#include "test_platform.h"

namespace glimra {
namespace {

struct RunSetup {
    // Snapshot times in milliseconds after startTick, not absolute ticks. The same time may appear
    // twice.
    std::vector<std::uint32_t> at;
    // Without it the snapshot times still decide when the run ends, but no files are written.
    bool record = false;
    // A value just below 2^32 makes the tick counter wrap in the middle of the run.
    std::uint32_t startTick = 0;
    DisplayKind display = DisplayKind::Headless;
    ClockKind clock = ClockKind::Virtual;
};

// A platform as the start-up makes it, with the run's own snapshot times.
class TestRun {
public:
    explicit TestRun(const RunSetup& setup) : tp_(optionsOf(setup)) {}
    // On a backend of the test's own.
    TestRun(const RunSetup& setup, std::unique_ptr<Backend> backend)
        : tp_(std::move(backend), optionsOf(setup)) {}

    static constexpr int Width = 32;
    static constexpr int Height = 16;

    Platform& platform() { return tp_.platform(); }
    RunControl& control() { return tp_.platform().run(); }
    HeadlessBackend& backend() { return tp_.backend(); }
    HINSTANCE instance() const { return tp_.instance(); }
    const std::filesystem::path& folder() const { return folder_.path(); }
    // Lists regular files only, so a directory put in the folder does not count. The set makes the
    // comparison independent of the order in which the folder is read.
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            if (entry.is_regular_file()) names.insert(entry.path().filename().string());
        return names;
    }

    // The window covers the whole 32 by 16 screen, so the first and the last pixel of a snapshot
    // both belong to it. Being visible from the start, it takes part in the closing at the end of
    // the run.
    HWND window(const char* className, WNDPROC proc, DWORD exStyle = 0) {
        WNDCLASS wc{};
        wc.lpfnWndProc = proc;
        wc.hInstance = instance();
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = className;
        RegisterClass(&wc);
        return CreateWindowEx(exStyle, className, "", WS_POPUP | WS_VISIBLE, 0, 0, Width, Height, 0,
                              0, instance(), nullptr);
    }

    // The module's message loop: the WM_QUIT code, or the code the run was cut off with.
    int loop() {
        // An aborted run leaves through an exception thrown out of the message calls, past any
        // window procedure. Catching it here lets a test compare it like an ordinary exit code.
        try {
            MSG msg;
            while (GetMessage(&msg, 0, 0, 0)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            // GetMessage returned 0, so the message is WM_QUIT and wParam holds the code given to
            // PostQuitMessage.
            return msg.wParam;
        } catch (const RunAborted& aborted) {
            // The added 1000 keeps a cut-off apart from a code of the module's own: status 3 comes
            // back as 1003, while PostQuitMessage(3) would give 3.
            return 1000 + ExitStatus(aborted.exitCode);
        }
    }

private:
    // Called from the constructors' initializer lists while tp_ is still being built, so it may
    // use nothing but its argument and folder_.
    testing::TestPlatformOptions optionsOf(const RunSetup& setup) const {
        return {.width = Width,
                .height = Height,
                .cursorX = 0,
                .cursorY = 0,
                .colors = 16777216,
                .startTick = setup.startTick,
                .clock = setup.clock,
                .display = setup.display,
                .atTimes = setup.at,
                .recordDir = setup.record ? std::optional(folder_.path()) : std::nullopt};
    }

    // Has to be declared before tp_: members are built in this order, and optionsOf reads the
    // folder's path for tp_. It is also destroyed after tp_, so the folder outlasts the platform
    // that writes to it.
    testing::TempDir folder_;  // the recordings'
    testing::TestPlatform tp_;
};

// Each case runs from tick 0 and from 0xFFFFFF00, which is 256 ticks before the counter wraps.
// From there a deadline 300 later is tick 44, and only the unsigned difference from the start
// gives 300 again.
TEST(RunControl, TheNextDeadlineIsTheNextSnapshotOrTheEnd) {
    struct Case {
        const char* what;
        RunSetup setup;
        std::optional<std::uint32_t> lastEvent;  // scheduled input, after the start
        std::optional<std::uint32_t> deadline;   // after the start
    };
    const Case cases[] = {
        {"headless, nothing: a minute", {}, std::nullopt, 60000},
        {"headless, script: a minute after its last event", {}, 5000, 65000},
        {"a snapshot time ahead", {{300, 900}}, std::nullopt, 300},
        {"a snapshot now: the counter must move past it", {{0, 900}}, std::nullopt, 1},
        {"the input does not stretch a run with snapshot times", {{300}}, 90000, 300},
        {"sdl without snapshot times has no end",
         {{}, false, 0, DisplayKind::Sdl},
         std::nullopt,
         std::nullopt},
        {"sdl with one", {{700}, false, 0, DisplayKind::Sdl}, std::nullopt, 700},
    };
    for (const auto& c : cases) {
        for (std::uint32_t start : {0u, 0xFFFFFF00u}) {
            RunSetup setup = c.setup;
            setup.startTick = start;
            TestRun run(setup);
            // An empty event is enough, since only its time counts here: input at 5000 moves the
            // end to 65000.
            if (c.lastEvent) run.backend().schedule(start + *c.lastEvent, InputEvent{});
            auto deadline = run.control().nextDeadline();
            ASSERT_EQ(deadline.has_value(), c.deadline.has_value()) << c.what;
            if (deadline) {
                EXPECT_EQ(*deadline - start, *c.deadline) << c.what << " from " << start;
            }
            EXPECT_EQ(run.control().startTick(), start);
        }
    }
}

// A window that fills itself with a redder colour at every tick of a 100 ms timer.
int TimerTicks = 0;
// Paints straight from the timer message instead of waiting for WM_PAINT, so the screen has the
// new colour as soon as that message is handled. The red value is ten times the tick count, which
// lets a snapshot tell how many ticks came before it. On WM_CLOSE the default procedure destroys
// the window, and that posts the quit message.
LRESULT ReddeningProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) SetTimer(window, 1, 100, nullptr);
    if (message == WM_TIMER) {
        ++TimerTicks;
        HDC dc = GetDC(window);
        HBRUSH brush = CreateSolidBrush(RGB(static_cast<BYTE>(TimerTicks * 10), 0, 0));
        RECT all{0, 0, TestRun::Width, TestRun::Height};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        ReleaseDC(window, dc);
        return 0;
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(window, message, wParam, lParam);
}

// The second start is 200 ticks before the wrap, so both snapshots fall after it, yet their files
// are still named by the time since the start. Time 300 is given twice and yields one file.
TEST(RunControl, ASnapshotShowsTheScreenAfterEveryMessageOfItsMoment) {
    for (std::uint32_t start : {0u, 0xFFFFFF38u}) {
        TimerTicks = 0;
        TestRun run({{250, 300, 300}, true, start});
        run.window("Reddening", ReddeningProc);
        EXPECT_EQ(run.loop(), 0) << "the window closed at the end";
        // The last snapshot belongs to 300, and the closing begins once the counter has moved one
        // past it.
        EXPECT_EQ(GetTickCount() - start, 301u);
        EXPECT_EQ(run.files(), (std::set<std::string>{"250.png", "300.png"}));
        // Two ticks by 250; the tick at 300 is handled before its snapshot.
        for (auto [name, red] : {std::pair{"250.png", 20}, std::pair{"300.png", 30}}) {
            auto image = testing::ReadPng(run.folder() / name);
            ASSERT_EQ(image.width, TestRun::Width);
            ASSERT_EQ(image.height, TestRun::Height);
            EXPECT_EQ(image.rgb[0], red) << name;
            EXPECT_EQ(image.rgb[1], 0) << name;
            // Three bytes make a pixel, so this is the red of the last one: index 1533 of 32 * 16
            // * 3 = 1536.
            EXPECT_EQ(image.rgb[image.rgb.size() - 3], red) << name;
        }
    }
}

// The order in which windows are asked to close, and what stood then.
std::vector<std::string> Closes;
HWND Lower = 0;
// At file scope so that LowerProc can ask, at its own WM_CLOSE, whether the window above still
// exists.
HWND Upper = 0;

LRESULT LowerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE)
        Closes.push_back("lower at " + std::to_string(GetTickCount()) +
                         (IsWindow(Upper) ? " under upper" : " alone"));
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(window, message, wParam, lParam);
}

// Posts no quit message when it is destroyed; doing so could end the loop before the lower window
// had been asked.
LRESULT UpperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) Closes.push_back("upper at " + std::to_string(GetTickCount()));
    return DefWindowProc(window, message, wParam, lParam);
}

// The window created last lies on top and is asked first, at 11, one tick after the only snapshot
// time. The lower one gets its WM_CLOSE in the same tick, but only after the upper has been
// destroyed, hence "alone".
TEST(RunControl, WindowsAreAskedToCloseFromTheTopDownEachOnceTheOneAboveHasGone) {
    TestRun run({{10}});
    Lower = run.window("Lower", LowerProc);
    Upper = run.window("Upper", UpperProc);
    EXPECT_EQ(run.loop(), 0);
    EXPECT_EQ(Closes, (std::vector<std::string>{"upper at 11", "lower at 11 alone"}));
    EXPECT_TRUE(run.files().empty()) << "no --record, no files";
}

// Here the creation order is reversed and WS_EX_TOPMOST alone keeps the upper window above, which
// shows that the order of closing follows the stacking.
TEST(RunControl, ATopmostWindowCreatedFirstIsStillAskedFirst) {
    TestRun run({{10}});
    Upper = run.window("Upper", UpperProc, WS_EX_TOPMOST);
    Lower = run.window("Lower", LowerProc);
    EXPECT_EQ(run.loop(), 0);
    EXPECT_EQ(Closes, (std::vector<std::string>{"upper at 11", "lower at 11 alone"}));
}

// A window that will not close; with a timer it makes the idle wait turn every millisecond.
int StubbornCloses = 0;
// Swallowing WM_CLOSE keeps the default procedure from destroying the window. As nothing posts a
// quit message either, only RunAborted can end the loop.
LRESULT StubbornProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        ++StubbornCloses;
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// The end begins at 21, one tick after the last snapshot, and the cut-off comes 1000 ticks later,
// at 1021. The 1 ms timer makes the loop turn all that time, so the limit has to depend on the
// clock and not on the number of turns, and WM_CLOSE must not be sent again at each turn.
TEST(RunControl, AModuleThatDoesNotEndIsCutOffASecondLater) {
    for (bool ticking : {false, true}) {
        StubbornCloses = 0;
        TestRun run({{10, 20}, true});
        HWND window = run.window("Stubborn", StubbornProc);
        if (ticking) SetTimer(window, 1, 1, nullptr);
        EXPECT_EQ(run.loop(), 1003) << "ticking " << ticking;
        EXPECT_EQ(GetTickCount(), 21u + 1000u) << "ticking " << ticking;
        EXPECT_EQ(StubbornCloses, 1) << "asked once, ticking " << ticking;
        EXPECT_EQ(run.files(), (std::set<std::string>{"10.png", "20.png"}));
    }
}

int SignalTicks = 0;
// raise() returns only after the handler has run, so the flag is already set when this message
// ends, and the close is expected in the same tick, 100. The code 7 shows that the run ended
// through the module's own quit message.
LRESULT SignalAtSecondTickProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) SetTimer(window, 1, 50, nullptr);
    if (message == WM_TIMER && ++SignalTicks == 2) raise(SIGTERM);
    if (message == WM_CLOSE) Closes.push_back("closed at " + std::to_string(GetTickCount()));
    if (message == WM_DESTROY) PostQuitMessage(7);
    return DefWindowProc(window, message, wParam, lParam);
}

TEST(RunControl, AHostSignalEndsTheRunAtTheNextTurn) {
    for (DisplayKind display : {DisplayKind::Sdl, DisplayKind::Headless}) {
        Closes.clear();
        SignalTicks = 0;
        // Must be in place before the timer raises SIGTERM, whose default action would end the
        // test process.
        HostSignalHandlers handlers;
        TestRun run({{30, 500}, true, 0, display});
        run.window("Signalled", SignalAtSecondTickProc);
        EXPECT_EQ(run.loop(), 7) << "the module's own code";
        EXPECT_EQ(Closes, (std::vector<std::string>{"closed at 100"}));
        EXPECT_EQ(run.files(), (std::set<std::string>{"30.png"})) << "500 is never reached";
    }
}

// A backend that counts the requests to bring the module's windows to the front.
class RaisingBackend final : public Backend {
public:
    explicit RaisingBackend(int* raises) : raises_(raises) {}
    int screenWidth() const override { return TestRun::Width; }
    int screenHeight() const override { return TestRun::Height; }
    void collectInput(std::uint32_t, InputSink&) override {}
    void raiseWindows() override { ++*raises_; }

private:
    int* raises_;
};

int Raises = 0;
std::vector<std::string> RaisesAtTicks;
LRESULT AskedToTheFrontProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) SetTimer(window, 1, 50, nullptr);
    if (message == WM_TIMER) {
        // Notes the count before the request is sent, so the entry for 100 still shows 0 and the
        // raise first appears at 150.
        RaisesAtTicks.push_back(std::to_string(GetTickCount()) + ": " + std::to_string(Raises));
        // As a second setup of the same config folder asks.
        if (GetTickCount() == 100) SendFrontRequest(getpid());
    }
    if (message == WM_DESTROY) PostQuitMessage(7);
    return DefWindowProc(window, message, wParam, lParam);
}

// The entry for 200 still shows 1, so one request raises the windows once and not at each later
// turn. The tick at 200 is handled before the run starts to end.
TEST(RunControl, AFrontRequestRaisesTheWindowsAtTheNextTurnAndEndsNothing) {
    Raises = 0;
    RaisesAtTicks.clear();
    HostSignalHandlers handlers;
    TestRun run({{200}}, std::make_unique<RaisingBackend>(&Raises));
    run.window("AskedToTheFront", AskedToTheFrontProc);
    EXPECT_EQ(run.loop(), 7) << "the run ends at its own time, with the module's code";
    EXPECT_EQ(RaisesAtTicks, (std::vector<std::string>{"50: 0", "100: 0", "150: 1", "200: 1"}));
    EXPECT_FALSE(HostSignalArrived());
}

TEST(RunControl, ASnapshotThatCannotBeWrittenEndsTheRunWithItsOwnCode) {
    TestRun run({{5}, true});
    run.window("Reddening", ReddeningProc);
    std::filesystem::create_directory(run.folder() / "5.png.part");  // in the way of the file
    ::testing::internal::CaptureStderr();
    int code = run.loop();
    std::string err = ::testing::internal::GetCapturedStderr();
    // Status 4, distinct from the 3 of a module that would not end.
    EXPECT_EQ(code, 1004);
    // Exactly one line break means that the failure is reported in a single line, and the next
    // check wants the snapshot's name in it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("5.png"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(run.folder() / "5.png"));
}

// Calls afterAdvance directly with chosen ticks, so nothing depends on how long the machine really
// sleeps. At 50 both 0 and 10 are overdue and are taken together; at 150 the one for 100 is taken
// late but keeps its own name.
TEST(RunControl, ARealClockThatSleptPastSnapshotTimesStillTakesThem) {
    TestRun run({{0, 10, 100}, true, 0, DisplayKind::Headless, ClockKind::Real});
    std::uint32_t start = run.control().startTick();
    run.control().afterAdvance(start + 50);
    EXPECT_EQ(run.files(), (std::set<std::string>{"0.png", "10.png"}));
    EXPECT_FALSE(run.control().ending());
    run.control().afterAdvance(start + 150);
    EXPECT_EQ(run.files(), (std::set<std::string>{"0.png", "10.png", "100.png"}));
    EXPECT_TRUE(run.control().ending()) << "past the last time the end begins";
}

// The mouse move at 2500 puts the end at 2500 + 60000 = 62500. The close comes on that very tick,
// unlike after a snapshot, where the counter first moves one further.
TEST(RunControl, WithoutSnapshotTimesAHeadlessRunEndsAMinuteAfterItsLastInput) {
    TestRun run({});
    Lower = run.window("Lower", LowerProc);
    run.backend().schedule(2500, testing::MouseMove(3, 4));
    EXPECT_EQ(run.loop(), 0);
    EXPECT_EQ(Closes, (std::vector<std::string>{"lower at 62500 alone"}));
}

}  // namespace
}  // namespace glimra
