// The saver window's procedure: the hot corner, the one-time set-up, the frame timer and
// the teardown, driven through the platform as Windows would drive them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "image/canvas.h"
#include "image/generator.h"
#include "observed_platform.h"
#include "palette/palette_animator.h"
#include "saver_harness.h"
#include "shell/screen_saver_proc.h"

namespace glimra::testing {
namespace {

bool AllBlack(const std::vector<Pixel>& screen) {
    return std::all_of(screen.begin(), screen.end(), [](Pixel p) { return p == 0; });
}

bool QuitPosted() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return true;
        DispatchMessage(&msg);
    }
    return false;
}

// ---- the hot corner ----

struct CornerCase {
    int width;
    int height;
    int x;
    int y;
    bool starts;
};

void PrintTo(const CornerCase& c, std::ostream* out) {
    *out << "(" << c.x << ", " << c.y << ") on " << c.width << "x" << c.height;
}

class HotCorner : public ::testing::TestWithParam<CornerCase> {};

TEST_P(HotCorner, RefusesTheSaverInTheBottomRightSquareOfThirty) {
    const CornerCase& c = GetParam();
    SaverRun run(ScreenWithCursor(c.width, c.height, c.x, c.y));
    EXPECT_EQ(CursorInHotCorner(), c.starts ? 0 : 1);
    HWND window = run.start();
    if (c.starts) {
        ASSERT_NE(window, 0);
        EXPECT_TRUE(CanvasReady);
        EXPECT_NE(FrameTimer, 0);
        EXPECT_TRUE(run.end());
    } else {
        // Refused at creation: no erase, no set-up, nothing to tear down, and the module
        // still hears that its window went.
        EXPECT_EQ(window, 0);
        EXPECT_FALSE(CanvasReady);
        EXPECT_EQ(FrameTimer, 0);
        EXPECT_EQ(SaverDc, 0);
        EXPECT_TRUE(QuitPosted());
    }
    EXPECT_EQ(run.kernel().liveGlobalBlocks(), 0u);
    EXPECT_EQ(run.kernel().liveLocalBlocks(), 0u);
    // The capture taken to read the cursor was given back.
    EXPECT_EQ(GetCapture(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, HotCorner,
    ::testing::Values(CornerCase{640, 480, 610, 450, false}, CornerCase{640, 480, 639, 479, false},
                      CornerCase{640, 480, 610, 479, false}, CornerCase{640, 480, 639, 450, false},
                      CornerCase{640, 480, 609, 479, true}, CornerCase{640, 480, 639, 449, true},
                      CornerCase{640, 480, 0, 0, true}, CornerCase{640, 480, 320, 240, true},
                      CornerCase{800, 600, 770, 570, false}, CornerCase{800, 600, 769, 599, true}),
    [](const auto& testCase) {
        const CornerCase& c = testCase.param;
        return std::to_string(c.width) + "x" + std::to_string(c.height) + "_at_" +
               std::to_string(c.x) + "_" + std::to_string(c.y);
    });

// ---- the set-up ----

TEST(SaverSetUp, RunsOnceAndLaterErasesDoNothing) {
    SaverRun run(ScreenSize(64, 48));
    HWND window = run.start();
    ASSERT_NE(window, 0);
    ASSERT_TRUE(run.runUntil(1));
    std::vector<Pixel> shown = run.screen();
    ASSERT_FALSE(AllBlack(shown));

    HGLOBAL memory = CanvasMemory;
    PaletteAnimator* animator = Animator;
    WORD timer = FrameTimer;
    std::size_t blocks = run.kernel().liveGlobalBlocks();
    std::vector<BYTE> canvas = SaverRun::canvas();

    HDC dc = GetDC(window);
    EXPECT_EQ(SendMessage(window, WM_ERASEBKGND, dc, 0), 0);
    ReleaseDC(window, dc);
    // An erase that comes through painting, as after an invalidation.
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);

    EXPECT_EQ(CanvasMemory, memory);
    EXPECT_EQ(Animator, animator);
    EXPECT_EQ(FrameTimer, timer);
    EXPECT_EQ(run.kernel().liveGlobalBlocks(), blocks);
    EXPECT_EQ(SaverRun::canvas(), canvas);
    EXPECT_TRUE(run.screen() == shown);
    EXPECT_TRUE(run.end());
}

TEST(SaverSetUp, TimerRefusedIsAskedForAgainAtTheNextEraseAlone) {
    SaverRun run(ScreenSize(64, 48));
    run.test().failures().failNext(Service::SetTimer);
    HWND window = run.start();
    ASSERT_NE(window, 0);
    EXPECT_EQ(FrameTimer, 0);
    ASSERT_TRUE(CanvasReady);
    HGLOBAL memory = CanvasMemory;
    PaletteAnimator* animator = Animator;
    std::size_t blocks = run.kernel().liveGlobalBlocks();
    std::vector<BYTE> canvas = SaverRun::canvas();

    HDC dc = GetDC(window);
    EXPECT_EQ(SendMessage(window, WM_ERASEBKGND, dc, 0), 0);
    ReleaseDC(window, dc);
    EXPECT_NE(FrameTimer, 0);
    // The set-up did not run again: same canvas, same animator, same seeded image.
    EXPECT_EQ(CanvasMemory, memory);
    EXPECT_EQ(Animator, animator);
    EXPECT_EQ(run.kernel().liveGlobalBlocks(), blocks);
    EXPECT_EQ(SaverRun::canvas(), canvas);

    // ... and the timer drives the saver.
    ASSERT_TRUE(run.runUntil(1));
    EXPECT_FALSE(AllBlack(run.screen()));
    EXPECT_TRUE(run.end());
    EXPECT_EQ(run.kernel().liveGlobalBlocks(), 0u);
}

TEST(SaverSetUp, WithoutAnyTimerTheTeardownStillGivesEverythingBack) {
    SaverRun run(ScreenSize(64, 48));
    run.test().failures().failAlways(Service::SetTimer);
    HWND window = run.start();
    ASSERT_NE(window, 0);
    HDC dc = GetDC(window);
    SendMessage(window, WM_ERASEBKGND, dc, 0);
    ReleaseDC(window, dc);
    EXPECT_EQ(FrameTimer, 0);
    ASSERT_GT(run.kernel().liveGlobalBlocks(), 0u);
    HDC saverDc = SaverDc;

    EXPECT_TRUE(run.end());
    EXPECT_EQ(run.kernel().liveGlobalBlocks(), 0u);
    EXPECT_EQ(run.kernel().liveLocalBlocks(), 0u);
    EXPECT_EQ(GetDeviceCaps(saverDc, HORZRES), 0);
}

// ---- the frame timer ----

class FrameTimerMessage : public ::testing::TestWithParam<WPARAM> {};

// 640 x 480 is complete in frame tick 1,195: the 239th message when each runs five.
TEST_P(FrameTimerMessage, RunsFiveFrameTicksWhateverItsIdentifier) {
    SaverRun run(ScreenSize(640, 480));
    HWND window = run.start();
    ASSERT_NE(window, 0);
    int messages = 0;
    while (!FirstImageDone && messages < 400) {
        EXPECT_EQ(SendMessage(window, WM_TIMER, GetParam(), 0), 0);
        ++messages;
    }
    EXPECT_EQ(messages, 239);
    EXPECT_TRUE(run.end());
}

INSTANTIATE_TEST_SUITE_P(Identifiers, FrameTimerMessage,
                         ::testing::Values(WPARAM{0}, WPARAM{1}, WPARAM{0x1234}, WPARAM{0xFFFF}));

// ---- the teardown ----

TEST(SaverTeardown, DestroyGivesEverythingBackAndEndsTheModule) {
    SaverRun run(ScreenSize(64, 48));
    ASSERT_NE(run.start(), 0);
    ASSERT_TRUE(run.runUntil(300));
    ASSERT_FALSE(AllBlack(run.screen()));
    HDC dc = SaverDc;
    HPALETTE palette = AnimatedPalette;
    ASSERT_NE(GetPaletteEntries(palette, 0, 0, nullptr), 0);

    EXPECT_TRUE(run.end());
    EXPECT_EQ(run.kernel().liveGlobalBlocks(), 0u);
    EXPECT_EQ(run.kernel().liveLocalBlocks(), 0u);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 0);                 // released
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 0);  // deleted
    EXPECT_FALSE(CanvasReady);
    EXPECT_EQ(Animator, nullptr);
    EXPECT_EQ(FrameTimer, 0);
}

