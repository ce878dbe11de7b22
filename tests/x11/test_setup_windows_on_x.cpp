// Setup on a real X server, bare and under openbox: each dialog is a window of the desktop
// of its own, worked with the real mouse and keyboard; what it stores is read back from
// control.ini.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "kernel/ini_document.h"
#include "resources/dialog_setup.h"
#include "resources/dialogs_password.h"
#include "test_xscreensaver_windows.h"
#include "text_file.h"
#include "xvfb_session.h"

namespace glimra::testing {
namespace {

// The setup dialog's frame: its template's size in pixels of this system (6 x 13 base
// units) inside a modal frame of 4 pixels and an 18-pixel caption with its line.
constexpr int FrameInset = 4;
constexpr int CaptionHeight = 18 + 1;
int UnitsAcross(int x) { return x * 3 / 2; }
int UnitsDown(int y) { return y * 13 / 8; }
const int SetupWidth = UnitsAcross(SetupTemplate.cx) + 2 * FrameInset;
const int SetupHeight = UnitsDown(SetupTemplate.cy) + 2 * FrameInset + CaptionHeight;

const DIALOGITEM& Control(int id, const DIALOGRESOURCE& dialog = SetupTemplate) {
    for (int i = 0; i < dialog.itemCount; ++i)
        if (dialog.items[i].id == id) return dialog.items[i];
    throw std::runtime_error("no control " + std::to_string(id) + " in the template");
}

// A value of control.ini, empty when it is not there.
std::string IniValue(const std::filesystem::path& ini, const std::string& section,
                     const std::string& key) {
    return IniDocument(ReadText(ini)).value(section, key).value_or("");
}

struct Colours {
    std::uint32_t activeCaption = 0;
    std::uint32_t inactiveCaption = 0;
};

// The caption colours of this system, as 0xRRGGBB.
Colours CaptionColours() {
    TestPlatform platform;
    auto rgb = [](COLORREF c) {
        return (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) |
               GetBValue(c);
    };
    return {rgb(GetSysColor(COLOR_ACTIVECAPTION)), rgb(GetSysColor(COLOR_INACTIVECAPTION))};
}

class SetupWindowsOnX : public ::testing::TestWithParam<Desktop> {
protected:
    void SetUp() override {
        if (!BuiltWithSdl()) GTEST_SKIP() << "built without the SDL backend";
        tools_ = XTools::find();
        if (!tools_)
            return MissingOnThisMachine("needs Xvfb, xdpyinfo, xdotool and ImageMagick's import");
        if (GetParam() == Desktop::WindowManager && !FindTool("openbox"))
            return MissingOnThisMachine("needs openbox for the window manager's part");
        session_ = std::make_unique<XvfbSession>(*tools_, 1024, 768);
        if (GetParam() == Desktop::WindowManager) {
            ASSERT_TRUE(session_->startWindowManager()) << "openbox did not come up";
        }
    }
    void TearDown() override {
        if (setup_ && setup_->running()) setup_->child().sendSignal(SIGKILL);
        setup_.reset();
        focusTarget_.reset();
        session_.reset();
    }

    // Setup with the pointer off its window; false when its window never came.
    bool start() {
        session_->xdotool({"mousemove", "--sync", "1000", "740"});
        setup_ =
            std::make_unique<GlimraOnX>(*session_, config_.path(), std::vector<std::string>{"/c"});
        window_ = setup_->waitForWindow("Glimra Setup");
        return !window_.empty();
    }
    std::pair<int, int> placeOf(const std::string& window) const {
        const std::vector<int> g = session_->geometry(window);
        return {g[0], g[1]};
    }

