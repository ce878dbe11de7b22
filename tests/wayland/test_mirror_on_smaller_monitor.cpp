// Mirrored onto a smaller monitor, on sway's Xwayland with a 960 x 720 monitor and a
// 640 x 480 one beside it: the smaller one shows the password prompt as the larger one
// does, each of its pixels the average of the screen pixels it covers, so that no stroke
// of the prompt's text is dropped ("Pas svord", "IOK").
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "sway_outputs.h"
#include "text_file.h"

namespace glimra::testing {
namespace {

constexpr int LargeWidth = 960;
constexpr int LargeHeight = 720;
constexpr int SmallWidth = 640;
constexpr int SmallHeight = 480;
constexpr double Shrink = 1.5;             // the screen is the larger monitor's size
constexpr std::uint32_t White = 0xFFFFFF;  // the prompt's; no colour of the picture

// One channel of the larger monitor averaged over what pixel (x, y) of the smaller shows.
double Averaged(const Screenshot& shot, int x, int y, int shift) {
    const double left = x * Shrink;
    const double top = y * Shrink;
    double sum = 0;
    for (int sy = static_cast<int>(top); sy < top + Shrink; ++sy)
        for (int sx = static_cast<int>(left); sx < left + Shrink; ++sx) {
            const double across = std::min(left + Shrink, sx + 1.0) - std::max(left, double(sx));
            const double down = std::min(top + Shrink, sy + 1.0) - std::max(top, double(sy));
            sum += across * down * ((shot.at(sx, sy) >> shift) & 0xFF);
        }
    return sum / (Shrink * Shrink);
}

class MirrorOnSmallerMonitor : public ::testing::TestWithParam<bool> {};

// On Xwayland (the window's own pixels) and natively on Wayland (the Wayland backend's
// own drawing into shared memory).
TEST_P(MirrorOnSmallerMonitor, ThePromptIsTheLargerMonitorsAveraged) {
    const bool xwayland = GetParam();
    std::string why;
    std::unique_ptr<SwayOutputs> sway = SwayOutputs::start(why);
    if (!sway) return MissingOnThisMachine(why);
    const std::filesystem::path config = sway->folder("config");
    std::ofstream(config / "control.ini") << "[Screen Saver.Glimra]\r\nPWProtected=1\r\n";
    ASSERT_TRUE(sway->resizeFirstOutput(LargeWidth, LargeHeight));
    ASSERT_TRUE(sway->addOutput(SmallWidth, SmallHeight));
    const std::filesystem::path exitFile = sway->home() / "exit";
    std::unique_ptr<ChildProcess> native;
    if (xwayland) {
        ASSERT_TRUE(sway->xServerCoversTheOutputs()) << "Xwayland did not take the second output";
        ASSERT_TRUE(sway->startOnXwayland(
            sway->glimra().string() + " --config-dir=" + config.string() + " --monitors=mirror /s",
            exitFile));
    } else {
        native = sway->startAsUser({sway->glimra().string(), "--config-dir=" + config.string(),
                                    "--monitors=mirror", "/s"});
    }
    auto ended = [&] {
        return xwayland ? std::filesystem::exists(exitFile) : !StillRunning(*native);
    };

    // The prompt's white client area on the larger monitor, found again in each shot.
    struct Area {
        int left = LargeWidth, top = LargeHeight, right = 0, bottom = 0;
    };
    auto promptOnLarge = [](const Screenshot& s) {
        Area a;
        for (int y = 0; y < LargeHeight; ++y)
            for (int x = 0; x < LargeWidth; ++x)
                if (s.at(x, y) == White) {
                    a.left = std::min(a.left, x);
                    a.top = std::min(a.top, y);
                    a.right = std::max(a.right, x + 1);
                    a.bottom = std::max(a.bottom, y + 1);
                }
        return a;
    };
    int compared = 0;
    int differing = -1;
    bool keyed = false;
    const bool matched = Eventually(
        [&] {
            if (ended()) return true;
            if (!keyed) {
                sway->key("Shift_L");
                keyed = true;
            }
            const Screenshot s = sway->screenshot();
            const Area a = promptOnLarge(s);
            if (a.right - a.left < 200) {
                keyed = false;  // the key may have been lost: again
                return false;
            }
            // The smaller monitor's pixels that show only the prompt's client area.
            compared = 0;
            differing = 0;
            for (int y = static_cast<int>(std::ceil((a.top + 1) / Shrink));
                 y < static_cast<int>((a.bottom - 1) / Shrink); ++y)
                for (int x = static_cast<int>(std::ceil((a.left + 1) / Shrink));
                     x < static_cast<int>((a.right - 1) / Shrink); ++x) {
                    ++compared;
                    for (int shift : {0, 8, 16})
                        if (std::abs(
                                static_cast<double>((s.at(LargeWidth + x, y) >> shift) & 0xFF) -
                                Averaged(s, x, y, shift)) > 3.0) {
                            ++differing;
                            break;
                        }
                }
            // The caret may blink between the two monitors' frames: a few pixels.
            return differing <= 40;
        },
        30000ms);
    ASSERT_FALSE(ended()) << "the saver ended by itself: "
                          << (xwayland ? ReadText(exitFile) + ReadText(exitFile.string() + ".err")
                                       : native->finish().err);
    EXPECT_TRUE(matched) << differing << " of " << compared << " prompt pixels differ";
    EXPECT_GT(compared, 10000);
}

INSTANTIATE_TEST_SUITE_P(Ways, MirrorOnSmallerMonitor, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& way) {
                             return std::string(way.param ? "Xwayland" : "Wayland");
                         });

}  // namespace
}  // namespace glimra::testing
