// What an image start takes from the settings: the palette interval, the image duration
// and its deadline, and the animator's configuration.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "image/generator.h"
#include "palette/palette_animator.h"
#include "saver_harness.h"

namespace glimra::testing {
namespace {

// One row of the table: the six settings written before the saver starts, then the three times
// expected of them in milliseconds. Gradient, effect and shifted have no expected column because
// they must arrive unchanged.
struct StartCase {
    const char* name;
    int speed;
    int imageDuration;
    int paletteDuration;
    int gradient;
    int effect;
    int shifted;
    // 101 - speed cut to a signed 16-bit value: speed 30 gives 71, and -32768 gives 32869, which
    // reads as -32667.
    LONG paletteInterval;
    // Seconds times 1000 at full LONG width, so 32767 gives 32'767'000.
    LONG imageDurationMs;
    LONG paletteDurationMs;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

const StartCase StartCases[] = {
    {"Defaults", 30, 30, 15, 30, 4, 1, 71, 30'000, 15'000},
    {"FastestAndLongest", 100, 600, 600, 1, 0, 0, 1, 600'000, 600'000},
    {"SlowestAndShortest", 1, 1, 1, 15, 3, 1, 100, 1'000, 1'000},
    // Hand-edited values are used as they stand; 101 - Speed is a 16-bit difference.
    {"OutOfRange", 0, 0, 0, 30, 2, 0, 101, 0, 0},
    {"SpeedWrapsIn16Bits", -32768, 32767, 32767, 30, 1, 1, -32667, 32'767'000, 32'767'000},
};

class ImageStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(ImageStart, TakesItsTimesAndTheAnimatorsConfigurationFromTheSettings) {
    const StartCase& c = GetParam();
    // Not zero, so that a deadline missing the start tick would show: 30 seconds must give 35000,
    // not 30000.
    const std::uint32_t start = 5000;
    SaverRun run(ScreenSize(64, 48, start), {{"Speed", c.speed},
                                             {"ImageDuration", c.imageDuration},
                                             {"PaletteDuration", c.paletteDuration},
                                             {"Gradient", c.gradient},
                                             {"Effect", c.effect},
                                             {"Shifted", c.shifted}});
    ASSERT_NE(run.start(), 0);
    // The checks below read through this pointer, so a null has to stop the test here.
    ASSERT_NE(Animator, nullptr);

    EXPECT_EQ(PaletteInterval, c.paletteInterval);
    EXPECT_EQ(ImageDurationMs, c.imageDurationMs);
    EXPECT_EQ(ImageDeadline, start + static_cast<DWORD>(c.imageDurationMs));
    EXPECT_EQ(Animator->PaletteDurationMs, c.paletteDurationMs);
    EXPECT_EQ(Animator->Gradient, c.gradient);
    EXPECT_EQ(CurrentEffect, c.effect);
    EXPECT_EQ(Animator->Shifted, c.shifted);
    // No setting in the table moves these two. The literals need their f, since a float 0.9f does
    // not compare equal to the double 0.9.
    EXPECT_EQ(Animator->RampBase, 0.9f);
    EXPECT_EQ(Animator->RampSpread, 0.09f);
    EXPECT_TRUE(run.end());
}

INSTANTIATE_TEST_SUITE_P(Settings, ImageStart, ::testing::ValuesIn(StartCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace glimra::testing
