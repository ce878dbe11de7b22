// A password-protected saver on a real X server: the window manager's close request,
// Alt+F4 and a change of focus leave it running; a key opens the prompt, and only the
// right password ends it.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>
#include <fstream>
#include <set>
#include <thread>

#include "password/password.h"
#include "test_xscreensaver_windows.h"

namespace glimra::testing {
namespace {

constexpr const char* ThePassword = "glimra7";

// The middle of the prompt (centred on the 640 x 480 screen): its label and its
// password box.
constexpr ShotArea PromptMiddle{230, 228, 180, 18};

class ProtectedSaverOnX : public ::testing::TestWithParam<Desktop> {
protected:
    void SetUp() override {
        if (!BuiltWithSdl()) GTEST_SKIP() << "built without the SDL backend";
        tools_ = XTools::find();
        if (!tools_)
            return MissingOnThisMachine("needs Xvfb, xdpyinfo, xdotool and ImageMagick's import");
        if (GetParam() == Desktop::WindowManager && !FindTool("openbox"))
            return MissingOnThisMachine("needs openbox for the window manager's part");
        writeProtectedConfig();
        if (HasFatalFailure()) return;
        session_ = std::make_unique<XvfbSession>(*tools_, 640, 480);
        if (GetParam() == Desktop::WindowManager) {
            ASSERT_TRUE(session_->startWindowManager()) << "openbox did not come up";
        }
        session_->xdotool({"mousemove", "100", "100"});
        saver_ = std::make_unique<GlimraOnX>(*session_, config_.path(),
                                             std::vector<std::string>{"--display=sdl", "/s"});
        window_ = saver_->waitForWindow();
        ASSERT_FALSE(window_.empty()) << saver_->finish().err;
        ASSERT_TRUE(Eventually([&] { return fractalShown(); }, 10000ms))
            << "no fractal on the screen";
    }

    void TearDown() override {
        // The saver goes before the X server it draws on.
        saver_.reset();
        focusTarget_.reset();
        session_.reset();
    }

    // The password in its stored form, as the change-password dialog would have left it.
    void writeProtectedConfig() {
        char stored[PasswordBufferSize] = {};
        std::strncpy(stored, ThePassword, MaxPasswordLength);
        EncodePassword(stored);
        ASSERT_EQ(std::strchr(stored, '"'), nullptr) << "a quote would be read as quoting";
        std::ofstream ini(config_.path() / "control.ini", std::ios::binary);
        ini << "[Screen Saver.Glimra]\r\nPWProtected=1\r\n[ScreenSaver]\r\nPassword=" << stored
            << "\r\n";
        ASSERT_TRUE(ini.good());
    }

    Screenshot shot() { return session_->screenshot(files_.path() / "shot.png"); }
    // The prompt's label and password box are black on white. A stretch of the landscape
    // may be as plain, but not in white: the static white is no colour of the picture.
    bool promptShown() {
        const std::set<std::uint32_t> colours = ColoursIn(shot(), PromptMiddle);
        return colours.size() <= 6 && colours.count(0xFFFFFF) == 1;
    }
    bool fractalShown() { return ColoursIn(shot(), ShotArea{0, 0, 640, 480}).size() > 12; }
    // Time for the saver to react to what was sent, and still be there.
    bool runsOnAfterAWhile() { return !EndsWithin(saver_->child(), 1000ms); }

    // Another X window takes the keyboard focus.
    void focusElsewhere() {
        if (!focusTarget_) {
            focusTarget_ = std::make_unique<HostDisplay>(session_->display());
            focusWindow_ = focusTarget_->makeWindow(20, 20, 60, 40, 0x00FF00);
        }
        EXPECT_TRUE(focusTarget_->focus(focusWindow_, 5000ms))
            << "the other window never had the focus";
    }

    void typePassword(const std::string& text) {
        session_->xdotool({"type", "--delay", "60", text});
        session_->xdotool({"key", "Return"});
    }

    void expectEndsWithZero(const char* after) {
        if (!EndsWithin(saver_->child(), 5000ms)) {
            ADD_FAILURE() << "still running after " << after;
            saver_->child().sendSignal(SIGKILL);
        }
        RunResult result = saver_->finish();
        EXPECT_EQ(result.exitCode, 0) << result.err;
    }

    std::optional<XTools> tools_;
    TempDir config_;
    TempDir files_;
    std::unique_ptr<XvfbSession> session_;
    std::unique_ptr<HostDisplay> focusTarget_;
    XWindowId focusWindow_ = 0;
    std::unique_ptr<GlimraOnX> saver_;
    std::string window_;
};

TEST_P(ProtectedSaverOnX, NeitherTheCloseRequestNorAltF4EndsIt) {
    XlibClient(session_->display()).sendDeleteWindow(std::stoul(window_));
    ASSERT_TRUE(runsOnAfterAWhile()) << "ended by the close request";
    EXPECT_FALSE(promptShown()) << "the close request opened the prompt";

    // Alt opens the prompt, which refuses the F4 that follows.
    session_->xdotool({"key", "alt+F4"});
    EXPECT_TRUE(Eventually([&] { return promptShown(); }, 5000ms)) << "no prompt after Alt+F4";
    ASSERT_TRUE(runsOnAfterAWhile()) << "ended by Alt+F4";
    EXPECT_TRUE(promptShown()) << "Alt+F4 closed the prompt";

    typePassword(ThePassword);
    expectEndsWithZero("the right password");
}

TEST_P(ProtectedSaverOnX, AChangeOfFocusNeitherEndsItNorTakesItsKeyboard) {
    focusElsewhere();
    ASSERT_TRUE(runsOnAfterAWhile()) << "ended by a change of focus";
    EXPECT_FALSE(promptShown()) << "the change of focus opened the prompt";

    // The saver keeps the activation, so the keys still reach it: the user can type the
    // password, and the window that took the focus reads none of it.
    session_->xdotool({"key", "a"});
    EXPECT_TRUE(Eventually([&] { return promptShown(); }, 5000ms))
        << "no prompt after a key: the keyboard went with the focus";

    // The prompt holds on to the activation too.
    focusElsewhere();
    ASSERT_TRUE(runsOnAfterAWhile()) << "ended by a change of focus while the prompt is open";
    EXPECT_TRUE(promptShown()) << "the change of focus closed the prompt";

    typePassword(ThePassword);
    expectEndsWithZero("the right password");
}

TEST_P(ProtectedSaverOnX, AWrongPasswordLeavesItRunningAndAKeyAsksAgain) {
    session_->xdotool({"key", "a"});
    ASSERT_TRUE(Eventually([&] { return promptShown(); }, 5000ms)) << "no prompt after a key";
    typePassword("wrong");
    // The notice over the prompt; its OK takes Return, and the prompt closes with it.
    ASSERT_TRUE(runsOnAfterAWhile()) << "ended by a wrong password";
    session_->xdotool({"key", "Return"});
    EXPECT_TRUE(Eventually([&] { return !promptShown(); }, 5000ms)) << "the prompt stayed open";
    ASSERT_TRUE(runsOnAfterAWhile()) << "ended after the notice";

    session_->xdotool({"key", "a"});
    ASSERT_TRUE(Eventually([&] { return promptShown(); }, 5000ms))
        << "no prompt after the second key";
    typePassword(ThePassword);
    expectEndsWithZero("the right password");
}

INSTANTIATE_TEST_SUITE_P(Desktops, ProtectedSaverOnX, EveryDesktop(), DesktopName);

}  // namespace
}  // namespace glimra::testing
