// The saver on X shows its first frame without waiting for the OpenGL probe: while the
// probe works the frames are the window's own pixels; when it answers that a graphics
// processor draws OpenGL they go on through it in the same window; and a probe that
// crashes, hangs or finds no OpenGL leaves them going as they were. The probe is made slow
// or broken through the OpenGL library the run names (gl_stand_in), the system's own with
// the test's changes.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "xvfb_session.h"

namespace glimra::testing {
namespace {

// What the run traced (GLIMRA_TRACE_FIRST_PRESENT), each line's text and when, in
// nanoseconds since the epoch.
std::map<std::string, long long> Traced(const std::string& err) {
    static const std::regex line("^glimra: (.*) at ([0-9]+) ns since the epoch.*$");
    std::map<std::string, long long> traced;
    std::stringstream lines(err);
    std::string text;
    std::smatch match;
    while (std::getline(lines, text))
        if (std::regex_match(text, match, line))
            traced.emplace(match[1].str(), std::stoll(match[2].str()));
    return traced;
}

long long Now() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

// The stand-in's settings for a run: the variables that name it and change it.
using Environment = std::map<std::string, std::optional<std::string>>;

class ProbeOnX : public ::testing::TestWithParam<Desktop> {
protected:
    void SetUp() override {
#ifndef GLIMRA_TEST_GL_LIBRARY
        GTEST_SKIP() << "built without the system's OpenGL library to stand in for";
#else
        if (!BuiltWithSdl()) {
            GTEST_SKIP() << "built without the SDL backend";
        }
        tools_ = XTools::find();
        if (!tools_)
            return MissingOnThisMachine("needs Xvfb, xdpyinfo, xdotool and ImageMagick's import");
        if (GetParam() == Desktop::WindowManager && !FindTool("openbox"))
            return MissingOnThisMachine("needs openbox for the window manager's part");
        session_ = std::make_unique<XvfbSession>(*tools_, 320, 240);
        if (GetParam() == Desktop::WindowManager) {
            ASSERT_TRUE(session_->startWindowManager()) << "openbox did not come up";
        }
#endif
    }

    static Environment standIn(Environment changes) {
#ifdef GLIMRA_TEST_GL_LIBRARY
        changes.emplace("SDL_OPENGL_LIBRARY", GLIMRA_TEST_GL_LIBRARY);
#endif
        changes["GLIMRA_TRACE_FIRST_PRESENT"] = "1";
        changes.emplace("GLIMRA_TEST_GL_RENDERER", std::nullopt);
        changes.emplace("GLIMRA_TEST_GL_LOAD", std::nullopt);
        changes["SDL_RENDER_DRIVER"] = std::nullopt;
        return changes;
    }

    // Two screenshots a while apart differ: the palette moves, the frames go on.
    bool framesGoOn() {
        const TempDir shots;
        const Screenshot first = session_->screenshot(shots.path() / "first.png");
        std::this_thread::sleep_for(700ms);
        const Screenshot second = session_->screenshot(shots.path() / "second.png");
        return first.rgb != second.rgb;
    }

    std::optional<XTools> tools_;
    std::unique_ptr<XvfbSession> session_;
    TempDir config_;
};

TEST_P(ProbeOnX, TheFirstFrameComesBeforeASlowProbeAnswersThenTheFramesGoItsWay) {
    struct Case {
        const char* what;
        std::optional<std::string> renderer;  // none: the system's own, the processor's
        const char* presentation;             // how the frames go after the answer
    };
    const Case cases[] = {
        {"OpenGL on the processor", std::nullopt, "window pixels"},
        {"OpenGL on a graphics processor", "Stand-in Graphics Processor", "opengl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each load of the library takes this long, the probe's and, after a switch, the
        // saver's own: no answer can come before it has passed since the start.
        constexpr auto Load = 2000ms;
        const auto started = std::chrono::steady_clock::now();
        const long long startedAt = Now();
        GlimraOnX saver(*session_, config_.path(), {"/s"},
                        standIn({{"GLIMRA_TEST_GL_LOAD", std::to_string(Load.count())},
                                 {"GLIMRA_TEST_GL_RENDERER", c.renderer}}));
        const std::string window = saver.waitForWindow();
        ASSERT_FALSE(window.empty()) << saver.finish().err;
        std::this_thread::sleep_until(started + 2 * Load + 1500ms);
        EXPECT_EQ(session_->windowsNamed("KT Glimra"), std::vector<std::string>{window})
            << "the frames stay in the window the saver opened";
        EXPECT_TRUE(framesGoOn());
        saver.child().sendSignal(SIGTERM);
        const RunResult result = saver.finish();
        EXPECT_EQ(result.exitCode, 128 + SIGTERM) << result.err;
        const std::map<std::string, long long> traced = Traced(result.err);
        const std::string answer = std::string("the OpenGL probe answered (OpenGL by ") +
                                   (c.renderer ? *c.renderer : std::string("llvmpipe"));
        auto answered = std::find_if(traced.begin(), traced.end(), [&](const auto& line) {
            return line.first.rfind(answer, 0) == 0;
        });
        ASSERT_TRUE(traced.count("first frame presented")) << result.err;
        const long long firstFrame = traced.at("first frame presented");
        EXPECT_LT(firstFrame - startedAt, std::chrono::nanoseconds(Load).count())
            << "the first frame waited for the probe\n"
            << result.err;
        ASSERT_NE(answered, traced.end()) << result.err;
        EXPECT_LT(firstFrame, answered->second) << result.err;
        EXPECT_TRUE(traced.count(std::string("frames go as ") + c.presentation)) << result.err;
    }
}

TEST_P(ProbeOnX, AProbeThatFailsLeavesTheFramesGoingAsTheyWere) {
    struct Case {
        const char* what;
        Environment environment;
        const char* answer;
        std::chrono::milliseconds answerWithin;
    };
    const Case cases[] = {
        {"a library that ends the probe by a signal",
         {{"GLIMRA_TEST_GL_LOAD", "crash"}},
         "failed",
         2000ms},
        {"a library that never loads", {{"GLIMRA_TEST_GL_LOAD", "hang"}}, "failed", 7000ms},
        {"no library at all",
         {{"SDL_OPENGL_LIBRARY", "/nonexistent/libGL.so.1"}},
         "no OpenGL",
         2000ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlimraOnX saver(*session_, config_.path(), {"/s"}, standIn(c.environment));
        ASSERT_FALSE(saver.waitForWindow().empty()) << saver.finish().err;
        std::this_thread::sleep_for(c.answerWithin);
        const long long looked = Now();
        EXPECT_TRUE(framesGoOn());
        EXPECT_TRUE(saver.running());
        saver.child().sendSignal(SIGTERM);
        const RunResult result = saver.finish();
        EXPECT_EQ(result.exitCode, 128 + SIGTERM) << result.err;
        const std::map<std::string, long long> traced = Traced(result.err);
        const std::string answer = std::string("the OpenGL probe answered (") + c.answer + ")";
        ASSERT_TRUE(traced.count(answer)) << result.err;
        EXPECT_LT(traced.at(answer), looked) << "the frames were looked at after the answer";
        EXPECT_TRUE(traced.count("frames go as window pixels")) << result.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, ProbeOnX, EveryDesktop(), DesktopName);

}  // namespace
}  // namespace glimra::testing
