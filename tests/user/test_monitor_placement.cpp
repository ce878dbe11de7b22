// A screen spanned across monitors: a top-level window that would appear across the gap
// between two is moved wholly onto the one that holds most of it, as later Windows does.
#include "user/monitor_placement.h"

#include "user_fixture.h"

namespace glimra::testing {
namespace {

// Two 640 x 480 monitors side by side, and a taller one below the second.
const std::vector<MonitorRect> SideBySide = {{0, 0, 640, 480}, {640, 0, 640, 480}};
const std::vector<MonitorRect> Stepped = {
    {0, 0, 640, 480}, {640, 0, 640, 480}, {640, 480, 640, 600}};

struct PlacementCase {
    const char* why;
    std::vector<MonitorRect> monitors;
    glimra::Rect window;
    glimra::Rect placed;
};

TEST(PlaceOnOneMonitor, MovesAWindowOnlyAsFarAsItTakes) {
    // clang-format off
    const PlacementCase cases[] = {
        {"no monitors given: the screen is one", {}, {500, 100, 900, 300}, {500, 100, 900, 300}},
        {"whole on one monitor already", SideBySide, {100, 100, 300, 200}, {100, 100, 300, 200}},
        {"more of it on the right: it goes right", SideBySide, {500, 100, 800, 200}, {640, 100, 940, 200}},
        {"more of it on the left: it goes left", SideBySide, {500, 100, 700, 200}, {440, 100, 640, 200}},
        {"centred on the seam: a tie goes to the first", SideBySide, {540, 100, 740, 200}, {440, 100, 640, 200}},
        {"more of it on the monitor below: it goes down", Stepped, {1100, 440, 1300, 640}, {1080, 480, 1280, 680}},
        {"larger than the monitor, as the saver's own window", SideBySide, {0, 0, 1280, 480}, {0, 0, 1280, 480}},
        {"on no monitor at all", SideBySide, {2000, 0, 2100, 100}, {2000, 0, 2100, 100}},
        {"partly off the screen, on one monitor", SideBySide, {-50, 10, 50, 110}, {0, 10, 100, 110}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const glimra::Rect placed = PlaceOnOneMonitor(c.window, c.monitors);
        EXPECT_EQ((std::array{placed.left, placed.top, placed.right, placed.bottom}),
                  (std::array{c.placed.left, c.placed.top, c.placed.right, c.placed.bottom}))
            << c.why;
    }
}

class MonitorPlacement : public UserTest {
protected:
    MonitorPlacement() : UserTest(options()) {}
    static TestPlatformOptions options() {
        TestPlatformOptions o;
        o.width = 1280;
        return o;
    }
    void SetUp() override {
        UserTest::SetUp();
        platform_.backend().setMonitors(SideBySide);
    }
};

// The prompt centres itself on the spanned screen, across the seam, before it shows.
TEST_F(MonitorPlacement, AWindowAcrossTheSeamShowsOnOneMonitorAndHearsOfTheMove) {
    HWND w = popup(520, 100, 260, 170, WS_POPUP);
    ASSERT_NE(w, 0);
    log_.label(w, "prompt");
    log_.clear();
    ShowWindow(w, SW_SHOWNORMAL);
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r, Rect(640, 100, 900, 270));
    const std::vector<std::string> trace = log_.trace(w, {WM_MOVE, WM_SHOWWINDOW});
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0].rfind("WM_MOVE", 0), 0u) << "moved before it shows: " << trace[0];
}

// Once shown, a window stays where the program puts it: a user or a program may want it
// across the seam.
TEST_F(MonitorPlacement, AShownWindowMovesWhereItIsTold) {
    HWND w = popup(100, 100, 260, 170);
    ASSERT_NE(w, 0);
    MoveWindow(w, 510, 100, 260, 170, FALSE);
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 510);
    // Children are their parent's to place.
    HWND c = child(w, 100, 10, 200, 20, 1, WS_CHILD);
    ShowWindow(c, SW_SHOW);
    GetWindowRect(c, &r);
    EXPECT_EQ(r.left, 610);
}

}  // namespace
}  // namespace glimra::testing
