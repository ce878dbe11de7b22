// The saver through the Wayland backend on a headless sway with two outputs: it covers
// both at once in every monitor mode, a virtual keyboard's key ends it, a password typed
// on one unlocks only when it is the right one, and the compositor's end ends the
// saver, the prompt and setup with one line and the display's exit code.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>
#include <fstream>

#include "glimra_on_sway.h"
#include "password/password.h"
#include "runtime/exit_code.h"

namespace glimra::testing {
namespace {

constexpr std::size_t ManyColours = 100;
constexpr std::uint32_t White = 0xFFFFFF;  // the prompt's; no colour of the picture
constexpr const char* ThePassword = "glimra7";

bool Fractal(const Screenshot& shot, int output) {
    return ColoursIn(shot, SwayOutputs::output(output)).size() > ManyColours;
}

bool Black(const Screenshot& shot, int output) {
    return ColoursIn(shot, SwayOutputs::output(output)) == std::set<std::uint32_t>{0};
}

bool PromptOn(const Screenshot& shot) {
    return ColoursIn(shot, SwayOutputs::output(0)).count(White) == 1 ||
           ColoursIn(shot, SwayOutputs::output(1)).count(White) == 1;
}

class WaylandBackendOnSway : public GlimraOnSway {
protected:
    void SetUp() override {
        GlimraOnSway::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(sway_->addOutput());
    }

    void TearDown() override {
        end(saver_);
        GlimraOnSway::TearDown();
    }

    void start(std::vector<std::string> options, const char* action = "/s") {
        options.push_back(action);
        saver_ = startGlimra(options);
    }

    // The password in its stored form, as the change-password dialog would have left it.
    void protect() {
        char stored[PasswordBufferSize] = {};
        std::strncpy(stored, ThePassword, MaxPasswordLength);
        EncodePassword(stored);
        std::ofstream ini(config_ / "control.ini", std::ios::binary);
        ini << "[Screen Saver.Glimra]\r\nPWProtected=1\r\n[ScreenSaver]\r\nPassword=" << stored
            << "\r\n";
        ASSERT_TRUE(ini.good());
    }

    // Types `text` as one virtual keyboard's client does, then Return from another.
    void typeLine(const std::string& text) {
        sway_->run({"wtype", "-d", "30", text});
        sway_->key("Return");
    }

    // Presses `key` until `done` holds, a few times at most.
    bool pressUntil(const std::string& key, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            sway_->key(key);
            if (Eventually(done, 1500ms)) return true;
        }
        return false;
    }

    std::string said() { return StillRunning(*saver_) ? "" : saver_->finish().err; }

