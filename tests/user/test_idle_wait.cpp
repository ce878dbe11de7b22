// The idle wait on a platform of its own: a backend that records what USER tells it, and
// a run with no end of its own (as on a real display).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <win31.h>

#include "message_log.h"
#include "platform.h"
#include "rect_point.h"
#include "test_platform.h"

namespace glimra::testing {
namespace {

// A display that only keeps records. Its collectInput queues nothing, so in these tests no input
// can end a wait and a timer is the one thing that moves time on.
class RecordingBackend final : public Backend {
public:
    int screenWidth() const override { return 320; }
    int screenHeight() const override { return 200; }
    int initialCursorX() const override { return 5; }
    int initialCursorY() const override { return 6; }
    void collectInput(std::uint32_t, InputSink&) override {}
    void warpCursor(int x, int y) override { warps.emplace_back(x, y); }
    void setCursorVisible(bool visible) override { visibility.push_back(visible); }

    std::vector<std::pair<int, int>> warps;
    std::vector<bool> visibility;
};

class OwnBackend : public ::testing::Test {
protected:
    OwnBackend() : platform_(std::make_unique<RecordingBackend>(), {.display = DisplayKind::Sdl}) {}

    // Declared before backend_, whose initialiser reads it; with the two swapped, platform_ would
    // be used before it is built.
    TestPlatform platform_;
    RecordingBackend* backend_ = &platform_.backend<RecordingBackend>();
};

TEST_F(OwnBackend, CursorStartsAtTheBackendsPlaceAndItsMovesAreTold) {
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p, Point(5, 6));
    // The screen is 320 wide, so 400 is cut to the last column, 319, and the backend hears the cut
    // value. Setting 319 again moves nothing and must not warp a second time.
    SetCursorPos(400, 50);
    ASSERT_EQ(backend_->warps.size(), 1u);
    EXPECT_EQ(backend_->warps[0], (std::pair<int, int>{319, 50}));
    SetCursorPos(319, 50);  // already there
    EXPECT_EQ(backend_->warps.size(), 1u);
}

TEST_F(OwnBackend, NoCursorShapeOrANegativeCountHidesTheCursor) {
    HCURSOR arrow = LoadCursor(0, IDC_ARROW());
    EXPECT_EQ(SetCursor(0), arrow);
    EXPECT_EQ(backend_->visibility, (std::vector<bool>{false}));
    EXPECT_EQ(SetCursor(arrow), 0);
    EXPECT_EQ(backend_->visibility, (std::vector<bool>{false, true}));
    // The display count goes from 0 to -1, which hides the cursor, and back to 0, which shows it;
    // the backend is told at both crossings.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(backend_->visibility, (std::vector<bool>{false, true, false, true}));
}

TEST_F(OwnBackend, NothingToWaitForEndsTheRunInsteadOfSpinning) {
    MSG msg;
    try {
        // No timer is set and no input can come, so nothing could end this wait. GetMessage has to
        // throw, with the clock still at 0.
        GetMessage(&msg, 0, 0, 0);
        FAIL() << "GetMessage came back";
    } catch (const RunAborted& aborted) {
        EXPECT_EQ(aborted.exitCode, ExitCode::NotEnded);
    }
    EXPECT_EQ(GetTickCount(), 0u);
}

TEST_F(OwnBackend, TimerAloneMovesTheClock) {
    MessageLog log;
    ASSERT_NE(MessageLog::RegisterLoggedClass("Logged", 0), 0);
    HWND w = CreateWindowEx(0, "Logged", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_EQ(SetTimer(w, 1, 250, nullptr), 1);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    // The wait jumps from 0 straight to the due time.
    EXPECT_EQ(GetTickCount(), 250u);
}

}  // namespace
}  // namespace glimra::testing
