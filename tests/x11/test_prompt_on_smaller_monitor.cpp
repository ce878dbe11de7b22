// A monitor smaller than the screen, as a 1280 x 1024 monitor beside a 1920 x 1080 one
// shows the mirrored screen: the password prompt on it is the screen's prompt with each
// monitor pixel the average of the screen pixels it covers, whichever way the frames go
// (the window's own pixels, OpenGL, an SDL renderer), so that no stroke of its text is
// dropped ("Pas svord").
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "png_read.h"
#include "xvfb_session.h"

namespace glimra::testing {
namespace {

constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
constexpr int MonitorWidth = 1280;
constexpr int MonitorHeight = 1024;
// The screen fills the monitor's width at two thirds, centred down.
constexpr double Shrink = 1.5;
constexpr int PictureTop = (MonitorHeight - ScreenHeight * 2 / 3) / 2;

std::uint32_t RgbAt(const PngImage& png, int x, int y) {
    const std::uint8_t* p = &png.rgb[3 * (static_cast<std::size_t>(y) * png.width + x)];
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

// One channel of the screen averaged over the part of it that monitor pixel (mx, my) shows.
double Averaged(const PngImage& screen, int mx, int my, int shift) {
    const double left = mx * Shrink;
    const double top = (my - PictureTop) * Shrink;
    double sum = 0;
    for (int y = static_cast<int>(top); y < top + Shrink; ++y)
        for (int x = static_cast<int>(left); x < left + Shrink; ++x) {
            const double across = std::min(left + Shrink, x + 1.0) - std::max(left, double(x));
            const double down = std::min(top + Shrink, y + 1.0) - std::max(top, double(y));
            sum += across * down * ((RgbAt(screen, x, y) >> shift) & 0xFF);
        }
    return sum / (Shrink * Shrink);
}

class PromptOnSmallerMonitor : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!BuiltWithSdl()) GTEST_SKIP() << "built without the SDL backend";
        tools_ = XTools::find();
        if (!tools_) GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and ImageMagick's import";
        std::ofstream(config_.path() / "control.ini")
            << "[Screen Saver.Glimra]\nPWProtected=1\nPassword=\n";
    }

    // The prompt as the screen holds it, pixel for pixel: a headless run of the same
    // screen, a key pressed.
    PngImage screenWithPrompt() {
        std::ofstream(files_.path() / "script.txt") << "3000 key a\n";
        const RunResult run = RunGlimra(
            {"--display=headless", "--config-dir=" + config_.path().string(),
             "--screen=" + std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight),
             "--script=" + (files_.path() / "script.txt").string(),
             "--record=" + files_.path().string(), "--at=3500", "/s"});
        EXPECT_NE(run.exitCode, 2) << run.err;
        return ReadPng(files_.path() / "3500.png");
    }

    std::optional<XTools> tools_;
    TempDir config_;
    TempDir files_;
};

TEST_P(PromptOnSmallerMonitor, EachPixelAveragesTheScreenPixelsItShows) {
    const PngImage screen = screenWithPrompt();
    ASSERT_EQ(screen.width, ScreenWidth);
    // The prompt's white client area: white is no colour of the landscape.
    int left = ScreenWidth, top = ScreenHeight, right = 0, bottom = 0;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            if (RgbAt(screen, x, y) == 0xFFFFFF) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    ASSERT_GT(right - left, 200) << "no prompt in the screen's picture";

    XvfbSession session(*tools_, MonitorWidth, MonitorHeight);
    std::map<std::string, std::optional<std::string>> environment;
    if (*GetParam() != '\0') environment["SDL_RENDER_DRIVER"] = GetParam();
    GlimraOnX saver(
        session, config_.path(),
        {"--display=sdl",
         "--screen=" + std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight), "/s"},
        environment);
    ASSERT_FALSE(saver.waitForWindow().empty()) << saver.finish().err;
    session.xdotool({"key", "a"});

    // The monitor pixels that show only the prompt's client area, with a pixel to spare.
    const int firstX = static_cast<int>(std::ceil((left + 1) / Shrink));
    const int lastX = static_cast<int>((right - 1) / Shrink) - 1;
    const int firstY = PictureTop + static_cast<int>(std::ceil((top + 1) / Shrink));
    const int lastY = PictureTop + static_cast<int>((bottom - 1) / Shrink) - 1;
    int compared = 0;
    int differing = 0;
    const bool shown = Eventually(
        [&] {
            const Screenshot shot = session.screenshot(files_.path() / "monitor.png");
            compared = differing = 0;
            for (int y = firstY; y <= lastY; ++y)
                for (int x = firstX; x <= lastX; ++x) {
                    ++compared;
                    for (int shift : {0, 8, 16})
                        if (std::abs(static_cast<double>((shot.at(x, y) >> shift) & 0xFF) -
                                     Averaged(screen, x, y, shift)) > 3.0) {
                            ++differing;
                            break;
                        }
                }
            // The caret may blink differently: a few pixels of the box.
            return differing <= 40;
        },
        10000ms);
    EXPECT_TRUE(shown) << differing << " of " << compared << " prompt pixels differ";
    EXPECT_GT(compared, 10000);
}

const auto WayName = [](const ::testing::TestParamInfo<const char*>& way) {
    return *way.param == '\0' ? std::string("WindowPixels") : std::string(way.param);
};
INSTANTIATE_TEST_SUITE_P(Ways, PromptOnSmallerMonitor, ::testing::Values("", "opengl", "opengles2"),
                         WayName);

}  // namespace
}  // namespace glimra::testing