    void press(int x, int y) {
        session_->xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
        session_->xdotool({"mousedown", "1"});
    }
    void click(int x, int y) {
        press(x, y);
        std::this_thread::sleep_for(300ms);
        session_->xdotool({"mouseup", "1"});
    }
    // The middle of a control on the X screen, of setup or of another dialog's window.
    std::pair<int, int> middleOf(int id, const DIALOGRESOURCE& dialog = SetupTemplate,
                                 std::string window = {}) const {
        const DIALOGITEM& item = Control(id, dialog);
        const auto [x, y] = placeOf(window.empty() ? window_ : window);
        return {x + FrameInset + UnitsAcross(item.x) + UnitsAcross(item.cx) / 2,
                y + FrameInset + CaptionHeight + UnitsDown(item.y) + UnitsDown(item.cy) / 2};
    }
    void clickControl(int id) {
        const auto [x, y] = middleOf(id);
        click(x, y);
    }

    // The windows of the given title other than `known`, once there is one.
    std::string waitForAnother(const std::string& title,
                               const std::vector<std::string>& known = {}) {
        std::string found;
        Eventually(
            [&] {
                for (const std::string& id : session_->windowsNamed(title))
                    if (std::find(known.begin(), known.end(), id) == known.end()) found = id;
                return !found.empty() || !setup_->running();
            },
            10000ms);
        return found;
    }
    // Change Password, opened as a user does: protection on, then Set Password.
    std::string openChangePassword() {
        clickControl(IDC_PASSWORD_PROTECTED);
        clickControl(IDC_SET_PASSWORD);
        return waitForAnother("Change Password");
    }
    // A window that is gone has no geometry.
    bool goneWithin(const std::string& window, std::chrono::milliseconds time) {
        return Eventually([&] { return session_->geometry(window)[2] < 0; }, time);
    }
    // The window a window is held above, from WM_TRANSIENT_FOR, in decimal; empty: none.
    std::string transientFor(const std::string& window) const {
        const std::string text = session_->windowProperty(window, "WM_TRANSIENT_FOR");
        const auto at = text.find("0x");
        return at == std::string::npos ? std::string()
                                       : std::to_string(std::stoul(text.substr(at), nullptr, 16));
    }

    // The client windows bottom to top, as ids in decimal: the window manager's list, or on
    // bare X the root's children.
    std::vector<std::string> stacking() const {
        std::vector<std::string> ids;
        if (GetParam() == Desktop::WindowManager) {
            RunResult r = RunBinary(*FindTool("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"},
                                    session_->settings(10000ms));
            std::stringstream in(r.out);
            std::string word;
            while (in >> word)
                if (word.rfind("0x", 0) == 0)
                    ids.push_back(
                        std::to_string(std::stoul(word.substr(0, word.find(',')), nullptr, 16)));
            return ids;
        }
        RunResult r =
            RunBinary(*FindTool("xwininfo"), {"-root", "-children"}, session_->settings(10000ms));
        std::stringstream lines(r.out);
        std::string line;
        while (std::getline(lines, line)) {
            // A child's line starts with its id; the root's and the parent's lines name them.
            const auto at = line.find_first_not_of(' ');
            if (at == std::string::npos || line.compare(at, 2, "0x") != 0) continue;
            ids.insert(ids.begin(), std::to_string(std::stoul(line.substr(at), nullptr, 16)));
        }
        return ids;
    }
    ::testing::AssertionResult above(const std::string& upper, const std::string& lower) const {
        const std::vector<std::string> order = stacking();
        const auto u = std::find(order.begin(), order.end(), upper);
        const auto l = std::find(order.begin(), order.end(), lower);
        if (u == order.end() || l == order.end() || u < l)
            return ::testing::AssertionFailure() << upper << " is not above " << lower;
        return ::testing::AssertionSuccess();
    }

    // The colour of a window's caption band (setup's by default), beside its system-menu box.
    std::uint32_t captionColour(std::string window = {}) {
        const auto [x, y] = placeOf(window.empty() ? window_ : window);
        Screenshot shot = session_->screenshot(files_.path() / "caption.png");
        return shot.at(x + FrameInset + 18 + 4, y + FrameInset + 4);
    }