    std::unique_ptr<ChildProcess> saver_;
};

// Each run is a fresh connection, a fresh keymap from a fresh virtual keyboard: the
// paths where one output stayed plain and a key crashed the saver. A screenshot begun
// within a second of the start shows the picture on both outputs, also on a loaded
// machine; it caught sway showing one output's frame from seconds before.
TEST_F(WaylandBackendOnSway, RunsInARowCoverBothOutputsAndAKeyEndsEach) {
    constexpr int Runs = 20;
    for (int run = 1; run <= Runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const auto started = std::chrono::steady_clock::now();
        start({});
        Screenshot last;
        const bool covered = Eventually(
            [&] {
                if (!StillRunning(*saver_)) return true;
                last = sway_->screenshot();
                return Fractal(last, 0) && Fractal(last, 1);
            },
            1000ms);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        ASSERT_TRUE(covered && StillRunning(*saver_))
            << "after " << took.count()
            << " ms, colours on the outputs: " << ColoursIn(last, SwayOutputs::output(0)).size()
            << " and " << ColoursIn(last, SwayOutputs::output(1)).size() << "; " << said();
        // A key typed the moment its virtual keyboard comes reaches no client: none has
        // that keyboard yet. The key waits a moment, as a keyboard's user would.
        sway_->key("a");
        ASSERT_TRUE(EndsWithin(*saver_, 3000ms)) << "the key did not end the saver";
        const RunResult result = saver_->finish();
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }
}

TEST_F(WaylandBackendOnSway, EachMonitorModeCoversTheOutputsAsItSays) {
    struct Case {
        const char* mode;
        bool secondShowsThePicture;
    };
    const Case cases[] = {{"mirror", true}, {"span", true}, {"primary", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        start({std::string("--monitors=") + c.mode});
        Screenshot last;
        const bool covered = Eventually(
            [&] {
                if (!StillRunning(*saver_)) return true;
                last = sway_->screenshot();
                return Fractal(last, 0) &&
                       (c.secondShowsThePicture ? Fractal(last, 1) : Black(last, 1));
            },
            5000ms);
        EXPECT_TRUE(covered && StillRunning(*saver_))
            << "colours on the outputs: " << ColoursIn(last, SwayOutputs::output(0)).size()
            << " and " << ColoursIn(last, SwayOutputs::output(1)).size() << "; " << said();
        EndChild(*saver_, 2000ms);
    }
}

// Letters typed on a virtual keyboard reach the prompt's box: only the password that
// was set unlocks.
TEST_F(WaylandBackendOnSway, ATypedPasswordUnlocksOnlyWhenItIsTheRightOne) {
    protect();
    start({});
    ASSERT_TRUE(Eventually(
        [&] { return !StillRunning(*saver_) || Fractal(sway_->screenshot(), 0); }, 5000ms));
    ASSERT_TRUE(StillRunning(*saver_)) << said();
    // A key that types nothing opens the prompt and leaves its box empty.
    ASSERT_TRUE(pressUntil("Shift_L", [&] { return PromptOn(sway_->screenshot()); }))
        << "no prompt came";
    typeLine("wrong7");
    EXPECT_FALSE(EndsWithin(*saver_, 2000ms)) << "a wrong password unlocked: " << said();
    // Return closes the message box; a key opens the prompt again.
    sway_->key("Return");
    ASSERT_TRUE(pressUntil("Shift_L", [&] { return PromptOn(sway_->screenshot()); }))
        << "no prompt came again";
    typeLine(ThePassword);
    ASSERT_TRUE(EndsWithin(*saver_, 5000ms)) << "the right password did not unlock";
    const RunResult result = saver_->finish();
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// Killed sway: whatever runs ends at once, saying why, with the display's exit code.
TEST_F(WaylandBackendOnSway, TheCompositorsEndEndsTheSaverThePromptAndSetup) {
    sway_.reset();
    struct Case {
        const char* what;
        const char* action;
        bool prompt;
    };
    const Case cases[] = {
        {"the saver", "/s", false}, {"the prompt", "/s", true}, {"setup", "/c", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        sway_ = SwayOutputs::start(why);
        ASSERT_TRUE(sway_) << why;
        config_ = sway_->folder("config");
        if (c.prompt) protect();
        start({}, c.action);
        // The setup dialog's navy caption, on the output sway puts it on, or the saver's
        // picture.
        ASSERT_TRUE(Eventually(
            [&] {
                if (!StillRunning(*saver_)) return true;
                const Screenshot s = sway_->screenshot();
                return ColoursIn(s, SwayOutputs::output(0)).size() > 8 ||
                       ColoursIn(s, SwayOutputs::output(1)).size() > 8;
            },
            10000ms));
        ASSERT_TRUE(StillRunning(*saver_)) << said();
        if (c.prompt) {
            ASSERT_TRUE(pressUntil("Shift_L", [&] { return PromptOn(sway_->screenshot()); }));
        }
        sway_->killCompositor();
        ASSERT_TRUE(EndsWithin(*saver_, 1000ms)) << "still running after the compositor went";
        const RunResult result = saver_->finish();
        EXPECT_EQ(result.exitCode, ExitStatus(ExitCode::DisplayLost)) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_NE(result.err.find("glimra: lost the connection to the Wayland display wayland-1"),
                  std::string::npos)
            << result.err;
        saver_.reset();
        sway_.reset();
    }
}

}  // namespace
}  // namespace glimra::testing
