// The saver on a real X server, driven as a user would: keys, the mouse, the window
// manager's close request, signals, and what reaches the screen.
#include <gtest/gtest.h>

#include <signal.h>

#include <set>
#include <thread>

#include "runtime/exit_code.h"
#include "xvfb_session.h"

namespace glimra::testing {
namespace {

// A saver on an X server of its own, bare or under a window manager (openbox), where full
// screen and the close request go through the window manager.
class SaverSession : public ::testing::Test {
protected:
    explicit SaverSession(Desktop desktop) : desktop_(desktop) {}

    void SetUp() override {
        if (!BuiltWithSdl()) GTEST_SKIP() << "built without the SDL backend";
        tools_ = XTools::find();
        if (!tools_)
            return MissingOnThisMachine("needs Xvfb, xdpyinfo, xdotool and ImageMagick's import");
        if (desktop_ == Desktop::WindowManager && !FindTool("openbox"))
            return MissingOnThisMachine("needs openbox for the window manager's part");
    }

    XvfbSession& session(int width = 640, int height = 480) {
        if (!session_) {
            session_ = std::make_unique<XvfbSession>(*tools_, width, height);
            if (desktop_ == Desktop::WindowManager && !session_->startWindowManager())
                throw std::runtime_error("openbox did not come up");
        }
        return *session_;
    }

    // The saver with the pointer resting at (x, y), its window up.
    std::unique_ptr<GlimraOnX> startSaver(
        int x, int y, std::map<std::string, std::optional<std::string>> env = {}) {
        session().xdotool({"mousemove", std::to_string(x), std::to_string(y)});
        auto saver = std::make_unique<GlimraOnX>(session(), config_.path(),
                                                 std::vector<std::string>{"/s"}, env);
        window_ = saver->waitForWindow();
        return saver;
    }

    // Ends a saver that is still running, and reports how it ended.
    void expectEndsWithZero(GlimraOnX& saver, const char* after) {
        EXPECT_TRUE(EndsWithin(saver.child(), 5000ms)) << "still running after " << after;
        RunResult result = saver.finish();
        EXPECT_EQ(result.exitCode, 0) << result.err;
    }

