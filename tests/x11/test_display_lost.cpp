// The X server going away under a running glimra: whatever it was doing, it ends by
// itself at once with one line that says why. For a screen-saver host's hack the end of
// the host's display is the end of its saver (0); anywhere else the loss is an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <thread>

#include "runtime/exit_code.h"
#include "xvfb_session.h"

namespace glimra::testing {
namespace {

struct LossCase {
    const char* name;
    std::vector<std::string> args;
    ExitCode exitCode;
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class DisplayLost : public ::testing::TestWithParam<LossCase> {};

TEST_P(DisplayLost, EndsAtOnceWithOneLine) {
    if (!BuiltWithSdl()) GTEST_SKIP() << "built without the SDL backend";
    auto tools = XTools::find();
    if (!tools)
        return MissingOnThisMachine("needs Xvfb, xdpyinfo, xdotool and ImageMagick's import");
    XvfbSession session(*tools, 320, 240);
    TempDir config;
    GlimraOnX glimra(session, config.path(), GetParam().args,
                     {{"XSCREENSAVER_WINDOW", std::nullopt}});
    // Up and drawing: something of its own covers part of the white root.
    TempDir shots;
    const std::set<std::uint32_t> bareRoot{0xFFFFFF};
    ASSERT_TRUE(Eventually(
        [&] {
            if (!glimra.running()) return true;
            return ColoursIn(session.screenshot(shots.path() / "screen.png"), {0, 0, 320, 240}) !=
                   bareRoot;
        },
        15000ms))
        << "nothing drawn";
    // Then a little longer, for its wait on the connection to be in place.
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(glimra.running()) << glimra.finish().err;

    session.stopServer();
    ASSERT_TRUE(EndsWithin(glimra.child(), 1000ms))
        << "still running a second after the display went";
    RunResult result = glimra.finish();
    EXPECT_EQ(result.exitCode, ExitStatus(GetParam().exitCode)) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find("glimra: lost the connection to the X display :"), std::string::npos)
        << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DisplayLost,
    ::testing::Values(LossCase{"HackOnTheRootWindow", {"--root"}, ExitCode::Done},
                      LossCase{"Saver", {"/s"}, ExitCode::DisplayLost},
                      LossCase{"Setup", {}, ExitCode::DisplayLost}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace glimra::testing
