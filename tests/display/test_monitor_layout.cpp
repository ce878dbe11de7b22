// How the one emulated screen is laid over the monitors in each mode: what each monitor
// shows, where the pointer on it lands on the screen, and where a spanned screen's parts lie.
#include <gtest/gtest.h>

#include "display/shared/monitor_layout.h"

namespace glimra {
namespace {

// The primary monitor, 1920 x 1080, with a smaller one to its right, lower down.
const std::vector<MonitorRect> Desk = {{0, 0, 1920, 1080}, {1920, 200, 1280, 1024}};

struct Placement {
    bool shows;
    int left, top, width, height;
};

Placement Of(const MonitorView& v) {
    return {v.showsScreen, v.picture.left(), v.picture.top(), v.picture.width(),
            v.picture.height()};
}

void ExpectPlacement(const MonitorView& view, Placement expected, const char* which) {
    const Placement p = Of(view);
    EXPECT_EQ((std::array{p.shows ? 1 : 0, p.left, p.top, p.width, p.height}),
              (std::array{expected.shows ? 1 : 0, expected.left, expected.top, expected.width,
                          expected.height}))
        << which;
}

TEST(MonitorLayout, MirrorShowsThePrimarysScreenFittedIntoEach) {
    const MonitorLayout l = PlanMonitors(Desk, MonitorMode::Mirror, std::nullopt, std::nullopt);
    EXPECT_EQ(l.screenWidth, 1920);
    EXPECT_EQ(l.screenHeight, 1080);
    ExpectPlacement(l.views[0], {true, 0, 0, 1920, 1080}, "primary");
    // 16:9 in 5:4: the full width, bars above and below.
    ExpectPlacement(l.views[1], {true, 0, 152, 1280, 720}, "second");
    EXPECT_TRUE(l.screenMonitors.empty()) << "every monitor shows all of the screen";
    EXPECT_EQ(l.views[1].picture.toScreen(640, 512), (ScreenPoint{960, 540}));
}

TEST(MonitorLayout, SpanMakesTheScreenTheBoxAroundAllMonitors) {
    const MonitorLayout l = PlanMonitors(Desk, MonitorMode::Span, std::nullopt, std::nullopt);
    EXPECT_EQ(l.screenWidth, 3200);
    EXPECT_EQ(l.screenHeight, 1224);
    ExpectPlacement(l.views[0], {true, 0, 0, 3200, 1224}, "primary");
    // The second monitor shows its own part: the picture starts left of and above it.
    ExpectPlacement(l.views[1], {true, -1920, -200, 3200, 1224}, "second");
    ASSERT_EQ(l.screenMonitors.size(), 2u);
    EXPECT_EQ(l.screenMonitors[0], (MonitorRect{0, 0, 1920, 1080}));
    EXPECT_EQ(l.screenMonitors[1], (MonitorRect{1920, 200, 1280, 1024}));
    // The pointer at the second monitor's corner is at that place of the screen.
    EXPECT_EQ(l.views[1].picture.toScreen(0, 0), (ScreenPoint{1920, 200}));
}

TEST(MonitorLayout, SpanOfAScreenOfAGivenSizeScalesItsPartsWithIt) {
    // Half the box's size: the monitors' parts are halved too.
    const MonitorLayout l = PlanMonitors(Desk, MonitorMode::Span, 1600, 612);
    ExpectPlacement(l.views[1], {true, -1920, -200, 3200, 1224}, "second");
    ASSERT_EQ(l.screenMonitors.size(), 2u);
    EXPECT_EQ(l.screenMonitors[1], (MonitorRect{960, 100, 640, 512}));
}

TEST(MonitorLayout, PrimaryLeavesTheOthersBlackWithThePointerAtTheNearestEdge) {
    const MonitorLayout l = PlanMonitors(Desk, MonitorMode::Primary, std::nullopt, std::nullopt);
    ExpectPlacement(l.views[0], {true, 0, 0, 1920, 1080}, "primary");
    ExpectPlacement(l.views[1], {false, -1920, -200, 1920, 1080}, "second");
    EXPECT_EQ(l.views[1].picture.toScreen(100, 100), (ScreenPoint{1919, 300}));
    EXPECT_TRUE(l.screenMonitors.empty());
}

TEST(MonitorLayout, OneMonitorIsTheScreenInEveryMode) {
    const std::vector<MonitorRect> one = {{0, 0, 1024, 768}};
    for (MonitorMode mode : {MonitorMode::Mirror, MonitorMode::Span, MonitorMode::Primary}) {
        const MonitorLayout l = PlanMonitors(one, mode, std::nullopt, std::nullopt);
        EXPECT_EQ(l.screenWidth, 1024);
        ExpectPlacement(l.views[0], {true, 0, 0, 1024, 768}, "the one");
        EXPECT_TRUE(l.screenMonitors.empty());
    }
    // A box wider than a screen can be is narrowed to the largest side.
    const std::vector<MonitorRect> wall = {
        {0, 0, 8192, 1080}, {8192, 0, 8192, 1080}, {16384, 0, 8192, 1080}};
    EXPECT_EQ(PlanMonitors(wall, MonitorMode::Span, std::nullopt, std::nullopt).screenWidth, 16383);
    EXPECT_EQ(PlanMonitors(wall, MonitorMode::Span, std::nullopt, std::nullopt, 2).screenWidth,
              12288);
}

TEST(MonitorLayout, AScaleDividesTheScreenAndEachPixelIsASquareOfIt) {
    struct Case {
        const char* why;
        std::vector<MonitorRect> monitors;
        MonitorMode mode;
        std::optional<int> width, height;
        int scale, density;
        int screenWidth, screenHeight;
        Placement primary;
    };
    // clang-format off
    const Case cases[] = {
        {"twice", {{0, 0, 1280, 960}}, MonitorMode::Mirror, std::nullopt, std::nullopt, 2, 1, 640, 480,
         {true, 0, 0, 1280, 960}},
        {"sides the scale does not divide", {{0, 0, 1281, 961}}, MonitorMode::Mirror, std::nullopt, std::nullopt, 2,
         1, 640, 480, {true, 0, 0, 1280, 960}},
        {"three times, rounded down", {{0, 0, 2560, 1440}}, MonitorMode::Mirror, std::nullopt, std::nullopt, 3, 1,
         853, 480, {true, 0, 0, 2559, 1440}},
        {"a given size is kept and fitted", {{0, 0, 1280, 960}}, MonitorMode::Mirror, 800, 600, 2, 1, 800, 600,
         {true, 0, 0, 1280, 960}},
        {"the span's box", Desk, MonitorMode::Span, std::nullopt, std::nullopt, 2, 1, 1600, 612,
         {true, 0, 0, 3200, 1224}},
        // A Wayland output of scale 2 gives its place in units of two pixels: there the
        // desktop's own scale is a unit a pixel, and a scale of 1 halves the picture
        // in units, which is one pixel each.
        {"output of scale 2, scale 2", {{0, 0, 640, 480}}, MonitorMode::Mirror, std::nullopt, std::nullopt, 2, 2,
         640, 480, {true, 0, 0, 640, 480}},
        {"output of scale 2, scale 1", {{0, 0, 640, 480}}, MonitorMode::Mirror, std::nullopt, std::nullopt, 1, 2,
         1280, 960, {true, 0, 0, 640, 480}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const MonitorLayout l =
            PlanMonitors(c.monitors, c.mode, c.width, c.height, c.scale, c.density);
        EXPECT_EQ(l.screenWidth, c.screenWidth);
        EXPECT_EQ(l.screenHeight, c.screenHeight);
        ExpectPlacement(l.views[0], c.primary, "primary");
    }
    // The pointer on the second pixel of a square is on the square's emulated pixel.
    const MonitorLayout twice =
        PlanMonitors({{0, 0, 1280, 960}}, MonitorMode::Mirror, std::nullopt, std::nullopt, 2);
    EXPECT_EQ(twice.views[0].picture.toScreen(3, 5), (ScreenPoint{1, 2}));
    EXPECT_EQ(twice.views[0].picture.toWindow(1, 2), (ScreenPoint{3, 5}));
}

}  // namespace
}  // namespace glimra