    // The window with the keyboard: the window manager's active window, or on bare X the
    // input focus; in decimal.
    std::string frontWindow() const {
        if (GetParam() == Desktop::WindowManager) {
            const std::string active =
                RunBinary(*FindTool("xprop"), {"-root", "_NET_ACTIVE_WINDOW"},
                          session_->settings(10000ms))
                    .out;
            const auto at = active.find("0x");
            return at == std::string::npos
                       ? active
                       : std::to_string(std::stoul(active.substr(at), nullptr, 16));
        }
        RunResult r = session_->xdotool({"getwindowfocus"});
        return r.out.substr(0, r.out.find('\n'));
    }
    // Another client's window over `window`, with the keyboard.
    void coverWith(const std::string& other, const std::string& window) {
        if (GetParam() == Desktop::WindowManager) {
            session_->xdotool({"windowactivate", "--sync", other});
        } else {
            session_->xdotool({"windowraise", other});
            session_->xdotool({"windowfocus", "--sync", other});
        }
        ASSERT_TRUE(
            Eventually([&] { return above(other, window) && frontWindow() == other; }, 3000ms))
            << "the other window is not in front: the keyboard is on " << frontWindow();
    }
    // A second setup of the same config folder, which does not open.
    void expectSecondSetupRefused() {
        RunResult second =
            RunGlimra({"--config-dir=" + config_.path().string(), "/c"}, session_->settings());
        EXPECT_EQ(second.exitCode, 7) << second.err;
        EXPECT_NE(second.err.find("setup does not open"), std::string::npos) << second.err;
        EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
    }

    void expectEnds(int exitCode, const char* after) {
        if (!EndsWithin(setup_->child(), 5000ms)) {
            ADD_FAILURE() << "still running after " << after;
            setup_->child().sendSignal(SIGKILL);
        }
        RunResult result = setup_->finish();
        EXPECT_EQ(result.exitCode, exitCode) << result.err;
    }

