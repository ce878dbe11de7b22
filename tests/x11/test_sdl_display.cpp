// The real display as the start-up finds it: none at all, one that cannot be opened, and
// the window that --window asks for in place of the full screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "xvfb_session.h"

namespace glimra::testing {
namespace {

TEST(SdlDisplay, WithoutADisplayOneLineNamesTheHeadlessDisplay) {
    TempDir config;
    struct Case {
        const char* what;
        std::optional<std::string> display;
    };
    for (const Case& c : {Case{"no DISPLAY nor WAYLAND_DISPLAY", std::nullopt},
                          Case{"a display nobody serves", std::string(":999")}}) {
        SCOPED_TRACE(c.what);
        RunSettings settings;
        settings.environment["DISPLAY"] = c.display;
        settings.environment["WAYLAND_DISPLAY"] = std::nullopt;
        settings.timeout = 20000ms;
        RunResult result = RunGlimra({"--config-dir=" + config.path().string(), "/s"}, settings);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find("--display=headless"), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

TEST(SdlDisplay, WindowGivesAWindowOfTheScreensSize) {
    auto tools = XTools::find();
    if (!tools) GTEST_SKIP() << "needs Xvfb, xdpyinfo, xdotool and ImageMagick's import";
    XvfbSession session(*tools, 800, 600);
    TempDir config;
    struct Case {
        std::vector<std::string> args;
        int width, height;
    };
    for (const Case& c : {Case{{"--window", "/s"}, 640, 480}, Case{{"--window", "--screen=320x200", "/s"}, 320, 200}}) {
        SCOPED_TRACE(c.args[c.args.size() - 2]);
        session.xdotool({"mousemove", "5", "5"});  // off the window, so that nothing moves it
        GlimraOnX saver(session, config.path(), c.args);
        const std::string window = saver.waitForWindow();
        ASSERT_FALSE(window.empty()) << saver.finish().err;
        const std::vector<int> geometry = session.geometry(window);
        EXPECT_EQ(geometry[2], c.width);
        EXPECT_EQ(geometry[3], c.height);
        EXPECT_FALSE(XlibClient(session.display()).keyboardHeldByOthers()) << "a window holds the keyboard";
        session.xdotool({"windowfocus", "--sync", window});
        session.xdotool({"key", "a"});
        EXPECT_TRUE(EndsWithin(saver.child(), 5000ms)) << "a key did not end the saver in a window";
        RunResult result = saver.finish();
        EXPECT_EQ(result.exitCode, 0) << result.err;
    }
}

}  // namespace
}  // namespace glimra::testing
