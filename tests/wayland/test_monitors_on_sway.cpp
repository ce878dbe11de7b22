// The full-screen saver on two monitors side by side, on a headless sway: natively on
// Wayland with no settings at all, and on sway's Xwayland in each monitor mode, where a
// key opens the password prompt whole on one monitor. The settings dialog on Wayland too.
#include <gtest/gtest.h>

#include <fstream>

#include "../x11/pixel_squares.h"
#include "sway_outputs.h"
#include "text_file.h"

namespace glimra::testing {
namespace {

constexpr std::size_t ManyColours = 100;
constexpr std::uint32_t White = 0xFFFFFF;  // the prompt's; no colour of the picture

bool Fractal(const Screenshot& shot, int output) {
    return ColoursIn(shot, SwayOutputs::output(output)).size() > ManyColours;
}

bool Black(const Screenshot& shot, int output) {
    return ColoursIn(shot, SwayOutputs::output(output)) == std::set<std::uint32_t>{0};
}

// Presses `key` until `done` holds, a few times at most: a key may be lost on its way.
bool PressUntil(const SwayOutputs& sway, const std::string& key,
                const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 6; ++attempt) {
        sway.key(key);
        if (Eventually(done, 1500ms)) return true;
    }
    return false;
}

class MonitorsOnSway : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        sway_ = SwayOutputs::start(why);
        if (!sway_) return MissingOnThisMachine(why);
        config_ = sway_->folder("config");
    }

    void TearDown() override {
        saver_.reset();
        sway_.reset();
    }

    // glimra as a Wayland client, with nothing but the session's own environment.
    void startSaver() {
        saver_ = sway_->startAsUser(
            {sway_->glimra().string(), "--config-dir=" + config_.string(), "/s"});
    }

    Screenshot shot() const { return sway_->screenshot(); }

    std::unique_ptr<SwayOutputs> sway_;
    std::filesystem::path config_;
    std::unique_ptr<ChildProcess> saver_;
};

TEST_F(MonitorsOnSway, TheSaverFillsEveryOutputAndAKeyEndsIt) {
    ASSERT_TRUE(sway_->addOutput());
    startSaver();
    Screenshot last;
    const bool both = Eventually(
        [&] {
            if (!StillRunning(*saver_)) return true;
            last = shot();
            return Fractal(last, 0) && Fractal(last, 1);
        },
        30000ms);
    ASSERT_TRUE(both && StillRunning(*saver_))
        << "colours on the outputs: " << ColoursIn(last, SwayOutputs::output(0)).size() << " and "
        << ColoursIn(last, SwayOutputs::output(1)).size()
        << "; glimra said: " << (StillRunning(*saver_) ? "" : saver_->finish().err);
    ASSERT_TRUE(PressUntil(*sway_, "a", [&] { return !StillRunning(*saver_); }))
        << "a key did not end the saver";
    const RunResult result = saver_->finish();
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(MonitorsOnSway, AnOutputsScaleIsTheSaversScale) {
    // The output's pixels are 1280 x 960, its place on the desktop 640 x 480 units.
    ASSERT_EQ(
        sway_->run({"swaymsg", "output", "HEADLESS-1", "resolution", "1280x960", "scale", "2"})
            .exitCode,
        0);
    struct Case {
        const char* why;
        std::vector<std::string> options;
        bool squares;
    };
    const Case cases[] = {
        {"the output's own scale", {}, true},
        {"--scale=1: a pixel of the screen each pixel of the output", {"--scale=1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::string> command{sway_->glimra().string(),
                                         "--config-dir=" + config_.string()};
        command.insert(command.end(), c.options.begin(), c.options.end());
        command.push_back("/s");
        saver_ = sway_->startAsUser(command);
        Screenshot last;
        ASSERT_TRUE(Eventually(
                        [&] {
                            if (!StillRunning(*saver_)) return true;
                            last = shot();
                            return last.width == 1280 &&
                                   ColoursIn(last, {0, 0, 1280, 960}).size() > ManyColours;
                        },
                        30000ms) &&
                    StillRunning(*saver_))
            << "glimra said: " << (StillRunning(*saver_) ? "" : saver_->finish().err);
        const auto broken = FirstBrokenSquare(last, 0, 0, 1280, 960, 2);
        if (c.squares) {
            EXPECT_FALSE(broken) << "not a 2 x 2 square at " << broken->first << ","
                                 << broken->second;
            EXPECT_GT(ChangesBetweenOddSquares(last, 0, 0, 1280, 960, 2), 100)
                << "squares of 4, not of 2";
        } else {
            EXPECT_TRUE(broken) << "the output's own scale drew 2 x 2 squares";
        }
        saver_->sendSignal(SIGTERM);
        EXPECT_TRUE(EndsWithin(*saver_, 5000ms));
        saver_->finish();
    }
}

TEST_F(MonitorsOnSway, AnOutputAddedWhileTheSaverRunsIsCovered) {
    startSaver();
    ASSERT_TRUE(Eventually([&] { return !StillRunning(*saver_) || Fractal(shot(), 0); }, 30000ms));
    ASSERT_TRUE(StillRunning(*saver_)) << saver_->finish().err;
    ASSERT_TRUE(sway_->addOutput());
    EXPECT_TRUE(Eventually([&] { return Fractal(shot(), 1); }, 15000ms))
        << "the new output shows no saver";
    // Taken away again, the output is released, and the saver goes on on the first one.
    ASSERT_EQ(sway_->run({"swaymsg", "output", "HEADLESS-2", "disable"}).exitCode, 0);
    EXPECT_FALSE(EndsWithin(*saver_, 1000ms)) << saver_->finish().err;
    EXPECT_TRUE(Fractal(shot(), 0));
    ASSERT_TRUE(PressUntil(*sway_, "a", [&] { return !StillRunning(*saver_); }));
    EXPECT_EQ(saver_->finish().exitCode, 0);
}

// The settings dialog as a Wayland client, with no settings either: it opens in a window
// of its own, and Escape closes it with the setup run's exit code.
TEST_F(MonitorsOnSway, TheSettingsDialogOpensAndEscapeClosesIt) {
    saver_ =
        sway_->startAsUser({sway_->glimra().string(), "--config-dir=" + config_.string(), "/c"});
    // The active caption's navy, a bar across the dialog, is in no desktop here.
    constexpr std::uint32_t ActiveCaption = 0x000080;
    auto dialogShown = [&] {
        const Screenshot s = shot();
        std::size_t caption = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) caption += s.at(x, y) == ActiveCaption;
        return caption > 3000;
    };
    ASSERT_TRUE(Eventually([&] { return !StillRunning(*saver_) || dialogShown(); }, 30000ms));
    ASSERT_TRUE(StillRunning(*saver_)) << saver_->finish().err;
    ASSERT_TRUE(PressUntil(*sway_, "Escape", [&] { return !StillRunning(*saver_); }));
    const RunResult result = saver_->finish();
    EXPECT_EQ(result.exitCode, 1) << result.err;
}

// Each mode on an X server with two monitors, with password protection on and no
// password stored: the empty password is the right one.
class MonitorModesOnXwayland : public MonitorsOnSway,
                               public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        MonitorsOnSway::SetUp();
        if (IsSkipped()) return;
        std::ofstream(config_ / "control.ini") << "[Screen Saver.Glimra]\r\nPWProtected=1\r\n";
        ASSERT_TRUE(sway_->addOutput());
        ASSERT_TRUE(sway_->xServerCoversTheOutputs()) << "Xwayland did not take the second output";
        exitFile_ = sway_->home() / "exit";
        ASSERT_TRUE(sway_->startOnXwayland(sway_->glimra().string() +
                                               " --config-dir=" + config_.string() +
                                               " --monitors=" + GetParam() + " /s",
                                           exitFile_));
    }

    bool ended() const {
        return std::filesystem::exists(exitFile_) && std::filesystem::file_size(exitFile_) > 0;
    }

    std::filesystem::path exitFile_;
};