    Desktop desktop_;
    std::optional<XTools> tools_;
    std::unique_ptr<XvfbSession> session_;
    TempDir config_;
    TempDir files_;
    std::string window_;
};

class SaverOnX : public SaverSession, public ::testing::WithParamInterface<Desktop> {
protected:
    SaverOnX() : SaverSession(GetParam()) {}
};

TEST_P(SaverOnX, AKeyEndsIt) {
    auto saver = startSaver(100, 100);
    ASSERT_FALSE(window_.empty()) << saver->finish().err;
    session().xdotool({"key", "a"});
    expectEndsWithZero(*saver, "a key");
}

TEST_P(SaverOnX, HoldsTheKeyboardWhileItRuns) {
    // Held, no other client gets the keyboard: not the window manager's shortcuts, not
    // a program that wants to type over the saver.
    auto saver = startSaver(100, 100);
    ASSERT_FALSE(window_.empty()) << saver->finish().err;
    XlibClient client(session().display());
    EXPECT_TRUE(client.keyboardHeldByOthers());
    session().xdotool({"key", "a"});
    expectEndsWithZero(*saver, "a key");
    EXPECT_FALSE(client.keyboardHeldByOthers()) << "still held after the end";
}

TEST_P(SaverOnX, MovesWithinThreePixelsDoNotEndItAMoveOfFourDoes) {
    auto saver = startSaver(100, 100);
    ASSERT_FALSE(window_.empty()) << saver->finish().err;
    // Each within 3 of the first position, horizontal plus vertical.
    const std::pair<int, int> near[] = {{102, 100}, {102, 101}, {99, 102},
                                        {97, 100},  {100, 103}, {101, 98}};
    for (auto [x, y] : near) session().xdotool({"mousemove", std::to_string(x), std::to_string(y)});
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(saver->running()) << "ended by moves within 3 pixels";
    session().xdotool({"mousemove", "102", "102"});
    expectEndsWithZero(*saver, "a move to 4 pixels away");
}

TEST_P(SaverOnX, AButtonEndsItAndLeavesThePointerWhereTheNudgePutsIt) {
    struct Case {
        int x, y, endX, endY;
    };
    // One up and to the right; at the top edge the upward half of the nudge is clamped.
    for (const Case c : {Case{100, 100, 101, 99}, Case{0, 0, 1, 0}}) {
        SCOPED_TRACE(::testing::Message() << "from " << c.x << "," << c.y);
        auto saver = startSaver(c.x, c.y);
        ASSERT_FALSE(window_.empty()) << saver->finish().err;
        // Press and release apart: a click's release can race the warp the press causes.
        session().xdotool({"mousedown", "1"});
        std::this_thread::sleep_for(300ms);
        session().xdotool({"mouseup", "1"});
        expectEndsWithZero(*saver, "a button");
        EXPECT_EQ(session().pointer(), std::make_pair(c.endX, c.endY));
    }
}

// X sends each notch of the wheel as a press and release of button 4 (away) or 5.
TEST_P(SaverOnX, AWheelTurnEndsIt) {
    for (const char* notch : {"4", "5"}) {
        SCOPED_TRACE(::testing::Message() << "button " << notch);
        auto saver = startSaver(100, 100);
        ASSERT_FALSE(window_.empty()) << saver->finish().err;
        session().xdotool({"click", notch});
        expectEndsWithZero(*saver, "a turn of the wheel");
    }
}

TEST_P(SaverOnX, TheWindowManagersCloseRequestDoesNotEndIt) {
    auto saver = startSaver(100, 100);
    ASSERT_FALSE(window_.empty()) << saver->finish().err;
    XlibClient(session().display()).sendDeleteWindow(std::stoul(window_));
    std::this_thread::sleep_for(1000ms);
    EXPECT_TRUE(saver->running()) << "ended by a close request";
    session().xdotool({"key", "Escape"});
    expectEndsWithZero(*saver, "a key after the close request");
}

TEST_P(SaverOnX, InAWindowTheWindowManagersCloseRequestEndsItWithZero) {
    // The pointer off the window, so that nothing ends the saver but the request.
    session(800, 600).xdotool({"mousemove", "5", "5"});
    GlimraOnX saver(session(), config_.path(), {"--window", "--screen=640x480", "/s"});
    const std::string window = saver.waitForWindow();
    ASSERT_FALSE(window.empty()) << saver.finish().err;
    XlibClient(session().display()).sendDeleteWindow(std::stoul(window));
    expectEndsWithZero(saver, "the close request");
}

// A window that opens under a pointer at rest is no move of the mouse; a real move of four
// pixels there still ends it.
TEST_P(SaverOnX, AWindowOpeningUnderAStillPointerRunsUntilThePointerMoves) {
    // The middle of the screen, where Xvfb puts the pointer (a --sync move there would
    // wait for a motion that never comes).
    session(1920, 1080).xdotool({"mousemove", "960", "540"});
    GlimraOnX saver(session(), config_.path(), {"--window", "--screen=1024x768", "/s"});
    const std::string window = saver.waitForWindow();
    ASSERT_FALSE(window.empty()) << saver.finish().err;
    std::this_thread::sleep_for(1000ms);
    ASSERT_TRUE(saver.running()) << "ended with the pointer at rest: " << saver.finish().err;
    session().xdotool({"mousemove", "--sync", "962", "542"});
    expectEndsWithZero(saver, "a move of four pixels");
}

TEST_P(SaverOnX, SigtermEndsItWithTheSignalsCode) {
    auto saver = startSaver(100, 100);
    ASSERT_FALSE(window_.empty()) << saver->finish().err;
    saver->child().sendSignal(SIGTERM);
    EXPECT_TRUE(EndsWithin(saver->child(), 5000ms)) << "still running after SIGTERM";
    RunResult result = saver->finish();
    EXPECT_EQ(result.exitCode, ExitStatus(ExitCodeOfSignal(SIGTERM))) << result.err;
}

TEST_P(SaverOnX, ASecondInstanceOnTheSameConfigFolderEndsAtOnce) {
    auto first = startSaver(100, 100);
    ASSERT_FALSE(window_.empty()) << first->finish().err;
    GlimraOnX second(session(), config_.path(), {"/s"});
    EXPECT_TRUE(EndsWithin(second.child(), 3000ms)) << "the second instance runs on";
    RunResult result = second.finish();
    // Refused, and a launcher can tell: one line and the code of a refusal.
    EXPECT_EQ(result.exitCode, ExitStatus(ExitCode::AlreadyRunning)) << result.err;
    EXPECT_NE(result.err.find("another glimra runs"), std::string::npos) << result.err;
    EXPECT_TRUE(first->running()) << "the first instance ended too";
    session().xdotool({"key", "a"});
    expectEndsWithZero(*first, "a key");
}

TEST_P(SaverOnX, ItCoversTheWholeScreen) {
    session(800, 600);
    auto saver = startSaver(100, 100);
    ASSERT_FALSE(window_.empty()) << saver->finish().err;
    EXPECT_EQ(session().geometry(window_), (std::vector<int>{0, 0, 800, 600}));
    if (desktop_ == Desktop::WindowManager) {
        // Full screen in the manager's eyes, and above the other windows.
        const std::string state = session().windowProperty(window_, "_NET_WM_STATE");
        EXPECT_NE(state.find("_NET_WM_STATE_FULLSCREEN"), std::string::npos) << state;
        EXPECT_NE(state.find("_NET_WM_STATE_ABOVE"), std::string::npos) << state;
    }
    // The module's icon, at 32 x 32.
    const std::string icon = session().windowProperty(window_, "_NET_WM_ICON");
    EXPECT_NE(icon.find("Icon (32 x 32)"), std::string::npos) << icon.substr(0, 80);
    // The first image grows out of sight: the screen shows the picture once it is complete.
    Screenshot shot;
    std::size_t colourCount = 0;
    Eventually(
        [&] {
            shot = session().screenshot(files_.path() / "whole.png");
            std::set<std::uint32_t> colours;
            for (int y = 0; y < shot.height; ++y)
                for (int x = 0; x < shot.width; ++x) colours.insert(shot.at(x, y));
            colourCount = colours.size();
            return colourCount > 16;
        },
        10000ms);
    EXPECT_GT(colourCount, 16u) << "no fractal on the screen";
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 600);
    // The root window is white: a part of the screen the saver left uncovered is a block
    // of plain white.
    for (int top = 0; top < shot.height; top += 20)
        for (int left = 0; left < shot.width; left += 20) {
            bool allWhite = true;
            for (int y = top; y < top + 20 && allWhite; ++y)
                for (int x = left; x < left + 20 && allWhite; ++x)
                    allWhite = shot.at(x, y) == 0xFFFFFF;
            ASSERT_FALSE(allWhite) << "uncovered at " << left << "," << top;
        }
    session().xdotool({"key", "a"});
    expectEndsWithZero(*saver, "a key");
}

INSTANTIATE_TEST_SUITE_P(Desktops, SaverOnX, EveryDesktop(), DesktopName);

// What the screen shows, through each way of drawing: the OpenGL renderer (which the
// backend passes over for the window's own pixels where OpenGL runs on the processor,
// as on Xvfb, unless SDL_RENDER_DRIVER asks for it), and the window's own pixels.
class SaverPicture : public SaverSession, public ::testing::WithParamInterface<const char*> {
protected:
    SaverPicture() : SaverSession(Desktop::BareX) {}
    std::unique_ptr<GlimraOnX> startWithRenderer(int x, int y) {
        return startSaver(x, y, {{"SDL_RENDER_DRIVER", std::string(GetParam())}});
    }
};

TEST_P(SaverPicture, ThePaletteMovesWhileThePatternStays) {
    auto saver = startWithRenderer(100, 100);
    ASSERT_FALSE(window_.empty()) << saver->finish().err;
    // Two screenshots a second apart: the same partition of the pixels into classes of one
    // colour (both are the one picture of palette indices seen through two palettes, so
    // they pair at most 256 colour couples), but not the same colours. While the first
    // image still grows, its pattern changes; the loop waits for it to be complete.
    std::size_t couples = 0;
    bool changed = false;
    std::size_t colourCount = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        Screenshot before = session().screenshot(files_.path() / "before.png");
        std::this_thread::sleep_for(1000ms);
        Screenshot after = session().screenshot(files_.path() / "after.png");
        ASSERT_EQ(before.rgb.size(), after.rgb.size());
        std::set<std::uint64_t> pairs;
        std::set<std::uint32_t> colours;
        for (int y = 0; y < before.height; ++y)
            for (int x = 0; x < before.width; ++x) {
                pairs.insert((std::uint64_t{before.at(x, y)} << 32) | after.at(x, y));
                colours.insert(before.at(x, y));
            }
        couples = pairs.size();
        changed = before.rgb != after.rgb;
        colourCount = colours.size();
        if (couples <= 256 && changed && colourCount > 16) break;
    }
    EXPECT_LE(couples, 256u) << "the pattern changed between the screenshots";
    EXPECT_TRUE(changed) << "the colours did not move";
    EXPECT_GT(colourCount, 16u) << "no fractal on the screen";
    session().xdotool({"key", "a"});
    expectEndsWithZero(*saver, "a key");
}

INSTANTIATE_TEST_SUITE_P(Renderers, SaverPicture, ::testing::Values("opengl", "software"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });

}  // namespace
}  // namespace glimra::testing
