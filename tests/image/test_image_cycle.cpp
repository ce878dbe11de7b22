// The image cycle as the screen shows it, run through the message loop on the virtual
// clock: timed blits while the first image grows, later images shown whole at the end of
// their duration, and the same across the wrap of the 32-bit counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "image/canvas.h"
#include "image/generator.h"
#include "saver_harness.h"

namespace glimra::testing {
namespace {

bool AllBlack(const std::vector<Pixel>& screen) {
    return std::all_of(screen.begin(), screen.end(), [](Pixel p) { return p == 0; });
}

struct CycleCase {
    const char* name;
    int width;
    int height;
    std::uint32_t startTick;
    int imageDuration;
    // Milliseconds after the start at which the screen changes, and the only ones up to
    // `end`. The canvas changes all the time an image grows, so a blit at any other moment
    // would show at the next of these checks.
    std::vector<std::uint32_t> changes;
    std::uint32_t end;
    std::uint32_t tick = 1;
};

void PrintTo(const CycleCase& c, std::ostream* out) { *out << c.name; }

// 640 x 480 grows in 239 timer messages (1,195 frame ticks), 2560 x 1440 in 3,823 and
// 3840 x 2160 in 7,964; one timer message comes every millisecond.
// clang-format off
const CycleCase CycleCases[] = {
    {"LaterImagesReplaceEachOtherAtTheirDeadline", 640, 480, 0, 1, {1, 239, 2002, 3003, 4004}, 4500},
    {"ImageDurationZeroReplacesEachImageWhenComplete", 640, 480, 0, 0, {1, 239, 478, 717, 956}, 1100},
    {"TimedBlitsWhileTheFirstImageGrows", 2560, 1440, 0, 30, {1, 2002, 3823}, 4500},
    {"TimedBlitsTwoSecondsApart", 3840, 2160, 0, 30, {1, 2002, 4003, 6004, 7964}, 8500},
    // The first timed blit is due whatever the counter reads.
    {"FirstBlitWithCounterAt7FFFFFFF", 640, 480, 0x7FFFFFFFu, 1, {1, 239, 2002}, 2100},
    {"FirstBlitWithCounterAt80000000", 640, 480, 0x80000000u, 1, {1, 239, 2002}, 2100},
    {"FirstBlitWithCounterAtFFFFFFFF", 640, 480, 0xFFFFFFFFu, 1, {1, 239, 2002}, 2100},
    // The second timed blit's deadline is 0xFFFFFFFF; it falls due at counter 0.
    {"TimedBlitAcrossTheWrap", 2560, 1440, 0xFFFFF82Eu, 30, {1, 2002, 3823}, 3900},
    // The first image's deadline is 0xFFFFFFFF; the second image starts at counter 0.
    {"ImageDeadlineAcrossTheWrap", 640, 480, 0xFFFFFC17u, 1, {1, 239, 2002, 3003}, 3100},
    // On Windows 3.1's tick a timer message comes every 55 ms: 640 x 480 grows for 13 s,
    // shown at each tick past the two seconds since the last blit.
    {"ClassicTickGrowsInStagesTwoSecondsApart", 640, 480, 0, 30,
     {55, 2090, 4125, 6160, 8195, 10230, 12265, 13145}, 15000, 55},
};
// clang-format on

class ImageCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(ImageCycle, ScreenChangesExactlyWhenDue) {
    const CycleCase& c = GetParam();
    TestPlatformOptions options = ScreenSize(c.width, c.height, c.startTick);
    options.tick = c.tick;
    SaverRun run(options, QuietSettings({{"ImageDuration", c.imageDuration}}));
    ASSERT_NE(run.start(), 0);
    std::vector<Pixel> shown = run.screen();
    EXPECT_TRUE(AllBlack(shown));
    for (std::uint32_t t : c.changes) {
        // The tick before: the counter reads nothing in between.
        ASSERT_TRUE(run.runUntil(t - c.tick));
        EXPECT_TRUE(run.screen() == shown) << "the screen changed before " << t;
        ASSERT_TRUE(run.runUntil(t));
        std::vector<Pixel> now = run.screen();
        EXPECT_FALSE(now == shown) << "no change at " << t;
        shown = std::move(now);
    }
    ASSERT_TRUE(run.runUntil(c.end));
    EXPECT_TRUE(run.screen() == shown) << "the screen changed after " << c.changes.back();
    EXPECT_TRUE(run.end());
}

INSTANTIATE_TEST_SUITE_P(Runs, ImageCycle, ::testing::ValuesIn(CycleCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ImageCycle, EachBlitShowsTheWholeCanvasOfItsMoment) {
    const int w = 640, h = 480;
    SaverRun run(ScreenSize(w, h), QuietSettings({{"ImageDuration", 1}}));
    ASSERT_NE(run.start(), 0);

    // The first frame tick shows the freshly seeded canvas: entry 0 but for the corners.
    std::vector<BYTE> seeded = SaverRun::canvas();
    ASSERT_TRUE(run.runUntil(1));
    EXPECT_TRUE(ScreenShows(run.screen(), seeded, w, h, RowStride));

    // The first image, complete.
    ASSERT_TRUE(run.runUntil(239));
    EXPECT_TRUE(FirstImageDone);
    EXPECT_TRUE(ScreenShows(run.screen(), SaverRun::canvas(), w, h, RowStride));

    // The second image grew unseen and shows whole at the end of its duration.
    ASSERT_TRUE(run.runUntil(2001));
    EXPECT_EQ(RectStackTop, 0);
    std::vector<BYTE> second = SaverRun::canvas();
    ASSERT_TRUE(run.runUntil(2002));
    EXPECT_TRUE(ScreenShows(run.screen(), second, w, h, RowStride));
    // ... while the third starts over in the same buffer.
    EXPECT_NE(SaverRun::canvas(), second);
    EXPECT_TRUE(run.end());
}

}  // namespace
}  // namespace glimra::testing
