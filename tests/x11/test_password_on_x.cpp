// A password-protected saver on a real X server: the window manager's close request,
// Alt+F4 and a change of focus leave it running; a key opens the prompt, and only the
// right password ends it. Neither the window manager's shortcuts nor a minimize request
// uncover the desktop or let another window have a key.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>
#include <fstream>
#include <functional>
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
// The notice's caption, over the prompt's first line of text.
constexpr ShotArea NoticeCaption{300, 181, 120, 10};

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
    // The incorrect-password notice over the prompt: its navy caption where the prompt
    // has its black-on-white text.
    bool noticeShown() {
        const std::set<std::uint32_t> colours = ColoursIn(shot(), NoticeCaption);
        return colours.count(0x000080) == 1 && colours.size() <= 2;
    }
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

// Another program's window on the same display, opened after the saver's: on bare X a
// window that maps goes above all the others.
class LockedScreenOnX : public ProtectedSaverOnX {
protected:
    static constexpr std::uint32_t TypingColour = 0x00FF00;
    static constexpr ShotArea TypingPlace{20, 20, 240, 100};

    void SetUp() override {
        ProtectedSaverOnX::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        other_ = std::make_unique<HostDisplay>(session_->display());
        typing_ = other_->makeTypingWindow(TypingPlace.x, TypingPlace.y, TypingPlace.width,
                                           TypingPlace.height, TypingColour);
        ASSERT_TRUE(other_->focus(typing_, 5000ms)) << "the typing window never had the focus";
    }
    void TearDown() override {
        other_.reset();
        ProtectedSaverOnX::TearDown();
    }

    // The saver's window is on the screen, not iconified, and its picture everywhere
    // around the prompt's place: over the typing window's place too, and nowhere the
    // white of the bare root window.
    ::testing::AssertionResult covered() {
        if (!other_->viewable(std::stoul(window_)))
            return ::testing::AssertionFailure() << "the saver's window is not viewable";
        if (session_->windowProperty(window_, "WM_STATE").find("Iconic") != std::string::npos)
            return ::testing::AssertionFailure() << "the saver's window is iconified";
        const Screenshot screen = shot();
        for (ShotArea band : {ShotArea{0, 0, 640, 140}, ShotArea{0, 340, 640, 140}})
            if (auto shows = ShowsTheSaver(screen, band, 0xFFFFFF); !shows) return shows;
        return ShowsTheSaver(screen, TypingPlace, TypingColour);
    }

    // Each way to the desktop, and after each the saver still covers it and `stillShown`
    // holds. Without a window manager nothing answers a minimize request or the
    // shortcuts, and a window raised goes above all; with one, a full-screen window stays
    // above a raised one, and the shortcuts and the request would iconify it.
    void tryEveryWayPast(const char* over, const std::function<bool()>& stillShown) {
        const std::pair<const char*, std::vector<std::string>> ways[] = {
            {"another window raised over it", {"windowraise", std::to_string(typing_)}},
            {"a minimize request", {"windowminimize", window_}},
            {"Alt+Tab", {"key", "alt+Tab"}},
            {"Ctrl+Alt+Tab", {"key", "ctrl+alt+Tab"}},
        };
        for (const auto& [what, command] : ways) {
            SCOPED_TRACE(std::string(what) + " over " + over);
            session_->xdotool(command);
            EXPECT_TRUE(Eventually([&] { return bool(covered()); }, 3000ms)) << covered().message();
            EXPECT_TRUE(stillShown());
            ASSERT_TRUE(saver_->running()) << "ended";
        }
    }

    std::unique_ptr<HostDisplay> other_;
    XWindowId typing_ = 0;
};

TEST_P(LockedScreenOnX, NoShortcutOrMinimizeUncoversTheDesktopOrGivesAKeyAway) {
    // The Alt of the first shortcut is a key: it opens the prompt.
    tryEveryWayPast("the saver", [] { return true; });
    ASSERT_TRUE(Eventually([&] { return promptShown(); }, 5000ms)) << "no prompt after Alt";
    tryEveryWayPast("the prompt", [&] { return promptShown(); });

    // Tab may have moved the prompt's focus off the password box: a fresh prompt.
    session_->xdotool({"key", "Escape"});
    ASSERT_TRUE(Eventually([&] { return !promptShown(); }, 5000ms)) << "the prompt stayed";
    session_->xdotool({"key", "a"});
    ASSERT_TRUE(Eventually([&] { return promptShown(); }, 5000ms)) << "no prompt after a key";
    typePassword("wrong");
    ASSERT_TRUE(Eventually([&] { return noticeShown(); }, 5000ms)) << "no notice";
    tryEveryWayPast("the notice", [&] { return noticeShown(); });

    session_->xdotool({"key", "Return"});
    ASSERT_TRUE(Eventually([&] { return !promptShown(); }, 5000ms)) << "the prompt stayed";
    session_->xdotool({"key", "a"});
    ASSERT_TRUE(Eventually([&] { return promptShown(); }, 5000ms)) << "no prompt after a key";
    typePassword(ThePassword);
    expectEndsWithZero("the right password");
    EXPECT_EQ(other_->keysReceived(typing_), 0) << "the typing window had keys of the saver's";
}

INSTANTIATE_TEST_SUITE_P(Desktops, ProtectedSaverOnX, EveryDesktop(), DesktopName);
INSTANTIATE_TEST_SUITE_P(Desktops, LockedScreenOnX, EveryDesktop(), DesktopName);

}  // namespace
}  // namespace glimra::testing
