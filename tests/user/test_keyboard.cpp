// Keys: where they go, as which messages, with which lParam, and what DefWindowProc
// and TranslateMessage make of them.
#include <ostream>

#include "user_fixture.h"

namespace glimra::testing {
namespace {

// Checks how queued key presses and releases become window messages: which window gets them,
// whether they are of the plain or the system kind, what lParam holds, and what default handling
// makes of Alt+F4 and the Escape combinations. The fixture only queues events; nothing is handed
// out until the loop is drained, after which the tests read the message log. Key state follows the
// messages handed out, so it matters whether a check comes before or after delivery.
constexpr DWORD AltBit = 1u << 29;
// The key was already down before this message. It marks a repeat on a press, and a release
// carries it too.
constexpr DWORD WasDownBit = 1u << 30;
constexpr DWORD ReleaseBit = 1u << 31;

class Keyboard : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        openQuietWindow();
    }

    // A character of 0 means that the key types nothing, so TranslateMessage adds no character
    // message for it.
    void press(WPARAM vk, unsigned char character = 0) { queue(KeyDown(vk, character)); }
    void release(WPARAM vk) { queue(KeyUp(vk)); }
    void deliver() { drain(); }

    // Character messages are included, because WM_CHAR and WM_SYSCHAR lie in the same range as the
    // key messages. The order of the log is kept.
    std::vector<LoggedMessage> keyMessages(HWND w) const {
        std::vector<LoggedMessage> out;
        for (const auto& m : log_.all())
            if (m.hwnd == w && m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST)
                out.push_back(m);
        return out;
    }
};

TEST_F(Keyboard, KeysGoToTheFocusWindowWithWindowsLParams) {
    HWND c = child(window_, 0, 0, 10, 10);
    SetFocus(c);
    press('A', 'a');
    press('A', 'a');  // held: a repeat
    release('A');
    deliver();
    auto keys = keyMessages(c);
    ASSERT_EQ(keys.size(), 5u);  // with the WM_CHARs that TranslateMessage made
    EXPECT_EQ(keys[0].message, WM_KEYDOWN);
    EXPECT_EQ(keys[0].wParam, 'A');
    EXPECT_EQ(static_cast<DWORD>(keys[0].lParam), 0x001E0001u);  // count 1, scan code of A
    EXPECT_EQ(keys[1].message, WM_CHAR);
    EXPECT_EQ(keys[1].wParam, 'a');
    EXPECT_EQ(keys[2].message, WM_KEYDOWN);
    EXPECT_EQ(static_cast<DWORD>(keys[2].lParam) & WasDownBit, WasDownBit);
    EXPECT_EQ(keys[3].message, WM_CHAR);
    EXPECT_EQ(keys.back().message, WM_KEYUP);
    // This is the 0x001E0001 of the first press with bits 30 and 31 added: the key was down and is
    // now let go.
    EXPECT_EQ(static_cast<DWORD>(keys.back().lParam), 0xC01E0001u);
    EXPECT_TRUE(keyMessages(window_).empty());
}

TEST_F(Keyboard, WithoutAFocusTheActiveWindowGetsSystemKeys) {
    // With no focus window, keys fall to the active window as system messages although Alt is up.
    // Bit 29 is then clear, which tells them from a real Alt combination.
    SetFocus(0);
    ASSERT_EQ(GetActiveWindow(), window_);
    press('Q', 'q');
    release('Q');
    deliver();
    auto keys = keyMessages(window_);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(static_cast<DWORD>(keys[0].lParam) & AltBit, 0u);
    EXPECT_EQ(keys[1].message, WM_SYSCHAR);
    EXPECT_EQ(keys[2].message, WM_SYSKEYUP);
}

// One row of the table: the keys in held go down first and stay down, then vk is pressed and
// released. The down field is the press message expected, and altBit the state of bit 29 expected
// on both messages.
struct SystemKeyCase {
    const char* name;
    std::vector<WPARAM> held;
    WPARAM vk;
    UINT down;
    bool altBit;
};

std::ostream& operator<<(std::ostream& out, const SystemKeyCase& c) { return out << c.name; }

class SystemKeys : public Keyboard, public ::testing::WithParamInterface<SystemKeyCase> {};

TEST_P(SystemKeys, KeyMessageKind) {
    const SystemKeyCase& c = GetParam();
    for (WPARAM h : c.held) press(h);
    press(c.vk);
    release(c.vk);
    deliver();
    auto keys = keyMessages(window_);
    // The held keys put their own messages first, so the pair under test is the last two. No
    // character comes between them, as these presses carry none.
    ASSERT_GE(keys.size(), 2u);
    const LoggedMessage& down = keys[keys.size() - 2];
    const LoggedMessage& up = keys.back();
    EXPECT_EQ(down.message, c.down);
    // Each release is numbered one above its press: WM_KEYDOWN is 0x0100 and WM_KEYUP 0x0101,
    // WM_SYSKEYDOWN is 0x0104 and WM_SYSKEYUP 0x0105.
    EXPECT_EQ(up.message, c.down + 1);
    EXPECT_EQ((static_cast<DWORD>(down.lParam) & AltBit) != 0, c.altBit);
    EXPECT_EQ((static_cast<DWORD>(up.lParam) & AltBit) != 0, c.altBit);
    EXPECT_EQ(static_cast<DWORD>(up.lParam) & ReleaseBit, ReleaseBit);
}

