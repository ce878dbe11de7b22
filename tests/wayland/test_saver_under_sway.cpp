// The saver under a Wayland compositor: started by swayidle when the seat is idle, as a
// user without XScreenSaver sets it up, ended by a key, by SIGTERM, and by the
// compositor's own end.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "png_read.h"
#include "runtime/exit_code.h"
#include "sway_session.h"

namespace glimra::testing {
namespace {

constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 240;

class SaverUnderSway : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        sway_ = SwaySession::start(ScreenWidth, ScreenHeight, why);
        if (!sway_) return MissingOnThisMachine(why);
    }

    // The saver's picture fills the output: far more colours than a blank screen has.
    ::testing::AssertionResult showsTheSaver() {
        if (!FindTool("grim")) return ::testing::AssertionSuccess() << "no grim to look with";
        const auto file = sway_->home() / "shot.png";
        std::set<std::uint32_t> colours;
        Eventually(
            [&] {
                if (sway_->runToEnd("grim", {file.string()}).exitCode != 0) return false;
                const PngImage shot = ReadPng(file);
                colours.clear();
                for (std::size_t i = 0; i + 2 < shot.rgb.size(); i += 3)
                    colours.insert((std::uint32_t{shot.rgb[i]} << 16) | (shot.rgb[i + 1] << 8) |
                                   shot.rgb[i + 2]);
                return colours.size() > 100;
            },
            10000ms);
        if (colours.size() > 100) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the output shows " << colours.size() << " colours";
    }

    std::unique_ptr<SwaySession> sway_;
};

// swayidle runs the command once the seat has been idle for its timeout (a seat without
// input devices is idle from the start); the command notes that it ran and how glimra ended.
TEST_F(SaverUnderSway, SwayidleStartsItAndAKeyEndsIt) {
    if (!FindTool("swayidle") || !FindTool("wtype"))
        return MissingOnThisMachine("needs swayidle and wtype");
    sway_->writeScript("idle-saver", R"(#!/bin/sh
# Only the first idle time: the test ends the session after it.
[ -e "$HOME/saver.started" ] && exit 0
: > "$HOME/saver.started"
"$HOME/glimra" --config-dir="$HOME/config" /s
echo $? > "$HOME/saver.exit"
)");
    sway_->run("swayidle", {"-w", "timeout", "1", (sway_->home() / "idle-saver").string()});
    ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(sway_->home() / "saver.started"); },
                           10000ms))
        << "swayidle never started the saver";
    ASSERT_TRUE(showsTheSaver());
    EXPECT_FALSE(FirstLine(sway_->home() / "saver.exit")) << "the saver ended by itself";

    // wtype's keyboard comes with a keymap of its own: the key waits until SDL has taken
    // it, and the keyboard stays until glimra has ended. SDL 2.26 drops a key that comes
    // with the keymap, and may crash on the keymap that follows the keyboard's going.
    ChildProcess& typist = sway_->run("wtype", {"-s", "300", "a", "-s", "3000"});
    std::optional<std::string> code;
    Eventually([&] { return (code = FirstLine(sway_->home() / "saver.exit")).has_value(); },
               5000ms);
    ASSERT_TRUE(code) << "a key did not end the saver";
    EXPECT_EQ(*code, "0");
    EXPECT_EQ(typist.finish().exitCode, 0);
}

TEST_F(SaverUnderSway, SigtermEndsItWithTheSignalsCode) {
    ChildProcess& saver = sway_->run(sway_->glimra().string(),
                                     {"--config-dir=" + (sway_->home() / "config").string(), "/s"});
    ASSERT_TRUE(showsTheSaver());
    saver.sendSignal(SIGTERM);
    ASSERT_TRUE(EndsWithin(saver, 3000ms));
    RunResult result = saver.finish();
    EXPECT_EQ(result.exitCode, ExitStatus(ExitCodeOfSignal(SIGTERM))) << result.err;
}

// The compositor's end is the connection's: SDL would spin on it for ever, deaf to
// signals; glimra ends at once, saying why.
TEST_F(SaverUnderSway, TheCompositorsEndEndsItWithOneLine) {
    ChildProcess& saver = sway_->run(sway_->glimra().string(),
                                     {"--config-dir=" + (sway_->home() / "config").string(), "/s"});
    ASSERT_TRUE(showsTheSaver());
    ASSERT_TRUE(StillRunning(saver));
    sway_->stop();
    ASSERT_TRUE(EndsWithin(saver, 1000ms)) << "still running a second after the compositor went";
    RunResult result = saver.finish();
    EXPECT_EQ(result.exitCode, ExitStatus(ExitCode::DisplayLost)) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find("glimra: lost the connection to the Wayland display wayland-"),
              std::string::npos)
        << result.err;
}

}  // namespace
}  // namespace glimra::testing
