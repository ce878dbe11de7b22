// A scale on a real X server: the setup dialog's window N times its frame, the full-screen
// saver on a screen of the monitor's size divided by N, and every emulated pixel a sharp
// N x N square of the X screen, the pointer read back through the same scale.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "pixel_squares.h"
#include "resources/dialog_setup.h"
#include "setup_template_places.h"
#include "xvfb_session.h"

namespace glimra::testing {
namespace {

// The setup dialog's window in emulated pixels: its template inside a modal frame of 4
// pixels and an 18-pixel caption with its line.
constexpr int FrameInset = 4;
constexpr int CaptionHeight = 18 + 1;
// The frame lies on both sides and the caption only on top, so the window is 8 pixels wider than
// the template and 8 + 19 = 27 taller. The template's sizes are in dialog units and are turned
// into pixels before these are added.
const int SetupWidth = UnitsAcross(SetupTemplate.cx) + 2 * FrameInset;
const int SetupHeight = UnitsDown(SetupTemplate.cy) + 2 * FrameInset + CaptionHeight;

class ScaleOnX : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BuiltWithSdl()) GTEST_SKIP() << "built without the SDL backend";
        tools_ = XTools::find();
        if (!tools_)
            return MissingOnThisMachine("needs Xvfb, xdpyinfo, xdotool and ImageMagick's import");
    }

    // Each call starts a new server and ends the one before, so a reference from an earlier call
    // must not be used afterwards. It dereferences tools_ unchecked and relies on SetUp having
    // found them.
    XvfbSession& session(int width, int height) {
        session_ = std::make_unique<XvfbSession>(*tools_, width, height);
        return *session_;
    }

    std::optional<XTools> tools_;
    std::unique_ptr<XvfbSession> session_;
    TempDir config_;
    TempDir files_;
};

TEST_F(ScaleOnX, TheFullScreenSaverAtScaleTwoShowsAHalfSizeScreenInTwoByTwoSquares) {
    XvfbSession& xs = session(1280, 960);
    GlimraOnX saver(xs, config_.path(), {"--scale=2", "/s"});
    const std::string window = saver.waitForWindow();
    ASSERT_FALSE(window.empty()) << saver.finish().err;
    // Measured in X pixels: the window covers all 1280 x 960, though at scale 2 the screen inside
    // it is 640 x 480.
    EXPECT_EQ(xs.geometry(window), (std::vector<int>{0, 0, 1280, 960}));
    Screenshot shot;
    std::size_t colourCount = 0;
    // The result is not looked at: shot and colourCount outlive the wait, and the assertion after
    // it judges the last screenshot taken.
    Eventually(
        [&] {
            shot = xs.screenshot(files_.path() / "saver.png");
            std::set<std::uint32_t> colours;
            // One pixel from each 2 x 2 square is enough to count colours; whether the other three
            // match is checked below on the same screenshot.
            for (int y = 0; y < shot.height; y += 2)
                for (int x = 0; x < shot.width; x += 2) colours.insert(shot.at(x, y));
            colourCount = colours.size();
            return colourCount > 16;
        },
        10000ms);
    ASSERT_GT(colourCount, 16u) << "no fractal on the screen";
    // A screen of one plain colour would also consist of perfect squares, so this means something
    // only after the colour count has shown a picture.
    const auto broken = FirstBrokenSquare(shot, 0, 0, 1280, 960, 2);
    EXPECT_FALSE(broken) << "not a 2 x 2 square at " << broken->first << "," << broken->second;
    // Squares of two, not four: the emulated screen is 640 wide, not 320.
    EXPECT_GT(ChangesBetweenOddSquares(shot, 0, 0, 1280, 960, 2), 100);
    xs.xdotool({"key", "a"});
    EXPECT_TRUE(EndsWithin(saver.child(), 5000ms));
    EXPECT_EQ(saver.finish().exitCode, 0);
}