TEST_P(MonitorModesOnXwayland, CoverBothMonitorsWithThePromptWholeOnOne) {
    const std::string mode = GetParam();
    auto covered = [&](const Screenshot& s) {
        if (mode == "primary") return Fractal(s, 0) && Black(s, 1);
        return Fractal(s, 0) && Fractal(s, 1);
    };
    Screenshot last;
    ASSERT_TRUE(Eventually(
        [&] {
            if (ended()) return true;
            last = shot();
            return covered(last);
        },
        30000ms));
    ASSERT_FALSE(ended()) << "the saver ended by itself: " << ReadText(exitFile_) << ' '
                          << ReadText(exitFile_.string() + ".err");

    // A key that types nothing opens the prompt and leaves its box empty.
    auto whiteOn = [&](const Screenshot& s, ShotArea area) {
        return ColoursIn(s, area).count(White) == 1;
    };
    ASSERT_TRUE(PressUntil(*sway_, "Shift_L", [&] {
        last = shot();
        return whiteOn(last, SwayOutputs::output(0)) || whiteOn(last, SwayOutputs::output(1));
    })) << "no prompt came";
    // Whole on one monitor: not on both sides of the seam between them.
    EXPECT_FALSE(
        whiteOn(last, ShotArea{SwayOutputs::OutputWidth - 6, 0, 6, SwayOutputs::OutputHeight}) &&
        whiteOn(last, ShotArea{SwayOutputs::OutputWidth, 0, 6, SwayOutputs::OutputHeight}));
    if (mode == "span") {
        EXPECT_NE(whiteOn(last, SwayOutputs::output(0)), whiteOn(last, SwayOutputs::output(1)))
            << "one spanned screen has one prompt";
    } else if (mode == "mirror") {
        EXPECT_TRUE(whiteOn(last, SwayOutputs::output(0)) && whiteOn(last, SwayOutputs::output(1)));
    } else {
        EXPECT_TRUE(whiteOn(last, SwayOutputs::output(0)));
        EXPECT_TRUE(Black(last, 1));
    }

    ASSERT_TRUE(PressUntil(*sway_, "Return", [&] { return ended(); }))
        << "the empty password did not end it";
    std::ifstream exit(exitFile_);
    int code = -1;
    exit >> code;
    EXPECT_EQ(code, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, MonitorModesOnXwayland,
                         ::testing::Values("mirror", "span", "primary"));

}  // namespace
}  // namespace glimra::testing