// F10 is a system key by itself, so its Alt bit stays clear. Ctrl together with Alt gives plain
// messages, again with the bit clear.
INSTANTIATE_TEST_SUITE_P(
    Keys, SystemKeys,
    ::testing::Values(SystemKeyCase{"Plain", {}, 'X', WM_KEYDOWN, false},
                      SystemKeyCase{"AltHeld", {VK_MENU}, 'X', WM_SYSKEYDOWN, true},
                      SystemKeyCase{"F10", {}, VK_F10, WM_SYSKEYDOWN, false},
                      SystemKeyCase{"ShiftHeld", {VK_SHIFT}, 'X', WM_KEYDOWN, false},
                      SystemKeyCase{"CtrlAlt", {VK_CONTROL, VK_MENU}, 'X', WM_KEYDOWN, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Keyboard, AltLetGoAloneIsASystemKeyAfterAnotherKeyAPlainOne) {
    press(VK_MENU);
    release(VK_MENU);
    press(VK_MENU);
    press('X');
    release('X');
    release(VK_MENU);
    deliver();
    std::vector<std::string> names;
    for (const auto& m : keyMessages(window_)) names.push_back(MessageName(m.message));
    EXPECT_EQ(names, (std::vector<std::string>{"WM_SYSKEYDOWN", "WM_SYSKEYUP", "WM_SYSKEYDOWN",
                                               "WM_SYSKEYDOWN", "WM_SYSKEYUP", "WM_KEYUP"}));
}

TEST_F(Keyboard, KeyStateFollowsTheKeysHandedOut) {
    press(VK_SHIFT);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);  // not yet handed out
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    // Taking the message out is what updates the state. The high bit means down, so the value
    // turns negative.
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 1, 1);  // toggled by the press
    release(VK_SHIFT);
    deliver();
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

TEST_F(Keyboard, AltF4BecomesCloseWhichDestroysTheWindow) {
    log_.label(window_, "w");
    press(VK_MENU);
    press(VK_F4);
    deliver();
    EXPECT_FALSE(IsWindow(window_));
    // Two WM_SYSKEYDOWN come first, one for Alt and one for F4. 0xF060 is SC_CLOSE, which default
    // handling turns into WM_CLOSE and then into destruction.
    EXPECT_EQ(log_.trace({WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
              (std::vector<std::string>{"w WM_SYSKEYDOWN", "w WM_SYSKEYDOWN",
                                        "w WM_SYSCOMMAND 0xF060", "w WM_CLOSE", "w WM_DESTROY"}));
}

TEST_F(Keyboard, SystemCommandsOfTheSystemKeys) {
    log_.answer(WM_SYSCOMMAND, 0);  // only watched
    press(VK_CONTROL);
    press(VK_ESCAPE);
    release(VK_ESCAPE);
    // Ctrl has to be up before Alt goes down, since the two together would make the next Escape a
    // plain key.
    release(VK_CONTROL);
    press(VK_MENU);
    press(VK_ESCAPE);
    release(VK_ESCAPE);
    press(VK_SHIFT);
    press(VK_ESCAPE);
    deliver();
    // In order: SC_TASKLIST from Ctrl+Escape, SC_NEXTWINDOW from Alt+Escape, and SC_PREVWINDOW
    // once Shift joins the Alt that is still held.
    EXPECT_EQ(log_.trace(window_, {WM_SYSCOMMAND}),
              (std::vector<std::string>{"WM_SYSCOMMAND 0xF130", "WM_SYSCOMMAND 0xF040",
                                        "WM_SYSCOMMAND 0xF050"}));
    EXPECT_TRUE(IsWindow(window_));
}

TEST_F(Keyboard, AltEscapeActivatesTheNextWindow) {
    HWND other = popup(200, 0, 50, 50, WS_POPUP | WS_VISIBLE);
    ASSERT_EQ(GetActiveWindow(), other);
    press(VK_MENU);
    press(VK_ESCAPE);
    deliver();
    EXPECT_EQ(GetActiveWindow(), window_);
    EXPECT_EQ(GetWindow(window_, GW_HWNDNEXT), other);  // the other went to the bottom
}

TEST_F(Keyboard, TranslateMessageMakesCharactersOnlyOfKeysThatTypedOne) {
    press(VK_MENU);
    press('P', 'p');
    press(VK_F1);
    deliver();
    auto chars = log_.of(window_, WM_SYSCHAR);
    // Alt and F1 were queued without a character, so only P counts, and the held Alt makes it
    // WM_SYSCHAR.
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, 'p');
    EXPECT_EQ(static_cast<DWORD>(chars[0].lParam) & AltBit, AltBit);
    EXPECT_TRUE(log_.of(window_, WM_CHAR).empty());
    MSG made{window_, WM_KEYDOWN, 'Z', 0x002C0001, 0, {0, 0}};
    EXPECT_FALSE(TranslateMessage(&made));  // no key typed it
}

}  // namespace
}  // namespace glimra::testing