TEST(SaverTeardown, WindowThatNeverErasedTearsNothingDown) {
    SaverRun run(ScreenSize(64, 48));
    // Registered as the shell registers it, but made without WS_VISIBLE: no erase comes.
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = SCREENSAVERPROC;
    windowClass.hInstance = run.test().instance();
    windowClass.hbrBackground = GetStockObject(BLACK_BRUSH);
    windowClass.lpszClassName = "WindowsScreenSaverClass";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    HWND window = CreateWindowEx(WS_EX_TOPMOST, "WindowsScreenSaverClass", "", WS_POPUP, 0, 0, 64,
                                 48, 0, 0, run.test().instance(), nullptr);
    ASSERT_NE(window, 0);
    EXPECT_EQ(FrameTimer, 0);
    EXPECT_EQ(SaverDc, 0);

    DestroyWindow(window);
    EXPECT_TRUE(QuitPosted());
    EXPECT_EQ(run.kernel().liveGlobalBlocks(), 0u);
    EXPECT_EQ(run.kernel().liveLocalBlocks(), 0u);
}

TEST(SaverTeardown, ScreenGoesBlackWhileCanvasAndPaletteAreStillHeld) {
    ObservedPlatform observed(64, 48);
    WriteSaverSettings(observed.configDir(), QuietSettings());
    Kernel& kernel = observed.platform().kernel();
    ASSERT_NE(CreateSaverWindow(observed.instance(), 0), 0);
    MSG msg;
    while (observed.platform().now() < 300 && GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    HWND window = SaverWindow;
    ASSERT_FALSE(AllBlack(SaverRun::windowPixels(window)));
    HDC dc = SaverDc;
    HPALETTE palette = AnimatedPalette;
    const std::size_t globalHeld = kernel.liveGlobalBlocks();
    const std::size_t localHeld = kernel.liveLocalBlocks();
    ASSERT_GT(globalHeld, 1u);  // the canvas and the animator's blocks
    ASSERT_EQ(localHeld, 1u);   // the header

    struct Seen {
        bool black;
        std::size_t globalBlocks;
        std::size_t localBlocks;
        bool paletteAlive;
        bool dcAlive;
    };
    std::vector<Seen> seen;
    Screen& screen = observed.platform().gdi().screen();
    screen.compose();
    // The window is hidden before it hears of its destruction, so its own pixels tell
    // what it drew.
    observed.backend().observer = [&] {
        screen.compose();
        std::vector<Pixel> pixels = SaverRun::windowPixels(window);
        if (pixels.empty()) return;  // the window is gone
        seen.push_back({AllBlack(pixels), kernel.liveGlobalBlocks(), kernel.liveLocalBlocks(),
                        GetPaletteEntries(palette, 0, 0, nullptr) != 0,
                        GetDeviceCaps(dc, HORZRES) != 0});
    };
    DestroyWindow(window);
    observed.backend().observer = nullptr;

    ASSERT_FALSE(seen.empty());
    // The first thing the window showed of the teardown was black, with the canvas, the
    // animator and its palette still there, and the DC still held.
    EXPECT_TRUE(seen.front().black);
    EXPECT_EQ(seen.front().globalBlocks, globalHeld);
    EXPECT_EQ(seen.front().localBlocks, localHeld);
    EXPECT_TRUE(seen.front().paletteAlive);
    EXPECT_TRUE(seen.front().dcAlive);
    for (const Seen& s : seen) EXPECT_TRUE(s.black);
    EXPECT_EQ(kernel.liveGlobalBlocks(), 0u);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 0);
}

}  // namespace
}  // namespace glimra::testing