    std::optional<XTools> tools_;
    std::unique_ptr<XvfbSession> session_;
    std::unique_ptr<GlimraOnX> setup_;
    std::unique_ptr<HostDisplay> focusTarget_;
    std::string window_;
    TempDir config_;
    TempDir files_;
};

TEST_P(SetupWindowsOnX, TheSetupDialogIsAWindowOfItsOwnThatItsCaptionMoves) {
    ASSERT_TRUE(start()) << setup_->finish().err;
    const std::vector<int> geometry = session_->geometry(window_);
    EXPECT_EQ(geometry[2], SetupWidth);
    EXPECT_EQ(geometry[3], SetupHeight);
    EXPECT_TRUE(session_->windowsNamed("KT Glimra").empty()) << "the emulated desktop shows";
    if (GetParam() == Desktop::WindowManager) {
        EXPECT_NE(session_->windowProperty(window_, "_NET_FRAME_EXTENTS").find("= 0, 0, 0, 0"),
                  std::string::npos)
            << "the window manager framed it: "
            << session_->windowProperty(window_, "_NET_FRAME_EXTENTS");
    }

    // A drag on the caption, in steps as a hand makes it.
    const auto [x, y] = placeOf(window_);
    const int grabX = x + SetupWidth / 2;
    const int grabY = y + FrameInset + 9;
    press(grabX, grabY);
    for (int step = 1; step <= 3; ++step)
        session_->xdotool({"mousemove", "--sync", std::to_string(grabX + 50 * step),
                           std::to_string(grabY + 80 * step / 3)});
    session_->xdotool({"mouseup", "1"});
    EXPECT_TRUE(Eventually(
        [&] {
            return placeOf(window_) == std::pair{x + 150, y + 80};
        },
        3000ms))
        << "at " << placeOf(window_).first << "," << placeOf(window_).second
        << " after a drag from " << x << "," << y;

    // The module knows where the window went: its keyboard move starts there.
    session_->xdotool({"key", "alt+space"});
    session_->xdotool({"key", "m"});
    for (int i = 0; i < 3; ++i) session_->xdotool({"key", "Right"});
    session_->xdotool({"key", "Return"});
    EXPECT_TRUE(Eventually(
        [&] {
            return placeOf(window_) == std::pair{x + 150 + 24, y + 80};
        },
        3000ms))
        << "at " << placeOf(window_).first << "," << placeOf(window_).second
        << " after three steps right";

    session_->xdotool({"key", "ctrl+Escape"});
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(setup_->running()) << "Ctrl+Esc closed setup";
    session_->xdotool({"key", "Escape"});
    expectEnds(1, "Escape");
}

// Setup opens in the middle of the monitor; the dialogs it opens, and their message boxes,
// open over it.
TEST_P(SetupWindowsOnX, SetupOpensInTheMiddleAndItsDialogsOverIt) {
    ASSERT_TRUE(start()) << setup_->finish().err;
    const auto [x, y] = placeOf(window_);
    EXPECT_LE(std::abs(x + SetupWidth / 2 - session_->width() / 2), 1) << "at " << x << "," << y;
    EXPECT_LE(std::abs(y + SetupHeight / 2 - session_->height() / 2), 1) << "at " << x << "," << y;
    auto inside = [&](const std::string& window) {
        const std::vector<int> g = session_->geometry(window);
        return g[0] >= x && g[1] >= y && g[0] + g[2] <= x + SetupWidth &&
               g[1] + g[3] <= y + SetupHeight;
    };
    const std::string change = openChangePassword();
    ASSERT_FALSE(change.empty()) << "no change-password window";
    EXPECT_TRUE(inside(change)) << "the change-password dialog is not over setup";
    session_->xdotool({"type", "abc"});
    session_->xdotool({"key", "Tab"});
    session_->xdotool({"type", "abd"});
    session_->xdotool({"key", "Return"});
    const std::string box = waitForAnother("Change Password", {change});
    ASSERT_FALSE(box.empty()) << "no message box";
    EXPECT_TRUE(inside(box)) << "the message box is not over setup";
    session_->xdotool({"key", "Return"});
    EXPECT_TRUE(goneWithin(box, 3000ms)) << "the message box stayed";
    session_->xdotool({"key", "Escape"});
    EXPECT_TRUE(goneWithin(change, 3000ms)) << "the change-password dialog stayed";
    session_->xdotool({"key", "Escape"});
    expectEnds(1, "Escape");
}

// The system menu's Move chosen with the mouse is the keyboard move, as after Alt+Space, M:
// the window stays where it is until a key moves it.
TEST_P(SetupWindowsOnX, MoveChosenFromTheSystemMenuWithTheMouseStartsWhereTheWindowIs) {
    ASSERT_TRUE(start()) << setup_->finish().err;
    const auto [x, y] = placeOf(window_);
    // The system-menu box; the menu is one more window of setup's on the screen.
    auto shownWindows = [&] {
        RunResult r = session_->xdotool(
            {"search", "--onlyvisible", "--pid", std::to_string(setup_->child().pid()), ""});
        return std::count(r.out.begin(), r.out.end(), '\n');
    };
    const auto before = shownWindows();
    click(x + FrameInset + 9, y + FrameInset + 9);
    ASSERT_TRUE(Eventually([&] { return shownWindows() > before; }, 3000ms)) << "no menu";
    // The menu opens below the caption, inside the frame: Move is its second row.
    click(x + FrameInset + 40, y + FrameInset + 18 + 1 + 18 + 9);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(placeOf(window_), (std::pair{x, y})) << "it moved before any key";
    session_->xdotool({"key", "Right"});
    session_->xdotool({"key", "Return"});
    EXPECT_TRUE(Eventually(
        [&] {
            return placeOf(window_) == std::pair{x + 8, y};
        },
        3000ms))
        << "at " << placeOf(window_).first << "," << placeOf(window_).second
        << " after a step right from " << x << "," << y;
    session_->xdotool({"key", "Escape"});
    expectEnds(1, "Escape");
}

TEST_P(SetupWindowsOnX, TheDesktopTakingTheFocusDeactivatesItAndAClickActivatesIt) {
    const Colours colours = CaptionColours();
    ASSERT_TRUE(start()) << setup_->finish().err;
    ASSERT_TRUE(Eventually([&] { return captionColour() == colours.activeCaption; }, 3000ms))
        << "not shown active";

    focusTarget_ = std::make_unique<HostDisplay>(session_->display());
    const XWindowId other = focusTarget_->makeWindow(700, 500, 100, 80, 0x00FF00);
    session_->xdotool({"windowfocus", "--sync", std::to_string(other)});
    EXPECT_TRUE(Eventually([&] { return captionColour() == colours.inactiveCaption; }, 3000ms))
        << "still shown active with the focus elsewhere";

    // A click on a label of the dialog, which does nothing else.
    const DIALOGITEM& label = SetupTemplate.items[SetupTemplate.itemCount - 5];
    const auto [x, y] = placeOf(window_);
    click(x + FrameInset + UnitsAcross(label.x) + 4,
          y + FrameInset + CaptionHeight + UnitsDown(label.y) + 4);
    EXPECT_TRUE(Eventually([&] { return captionColour() == colours.activeCaption; }, 3000ms))
        << "not active again after a click on it";
    session_->xdotool({"key", "Escape"});
    expectEnds(1, "Escape");
}

TEST_P(SetupWindowsOnX, ThePasswordDialogsOpenAboveSetupWhichWaitsForThem) {
    ASSERT_TRUE(start()) << setup_->finish().err;
    const std::string change = openChangePassword();
    ASSERT_FALSE(change.empty()) << "no change-password window";
    EXPECT_TRUE(above(change, window_));
    EXPECT_EQ(transientFor(change), window_) << "not held above setup";

    // Setup waits: a click on its Cancel does nothing while the dialog is open.
    clickControl(IDCANCEL);
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(setup_->running()) << "setup's Cancel took a click";
    ASSERT_FALSE(goneWithin(change, 200ms)) << "the change-password window went";

    // New and retyped passwords that differ: a message box above the dialog.
    session_->xdotool({"type", "abc"});
    session_->xdotool({"key", "Tab"});
    session_->xdotool({"type", "abd"});
    session_->xdotool({"key", "Return"});
    const std::string box = waitForAnother("Change Password", {change});
    ASSERT_FALSE(box.empty()) << "no message box";
    EXPECT_TRUE(above(box, change));
    session_->xdotool({"key", "Return"});
    EXPECT_TRUE(goneWithin(box, 3000ms)) << "the message box stayed";

    // Help opens a window of its own above the dialog, and Escape closes it.
    session_->xdotool({"key", "alt+h"});
    const std::string help = waitForAnother("Help");
    ASSERT_FALSE(help.empty()) << "no help window";
    EXPECT_TRUE(above(help, change));
    session_->xdotool({"key", "Escape"});
    EXPECT_TRUE(goneWithin(help, 3000ms)) << "the help window stayed";

    // The keyboard is the dialog's again; a click puts it in New Password.
    const auto [newX, newY] = middleOf(IDC_NEW_PASSWORD, ChangePasswordTemplate, change);
    click(newX, newY);
    session_->xdotool({"type", "secret"});
    session_->xdotool({"key", "Tab"});
    session_->xdotool({"type", "secret"});
    session_->xdotool({"key", "Return"});
    EXPECT_TRUE(goneWithin(change, 3000ms)) << "the change-password dialog stayed";
    const std::filesystem::path ini = config_.path() / "control.ini";
    EXPECT_TRUE(
        Eventually([&] { return !IniValue(ini, "ScreenSaver", "Password").empty(); }, 3000ms))
        << "no password stored";

    clickControl(IDOK);
    expectEnds(1, "OK");
    EXPECT_EQ(IniValue(ini, "Screen Saver.Glimra", "PWProtected"), "1");
}

// A click anywhere on setup while Change Password is open leaves the dialog active, for the
// desktop (the input focus, and a window manager's active window) and for the module (the
// captions), and a key typed at once after the click reaches the dialog's edit box.
TEST_P(SetupWindowsOnX, AClickOnSetupLeavesTheModalDialogActive) {
    const Colours colours = CaptionColours();
    ASSERT_TRUE(start()) << setup_->finish().err;
    const std::string change = openChangePassword();
    ASSERT_FALSE(change.empty()) << "no change-password window";
    auto focus = [&] {
        RunResult r = session_->xdotool({"getwindowfocus"});
        return r.out.substr(0, r.out.find('\n'));
    };
    // Where the keyboard is, as each side sees it: the X focus, the window manager's
    // active window, and the captions the module drew.
    auto caption = [&](const std::string& window) {
        const std::uint32_t colour = captionColour(window);
        return colour == colours.activeCaption     ? "active"
               : colour == colours.inactiveCaption ? "inactive"
                                                   : "neither";
    };
    auto keyboardOn = [&] {
        std::string where = "focus " + focus();
        if (GetParam() == Desktop::WindowManager) where += ", active " + frontWindow();
        return where + ", dialog's caption " + caption(change) + ", setup's caption " +
               caption(window_);
    };
    const std::string onTheDialog =
        "focus " + change + (GetParam() == Desktop::WindowManager ? ", active " + change : "") +
        ", dialog's caption active, setup's caption inactive";
    ASSERT_TRUE(Eventually([&] { return keyboardOn() == onTheDialog; }, 3000ms)) << keyboardOn();

    const auto [x, y] = placeOf(window_);
    const auto [cancelX, cancelY] = middleOf(IDCANCEL);
    const auto [boxX, boxY] = middleOf(IDC_SPEED_BOX);
    const auto [noteX, noteY] = middleOf(IDC_VIDEO_NOTE);
    // Away from the dialog; a quick click is one xdotool run, a held one lasts 0.3 s.
    const struct {
        const char* where;
        int x, y;
        bool quick;
    } clicks[] = {
        {"the caption", x + SetupWidth - 40, y + FrameInset + 9, false},
        {"the caption, quickly", x + SetupWidth - 60, y + FrameInset + 9, true},
        {"the frame's left edge", x + 1, y + SetupHeight / 2, true},
        {"the bottom-left corner", x + FrameInset + 3, y + SetupHeight - FrameInset - 3, false},
        {"the Cancel button", cancelX, cancelY, false},
        {"a disabled edit box", boxX, boxY, true},
        {"the read-only note", noteX, noteY, false},
    };
    // One letter typed right after each click; they all reach New Password or the retyped
    // password differs.
    std::string typed;
    for (const auto& c : clicks) {
        const std::string letter(1, static_cast<char>('a' + typed.size()));
        typed += letter;
        session_->xdotool({"mousemove", "--sync", std::to_string(c.x), std::to_string(c.y)});
        if (c.quick) {
            session_->xdotool({"click", "1", "type", letter});
        } else {
            session_->xdotool({"mousedown", "1"});
            std::this_thread::sleep_for(300ms);
            session_->xdotool({"mouseup", "1", "type", letter});
        }
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(Eventually([&] { return keyboardOn() == onTheDialog; }, 3000ms))
            << "after a click on " << c.where << " at " << c.x << "," << c.y << ": " << keyboardOn()
            << "; the dialog is " << change;
    }
    session_->xdotool({"key", "Tab"});
    session_->xdotool({"type", typed});
    session_->xdotool({"key", "Return"});
    EXPECT_TRUE(goneWithin(change, 3000ms))
        << "a letter typed after a click did not reach New Password";
    const std::filesystem::path ini = config_.path() / "control.ini";
    EXPECT_TRUE(
        Eventually([&] { return !IniValue(ini, "ScreenSaver", "Password").empty(); }, 3000ms))
        << "no password stored";
    session_->xdotool({"key", "Escape"});
    expectEnds(1, "Escape");
}

// A window that closes hands the keyboard straight to the one the module activates next: the
// focus never falls back to the root in between (nor waits there for the window manager),
// where a key typed at once would reach no window of setup's.
TEST_P(SetupWindowsOnX, AClosingWindowHandsTheKeyboardStraightToTheNextOne) {
    ASSERT_TRUE(start()) << setup_->finish().err;
    const std::string change = openChangePassword();
    ASSERT_FALSE(change.empty()) << "no change-password window";
    ASSERT_TRUE(Eventually([&] { return frontWindow() == change; }, 3000ms)) << frontWindow();
    session_->xdotool({"type", "abc"});
    session_->xdotool({"key", "Tab"});
    session_->xdotool({"type", "abd"});
    session_->xdotool({"key", "Return"});
    const std::string box = waitForAnother("Change Password", {change});
    ASSERT_FALSE(box.empty()) << "no message box";
    ASSERT_TRUE(Eventually([&] { return frontWindow() == box; }, 3000ms)) << frontWindow();

    focusTarget_ = std::make_unique<HostDisplay>(session_->display());
    focusTarget_->watchFocusFallingToTheRoot();
    const struct {
        const char* closing;
        std::string window, next;
        const char* key;
    } closings[] = {
        {"the message box", box, change, "Return"},
        {"the change-password dialog", change, window_, "Escape"},
    };
    for (const auto& c : closings) {
        session_->xdotool({"key", c.key});
        ASSERT_TRUE(goneWithin(c.window, 3000ms)) << c.closing << " stayed";
        EXPECT_TRUE(Eventually([&] { return frontWindow() == c.next; }, 3000ms))
            << "after " << c.closing << " the focus is on " << frontWindow() << ", not on "
            << c.next;
        EXPECT_EQ(focusTarget_->focusFallsToTheRoot(), 0)
            << "the focus fell back to the root as " << c.closing << " went";
    }
    session_->xdotool({"key", "Escape"});
    expectEnds(1, "Escape");
}

// A second setup of the same config folder does not open, and brings the open one to the
// front first, with the keyboard: setup itself, or the dialog open over it.
TEST_P(SetupWindowsOnX, ASecondSetupBringsTheOpenOneToTheFront) {
    ASSERT_TRUE(start()) << setup_->finish().err;
    const auto [x, y] = placeOf(window_);
    focusTarget_ = std::make_unique<HostDisplay>(session_->display());
    const std::string other = std::to_string(
        focusTarget_->makeWindow(x + 20, y + 20, SetupWidth - 40, SetupHeight - 40, 0x00FF00));
    coverWith(other, window_);
    expectSecondSetupRefused();
    EXPECT_TRUE(Eventually([&] { return above(window_, other); }, 3000ms))
        << "setup stayed behind the other window";
    EXPECT_TRUE(Eventually([&] { return frontWindow() == window_; }, 3000ms))
        << "the keyboard is on " << frontWindow() << ", not on setup " << window_;

    const std::string change = openChangePassword();
    ASSERT_FALSE(change.empty()) << "no change-password window";
    coverWith(other, change);
    expectSecondSetupRefused();
    EXPECT_TRUE(Eventually([&] { return above(change, other) && above(window_, other); }, 3000ms))
        << "setup and its dialog stayed behind the other window";
    EXPECT_TRUE(Eventually([&] { return frontWindow() == change; }, 3000ms))
        << "the keyboard is on " << frontWindow() << ", not on the dialog " << change;
    // The keyboard is the dialog's indeed.
    session_->xdotool({"key", "Escape"});
    EXPECT_TRUE(goneWithin(change, 3000ms)) << "the dialog did not take the Escape";
    session_->xdotool({"key", "Escape"});
    expectEnds(1, "Escape");
}

INSTANTIATE_TEST_SUITE_P(Desktops, SetupWindowsOnX, EveryDesktop(), DesktopName);

}  // namespace
}  // namespace glimra::testing
