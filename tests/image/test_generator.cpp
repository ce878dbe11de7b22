// The midpoint-displacement generator: edge midpoints and their number rules, whole images
// against a model grown from the rules, the step budget, roughness and the wide canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "image/canvas.h"
#include "image/generator.h"
#include "random_draws.h"
#include "reference_generator.h"
#include "saver_harness.h"
#include "shell/random.h"

namespace glimra::testing {
namespace {

// Runs frame ticks until the first image is complete; the counter does not move, so the
// palette takes no step and draws nothing in between. Returns the number of frame ticks.
long GrowFirstImage(long limit) {
    long ticks = 0;
    while (!FirstImageDone && ticks < limit) {
        FrameTick();
        ++ticks;
    }
    return ticks;
}

float ScaleOf(double roughness) {
    return static_cast<float>(roughness * static_cast<double>(0.05f));
}

// ---- one edge midpoint ----

struct EdgeCase {
    const char* name;
    INT16 ax, ay, mx, my, bx, by;
    BYTE a, b;    // the values at the two ends
    BYTE preset;  // the midpoint's value before the call
    float scale;  // RoughnessScale
    int r;        // the number the generator gives next
    BYTE expected;
    int draws;
};

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

// Expectations worked out by hand from the rules: value = (r / 32767 - 1/2) x span x
// scale + mean, with 1/32767, 1/2 and the scale in single precision, the arithmetic in
// double, truncated toward zero; below 0 gives 5, above 234 gives 230.
const EdgeCase EdgeCases[] = {
    // (0 - 0.5) x 40 x 2.5 + 10 = -40
    {"negative value becomes 5", 10, 5, 30, 5, 50, 5, 10, 10, 0, 2.5f, 0, 5, 1},
    // (1 - 0.5) x 40 x 2.5 + 200 = 250
    {"value above 234 becomes 230", 10, 5, 30, 5, 50, 5, 200, 200, 0, 2.5f, 32767, 230, 1},
    {"234 stays", 10, 5, 11, 5, 12, 5, 234, 234, 0, 0.0f, 12345, 234, 1},
    // 234 + (32767 x 3.0518509e-05f - 0.5) x 4 x 1 = 235.9999999963
    {"235 becomes 230", 10, 5, 12, 5, 14, 5, 234, 234, 0, 1.0f, 32767, 230, 1},
    // 5 x 0.05f rounds to 0.25: 234 + 0.9999999981 = 234.9999999981
    {"just below 235 stays 234", 10, 5, 14, 5, 18, 5, 234, 234, 0, ScaleOf(5), 32767, 234, 1},
    // (16383 / 32767 - 0.5) x 10 x 1 = -0.00015: truncated to 0, which is kept
    {"small negative value truncates to 0", 10, 5, 15, 5, 20, 5, 0, 0, 0, 1.0f, 16383, 0, 1},
    {"mean is the integer part", 10, 5, 11, 5, 12, 5, 3, 4, 0, 0.0f, 500, 3, 1},
    // 13 + (32767 x 3.0518509e-05f - 0.5) x 8 x 0.25 = 13.9999999981; a double 1/32767
    // would give 14
    {"1/32767 is a float", 10, 5, 14, 5, 18, 5, 13, 13, 0, ScaleOf(5), 32767, 13, 1},
    // 13 + (4681 / 32767 - 0.5) x 8 x 0.349999994 = 12.0000000167; the scale taken as
    // 0.35 exactly would give 11.99999998
    {"roughness scale is a float", 10, 5, 14, 5, 18, 5, 13, 13, 0, ScaleOf(7), 4681, 12, 1},
    // span 1: the midpoint is the first end itself, which holds 0; mean (0 + 52) >> 1.
    // 26 + (16383 / 32767 - 0.5) x 0.05 = 25.99999924; all in float it would round to 26
    {"arithmetic in double", 10, 5, 10, 5, 11, 5, 0, 52, 0, ScaleOf(1), 16383, 25, 1},
    // a vertical edge: span 20 comes from y; 100 - 0.5 x 20 x 2.5 = 75
    {"vertical edge length", 7, 2, 7, 12, 7, 22, 100, 100, 0, 2.5f, 0, 75, 1},
    {"midpoint already set is left alone", 10, 5, 30, 5, 50, 5, 10, 10, 77, 2.5f, 0, 77, 0},
};

class EdgeMidpoint : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeMidpoint, FollowsTheNumberRules) {
    const EdgeCase& c = GetParam();
    SaverRun run(ScreenSize(64, 48));
    ASSERT_NE(run.start(), 0);
    std::memset(CanvasBits, 0, CanvasBytes);
    *PixelAt(c.ax, c.ay) = c.a;
    *PixelAt(c.bx, c.by) = c.b;
    if (c.preset != 0) *PixelAt(c.mx, c.my) = c.preset;
    RoughnessScale = c.scale;
    std::vector<BYTE> before = SaverRun::canvas();

