// The real display as the start-up finds it: none at all, one that cannot be opened, and
// the window that --window asks for in place of the full screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "resources/dialog_setup.h"
#include "xvfb_session.h"

namespace glimra::testing {
namespace {

// The setup dialog's frame in pixels: its template's size (dialog units of 6 x 13 base
// units) inside a modal frame of 4 pixels and an 18-pixel caption with its line.
const int SetupFrameWidth = SetupTemplate.cx * 3 / 2 + 2 * 4;
const int SetupFrameHeight = SetupTemplate.cy * 13 / 8 + 2 * 4 + 18 + 1;

TEST(SdlDisplay, WithoutADisplayOneLineNamesTheHeadlessDisplay) {
    // A build without the sdl display says so in one line that names the headless one too.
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

TEST(SdlDisplay, WindowsOfTheScreensSizeHoldNothing) {
    // --window gives a window of --screen size (640 x 480 by default), and setup mode its
    // dialog's own window; each leaves the keyboard to the rest of the desktop.
    if (!BuiltWithSdl()) GTEST_SKIP() << "built without the SDL backend";
    auto tools = XTools::find();
    if (!tools)
        return MissingOnThisMachine("needs Xvfb, xdpyinfo, xdotool and ImageMagick's import");
    XvfbSession session(*tools, 800, 600);
    TempDir config;
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int width, height;
        const char* endKey;
        int exitCode;
        const char* title = "KT Glimra";
    };
    // clang-format off
    const Case cases[] = {
        {"the saver in a window", {"--window", "/s"}, 640, 480, "a", 0},
        {"the saver in a window of --screen", {"--window", "--screen=320x200", "/s"}, 320, 200, "a", 0},
        {"setup, cancelled", {}, SetupFrameWidth, SetupFrameHeight, "Escape", 1, "Glimra Setup"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.xdotool({"mousemove", "5", "5"});  // off the window, so that nothing moves it
        GlimraOnX run(session, config.path(), c.args);
        const std::string window = run.waitForWindow(c.title);
        ASSERT_FALSE(window.empty()) << run.finish().err;
        const std::vector<int> geometry = session.geometry(window);
        EXPECT_EQ(geometry[2], c.width);
        EXPECT_EQ(geometry[3], c.height);
        EXPECT_FALSE(XlibClient(session.display()).keyboardHeldByOthers())
            << "a window holds the keyboard";
        session.xdotool({"windowfocus", "--sync", window});
        session.xdotool({"key", c.endKey});
        EXPECT_TRUE(EndsWithin(run.child(), 5000ms)) << "still running after " << c.endKey;
        RunResult result = run.finish();
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    }
}

}  // namespace
}  // namespace glimra::testing