TEST_F(ScaleOnX, TheSetupWindowIsItsFrameTimesTheScale) {
    struct Case {
        const char* why;
        std::vector<std::string> args;
        std::map<std::string, std::optional<std::string>> environment;
        std::optional<std::string> xResources;
        // The factor the window must show. Against the usual 96 dpi, 192 gives 2, while 120 would
        // be 1.25 and is expected to leave the scale at 1.
        int scale;
    };
    // clang-format off
    const Case cases[] = {
        {"--scale=2", {"--scale=2", "/c"}, {{"GDK_SCALE", std::nullopt}}, std::nullopt, 2},
        {"GDK_SCALE", {"/c"}, {{"GDK_SCALE", "3"}}, std::nullopt, 3},
        {"--scale wins over GDK_SCALE", {"--scale=1", "/c"}, {{"GDK_SCALE", "2"}}, std::nullopt, 1},
        {"Xft.dpi of 192", {"/c"}, {{"GDK_SCALE", std::nullopt}}, "Xft.dpi:\t192", 2},
        {"Xft.dpi of 120 is no scale", {"/c"}, {{"GDK_SCALE", std::nullopt}}, "Xft.dpi:\t120", 1},
        {"a given screen", {"--scale=4", "--screen=320x200", "/c"}, {{"GDK_SCALE", std::nullopt}}, std::nullopt, 4},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A server for each case, so that an Xft.dpi loaded for one does not reach the next.
        XvfbSession& xs = session(2000, 1500);
        if (c.xResources) {
            auto xrdb = FindTool("xrdb");
            if (!xrdb) return MissingOnThisMachine("needs xrdb");
            const std::filesystem::path file = files_.path() / "resources";
            // The temporary stream closes at the end of this statement, so the file is complete
            // before xrdb reads it. The resources must be on the server before setup starts and
            // looks for its scale.
            std::ofstream(file) << *c.xResources << "\n";
            ASSERT_EQ(RunBinary(*xrdb, {"-nocpp", "-load", file.string()}, xs.settings()).exitCode,
                      0);
        }
        GlimraOnX setup(xs, config_.path(), c.args, c.environment);
        const std::string window = setup.waitForWindow("Glimra Setup");
        ASSERT_FALSE(window.empty()) << setup.finish().err;
        const std::vector<int> geometry = xs.geometry(window);
        EXPECT_EQ(geometry[2], SetupWidth * c.scale);
        EXPECT_EQ(geometry[3], SetupHeight * c.scale);
        // The dialog would otherwise stay open waiting for its user. Only its ending is checked
        // here, not its exit code.
        setup.child().sendSignal(SIGTERM);
        EXPECT_TRUE(EndsWithin(setup.child(), 5000ms));
        setup.finish();
        // Comes after finish, so that setup has ended before its server goes away; xs is dangling
        // from here on.
        session_.reset();
    }
}

TEST_F(ScaleOnX, TheSetupDialogIsDrawnInSquaresAndTakesClicksThroughTheScale) {
    XvfbSession& xs = session(1400, 1000);
    GlimraOnX setup(xs, config_.path(), {"--scale=2", "/c"}, {{"GDK_SCALE", std::nullopt}});
    const std::string window = setup.waitForWindow("Glimra Setup");
    ASSERT_FALSE(window.empty()) << setup.finish().err;
    const std::vector<int> geometry = xs.geometry(window);
    // Asserted rather than expected, because the square checks and the click below are worked out
    // from this size.
    ASSERT_EQ(geometry[2], 2 * SetupWidth);
    ASSERT_EQ(geometry[3], 2 * SetupHeight);
    const Screenshot shot = xs.screenshot(files_.path() / "setup.png");
    const auto broken =
        FirstBrokenSquare(shot, geometry[0], geometry[1], geometry[2], geometry[3], 2);
    EXPECT_FALSE(broken) << "not a 2 x 2 square at " << broken->first << "," << broken->second;
    EXPECT_GT(ChangesBetweenOddSquares(shot, geometry[0], geometry[1], geometry[2], geometry[3], 2),
              100)
        << "the dialog's lines and letters are one emulated pixel wide";

    // Cancel's middle in the dialog's window, twice over on the X screen: the click ends
    // the dialog, and with it setup.
    const DIALOGITEM& cancel = Control(IDCANCEL);
    // The middle is found in emulated pixels, from the window's outer corner: the client area
    // starts 4 across and 4 + 19 = 23 down. Only the mouse move below doubles it and adds the
    // window's place on the X screen.
    const int cx = FrameInset + UnitsAcross(cancel.x) + UnitsAcross(cancel.cx) / 2;
    const int cy = FrameInset + CaptionHeight + UnitsDown(cancel.y) + UnitsDown(cancel.cy) / 2;
    xs.xdotool({"mousemove", "--sync", std::to_string(geometry[0] + 2 * cx),
                std::to_string(geometry[1] + 2 * cy)});
    xs.xdotool({"mousedown", "1"});
    std::this_thread::sleep_for(300ms);
    xs.xdotool({"mouseup", "1"});
    EXPECT_TRUE(EndsWithin(setup.child(), 5000ms)) << "Cancel was not where the scale puts it";
    // Reached with setup running only when the click missed; the signal then ends the dialog,
    // which nothing else would close.
    if (setup.running()) setup.child().sendSignal(SIGTERM);
    setup.finish();
}

}  // namespace
}  // namespace glimra::testing