    std::uint32_t seed = SeedForNext(c.r);
    int draws = CountDraws(seed, [&] { SetEdgeMidpoint(c.ax, c.ay, c.mx, c.my, c.bx, c.by); });

    EXPECT_EQ(*PixelAt(c.mx, c.my), c.expected);
    EXPECT_EQ(draws, c.draws);
    // Nothing but the midpoint changes.
    std::vector<BYTE> after = SaverRun::canvas();
    after[static_cast<std::size_t>(c.my) * RowStride + c.mx] =
        before[static_cast<std::size_t>(c.my) * RowStride + c.mx];
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, EdgeMidpoint, ::testing::ValuesIn(EdgeCases),
                         [](const auto& testCase) {
                             std::string name = testCase.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(SharedByte, RightEdgeOfAWidthDivisibleByFourIsTheNextRowsFirstPixel) {
    struct Case {
        int width;
        bool shared;
    };
    for (Case c : {Case{64, true}, Case{62, false}}) {
        SCOPED_TRACE(c.width);
        SaverRun run(ScreenSize(c.width, 8));
        ASSERT_NE(run.start(), 0);
        std::memset(CanvasBits, 0, CanvasBytes);
        INT16 w = static_cast<INT16>(c.width);
        *PixelAt(w, 0) = 100;
        *PixelAt(w, 2) = 100;
        RoughnessScale = 0.0f;
        SetEdgeMidpoint(w, 0, w, 1, w, 2);
        // The byte after row 1's last visible pixel and its padding is row 2's first.
        std::size_t rowTwoStart = static_cast<std::size_t>(2) * RowStride;
        EXPECT_EQ(CanvasBits[rowTwoStart] == 100, c.shared);
        EXPECT_EQ(CanvasBits[static_cast<std::size_t>(RowStride) + c.width], 100);
        run.end();
    }
}

// ---- whole images ----

struct ImageCase {
    int width;
    int height;
    int roughness;
};

void PrintTo(const ImageCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " roughness " << c.roughness;
}

class WholeImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(WholeImage, MatchesTheModelByteForByte) {
    const ImageCase& c = GetParam();
    SaverRun run(ScreenSize(std::max(c.width, 640), std::max(c.height, 480)),
                 QuietSettings({{"Roughness", c.roughness}}));
    ASSERT_NE(run.startSized(c.width, c.height), 0);
    EXPECT_EQ(RoughnessScale, ScaleOf(c.roughness));

    // The first image as StartImage leaves it: zero but for the four corners.
    ReferenceCanvas model(c.width, c.height);
    ASSERT_EQ(static_cast<DWORD>(model.bytes.size()), CanvasBytes);
    std::vector<BYTE> seeded = SaverRun::canvas();
    std::vector<long> corners = {0, c.width, c.height * model.stride + c.width,
                                 c.height * model.stride};
    for (std::size_t i = 0; i < seeded.size(); ++i) {
        bool corner =
            std::find(corners.begin(), corners.end(), static_cast<long>(i)) != corners.end();
        if (!corner) {
            ASSERT_EQ(seeded[i], 0) << "byte " << i;
        }
    }
    model.bytes = seeded;

    const std::uint32_t seed = 0x5EED1234u;
    SeedRandom(seed);
    ReferenceGenerator reference(model, seed, RoughnessScale);
    reference.grow(0, 0, c.width, c.height);

    long ticks = GrowFirstImage(10'000'000);
    EXPECT_EQ(SaverRun::canvas(), model.bytes);
    // The tick that finds the stack empty is the one after the last rectangle's budget.
    EXPECT_EQ(ticks, reference.steps() / StepBudget + 1);
    // Every number the generator drew, and no other.
    EXPECT_EQ(Random(), reference.random().next());
    EXPECT_TRUE(run.end());
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeImage,
                         ::testing::Values(ImageCase{1, 1, 50}, ImageCase{5, 3, 1},
                                           ImageCase{16, 16, 0}, ImageCase{37, 23, 99},
                                           ImageCase{64, 48, 50}, ImageCase{640, 480, 50},
                                           ImageCase{642, 481, 30}),
                         [](const auto& testCase) {
                             return std::to_string(testCase.param.width) + "x" +
                                    std::to_string(testCase.param.height) + "_roughness" +
                                    std::to_string(testCase.param.roughness);
                         });

struct StepCase {
    int width;
    int height;
    long steps;  // as the rules count them
    long ticks;  // the frame tick in which the image is complete
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class StepBudgetCase : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepBudgetCase, ImageIsCompleteInTheStatedFrameTick) {
    const StepCase& c = GetParam();
    SaverRun run(ScreenSize(c.width, c.height));
    ASSERT_NE(run.start(), 0);
    long ticks = 0;
    INT16 deepest = 0;
    while (!FirstImageDone && ticks < c.ticks + 10) {
        FrameTick();
        ++ticks;
        if (RectStackTop > deepest) deepest = RectStackTop;
    }
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_LE(deepest, RectStackSize);

    // The model counts the same number of steps.
    ReferenceCanvas model(c.width, c.height);
    ReferenceGenerator reference(model, 1, 1.0f);
    reference.grow(0, 0, c.width, c.height);
    EXPECT_EQ(reference.steps(), c.steps);
    EXPECT_TRUE(run.end());
}

INSTANTIATE_TEST_SUITE_P(Screens, StepBudgetCase,
                         ::testing::Values(StepCase{640, 480, 611'669, 1'195},
                                           StepCase{800, 600, 1'018'197, 1'989},
                                           StepCase{1024, 768, 1'398'101, 2'731}),
                         [](const auto& testCase) {
                             return std::to_string(testCase.param.width) + "x" +
                                    std::to_string(testCase.param.height);
                         });

// ---- runs of steps cut anywhere ----

// A run of steps may end right after a split, with the quarter pushed last not yet taken;
// the image must grow the same, every step counted once, however the runs are cut.
struct StepRunCase {
    int width;
    int height;
    int run;  // steps per run
};

void PrintTo(const StepRunCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " in runs of " << c.run;
}

class StepRuns : public ::testing::TestWithParam<StepRunCase> {};

TEST_P(StepRuns, GrowTheModelsImageAndCountEveryStep) {
    const StepRunCase& c = GetParam();
    SaverRun run(ScreenSize(640, 480), QuietSettings({{"Roughness", 60}}));
    ASSERT_NE(run.startSized(c.width, c.height), 0);
    ReferenceCanvas model(c.width, c.height);
    model.bytes = SaverRun::canvas();
    const std::uint32_t seed = 0xC0FFEEu;
    SeedRandom(seed);
    ReferenceGenerator reference(model, seed, RoughnessScale);
    reference.grow(0, 0, c.width, c.height);

    long fullRuns = 0;
    INT16 deepest = 0;
    while (!GrowImage(c.run) && fullRuns < 10'000'000) {
        ++fullRuns;
        if (RectStackTop > deepest) deepest = RectStackTop;
    }
    EXPECT_EQ(SaverRun::canvas(), model.bytes);
    // Each run but the last takes all its steps; the last finds the stack empty.
    EXPECT_EQ(fullRuns, reference.steps() / c.run);
    EXPECT_EQ(RectStackTop, 0);
    EXPECT_LE(deepest, RectStackSize);
    EXPECT_EQ(Random(), reference.random().next());
    EXPECT_TRUE(run.end());
}

INSTANTIATE_TEST_SUITE_P(Cuts, StepRuns,
                         ::testing::Values(StepRunCase{37, 23, 1}, StepRunCase{37, 23, 2},
                                           StepRunCase{37, 23, 3}, StepRunCase{64, 48, 5},
                                           StepRunCase{64, 48, 1'000'000}),
                         [](const auto& testCase) {
                             return std::to_string(testCase.param.width) + "x" +
                                    std::to_string(testCase.param.height) + "_runs_of_" +
                                    std::to_string(testCase.param.run);
                         });

// ---- roughness ----

TEST(Roughness, SettingGivesTheScaleInSinglePrecision) {
    struct Case {
        int roughness;
        float scale;
    };
    // 99 x 0.05f is 4.9500000738, which rounds to the float above 4.95f.
    const Case cases[] = {
        {1, 0x1.99999ap-5f}, {3, 0x1.333334p-3f}, {50, 2.5f}, {99, 0x1.3ccccep+2f}, {0, 0.0f}};
    SaverRun run(ScreenSize(64, 48));
    ASSERT_NE(run.start(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roughness);
        ImageParams.Roughness = static_cast<INT16>(c.roughness);
        ASSERT_TRUE(StartImage());
        EXPECT_EQ(RoughnessScale, c.scale);
    }
}

TEST(Roughness, HundredDrawsARoughnessForEveryImage) {
    SaverRun run(ScreenSize(64, 48));
    ASSERT_NE(run.start(), 0);

    // The first number of the image start picks 20 + r mod 60.
    struct Case {
        int r;
        float scale;
    };
    const Case cases[] = {{60 * 7, 1.0f}, {60 * 7 + 59, 0x1.f9999ap+1f}, {60 * 100 + 30, 2.5f}};
    ImageParams.Roughness = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        SeedRandom(SeedForNext(c.r));
        ASSERT_TRUE(StartImage());
        EXPECT_EQ(RoughnessScale, c.scale);
    }

    // ... and that is the one number it draws beyond those of a fixed roughness.
    const std::uint32_t seed = 777;
    int withDraw = CountDraws(seed, [] { StartImage(); });
    ImageParams.Roughness = 99;
    int fixed = CountDraws(seed, [] { StartImage(); });
    EXPECT_EQ(withDraw, fixed + 1);
}

TEST(Roughness, HundredGrowsTheImageWithTheDrawnScale) {
    SaverRun run(ScreenSize(64, 48), QuietSettings({{"Roughness", 100}}));
    ASSERT_NE(run.start(), 0);
    ASSERT_TRUE(GrowFirstImage(100000) > 0);

    SeedRandom(SeedForNext(60 * 3 + 17));  // roughness 37
    ASSERT_TRUE(StartImage());
    ASSERT_EQ(RoughnessScale, ScaleOf(37));
    ReferenceCanvas model(64, 48);
    model.bytes = SaverRun::canvas();
    const std::uint32_t seed = 4242;
    SeedRandom(seed);
    ReferenceGenerator reference(model, seed, ScaleOf(37));
    reference.grow(0, 0, 64, 48);
    while (RectStackTop != 0) FrameTick();
    EXPECT_EQ(SaverRun::canvas(), model.bytes);
}

// ---- later images ----

TEST(LaterImage, ClearsTheVisibleRowsAndKeepsTheRowAbove) {
    // 62 is no multiple of 4, so every corner lies in its own row.
    const int w = 62, h = 48;
    SaverRun run(ScreenSize(w, h));
    ASSERT_NE(run.start(), 0);
    GrowFirstImage(100000);
    ASSERT_TRUE(FirstImageDone);
    std::vector<BYTE> first = SaverRun::canvas();
    const std::size_t stride = RowStride;
    // The first image filled the row above the screen.
    std::size_t filled = 0;
    for (std::size_t x = 0; x <= static_cast<std::size_t>(w); ++x)
        filled += first[h * stride + x] != 0;
    ASSERT_GT(filled, static_cast<std::size_t>(w / 2));

    ASSERT_TRUE(StartImage());
    std::vector<BYTE> second = SaverRun::canvas();
    for (std::size_t i = 0; i < second.size(); ++i) {
        std::size_t x = i % stride, y = i / stride;
        bool corner = (x == 0 || x == static_cast<std::size_t>(w)) &&
                      (y == 0 || y == static_cast<std::size_t>(h));
        if (corner) continue;
        if (y < static_cast<std::size_t>(h)) {
            ASSERT_EQ(second[i], 0) << "(" << x << ", " << y << ")";
        } else {
            ASSERT_EQ(second[i], first[i]) << "(" << x << ", " << y << ")";
        }
    }

    // The kept values count as set: the model grows the same image over them.
    ReferenceCanvas model(w, h);
    model.bytes = second;
    const std::uint32_t seed = 99;
    SeedRandom(seed);
    ReferenceGenerator reference(model, seed, RoughnessScale);
    reference.grow(0, 0, w, h);
    while (RectStackTop != 0) FrameTick();
    EXPECT_EQ(SaverRun::canvas(), model.bytes);
}

// ---- a canvas wider than 16384 ----

TEST(WideCanvas, RectanglesWhoseCoordinateSumsPass32767StayInside) {
    const int w = 16500, h = 4;
    SaverRun run(ScreenSize(w, h));
    ASSERT_NE(run.start(), 0);
    EXPECT_EQ(RowStride, 16500);
    EXPECT_EQ(CanvasBytes, 16500u * 7u);

    // The right end of the canvas, where x1 + x2 reaches 33000: grown alone, it is
    // cheap, and every midpoint of it lies beyond what 16-bit sums could reach.
    const INT16 x1 = 16000;
    std::memset(CanvasBits, 0, CanvasBytes);
    *PixelAt(x1, 0) = 40;
    *PixelAt(w, 0) = 200;
    *PixelAt(w, h) = 120;
    *PixelAt(x1, h) = 7;
    RectStackTop = 0;
    PushRect(x1, 0, w, h);
    RoughnessScale = 2.5f;

    ReferenceCanvas model(w, h);
    model.bytes = SaverRun::canvas();
    const std::uint32_t seed = 31337;
    SeedRandom(seed);
    ReferenceGenerator reference(model, seed, 2.5f);
    reference.grow(x1, 0, w, h);

    long ticks = 0;
    while (RectStackTop != 0 && ticks < 1'000'000) {
        FrameTick();
        ++ticks;
    }
    EXPECT_EQ(RectStackTop, 0);
    EXPECT_EQ(SaverRun::canvas(), model.bytes);
}

}  // namespace
}  // namespace glimra::testing
