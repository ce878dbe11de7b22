// What GetMessage and PeekMessage hand out, in which order, and the quit message.
#include "user_fixture.h"

namespace glimra::testing {
namespace {

// Checks the order in which waiting messages are handed out, how window and range filters choose
// among them, and how the quit message behaves. The tests drain what opening the window left
// behind, then post messages or schedule input and read the queue back one message at a time. Time
// is virtual: GetMessage may move it to the next thing due, while PeekMessage takes only what is
// due already.
class MessageQueue : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        log_.answer(WM_ERASEBKGND, 1);
        // Away from the resting cursor, so that no move of its own waits in the queue.
        window_ = popup(0, 0, 100, 100);
        ASSERT_NE(window_, 0);
    }

    // Dispatches each message as a real loop does; a WM_PAINT that nobody handled would leave the
    // window invalid and be handed out again. A quit ends the list early.
    std::vector<std::string> handOut(int count) {
        std::vector<std::string> out;
        MSG msg;
        for (int i = 0; i < count && GetMessage(&msg, 0, 0, 0); ++i) {
            out.push_back(MessageName(msg.message));
            DispatchMessage(&msg);
        }
        return out;
    }
};

TEST_F(MessageQueue, PostedThenInputThenPaintThenTimer) {
    drain();
    ASSERT_NE(SetTimer(window_, 1, 5, nullptr), 0u);
    SetFocus(window_);
    // Both keys and the timer fall due at 5. Taking A below leaves B waiting, so that input is
    // still there for the comparison of all four kinds.
    platform_.scheduleAt(5, {KeyDown('A'), KeyDown('B')});
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));  // the wait to 5 brings both keys, the timer is due
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_EQ(msg.wParam, 'A');
    // Now all four kinds wait at once; the virtual clock stands still meanwhile.
    InvalidateRect(window_, nullptr, FALSE);
    // Posted after B arrived and after the paint was asked for, yet it comes out first as 0x0400:
    // the kind decides, not the age.
    PostMessage(window_, WM_USER, 0, 0);
    EXPECT_EQ(handOut(4),
              (std::vector<std::string>{"0x0400", "WM_KEYDOWN", "WM_PAINT", "WM_TIMER"}));
    EXPECT_EQ(platform_.now(), 5u);
}

TEST_F(MessageQueue, QuitComesAfterThePostedMessagesAndEndsGetMessage) {
    drain();
    PostMessage(window_, WM_USER, 0, 0);
    PostQuitMessage(7);
    // Posted after the quit and still handed out before it, because WM_QUIT waits until no posted
    // message is left.
    PostMessage(window_, WM_USER + 1, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 1);
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7);
    EXPECT_EQ(msg.hwnd, 0);
}

// A nested loop that sees WM_QUIT leaves it and posts it again for the loop outside.
TEST_F(MessageQueue, QuitSeenByANestedLoopCanBePostedAgain) {
    drain();
    log_.on(WM_USER, [](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
        MSG inner;
        while (GetMessage(&inner, 0, 0, 0)) DispatchMessage(&inner);
        // The inner GetMessage has used up the quit. Without posting it again, the loop outside
        // would never learn that it should end.
        PostQuitMessage(static_cast<int>(inner.wParam));
        return 0;
    });
    PostMessage(window_, WM_USER, 0, 0);
    PostQuitMessage(3);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    DispatchMessage(&msg);
    MSG peeked;
    // Looking without removing leaves the quit in place, so the GetMessage below can still return
    // false for it.
    ASSERT_TRUE(PeekMessage(&peeked, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(peeked.message, WM_QUIT);
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.wParam, 3);
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, PeekWithoutRemovingLeavesTheMessage) {
    drain();
    PostMessage(window_, WM_USER, 5, 6);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_EQ(msg.wParam, 5);
    EXPECT_EQ(msg.lParam, 6);
    // One message was posted and the second peek took it. A copy left by the first peek would turn
    // up here.
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, FiltersPickByWindowAndByRange) {
    HWND other = popup(200, 0, 50, 50);
    HWND inner = child(window_, 0, 0, 10, 10);
    drain();
    PostMessage(other, WM_USER, 0, 0);
    PostMessage(inner, WM_USER + 1, 0, 0);
    PostMessage(window_, WM_USER + 2, 0, 0);
    MSG msg;
    // The message for the other window is older but does not pass the filter, so the first match
    // is the one for the child. A range of 0 to 0 lets every message number through.
    ASSERT_TRUE(PeekMessage(&msg, window_, 0, 0, PM_REMOVE));  // its child's counts
    EXPECT_EQ(msg.message, WM_USER + 1);
    // The lower bound belongs to the range, so WM_USER + 2 itself matches.
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 2, WM_USER + 5, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2);
    EXPECT_FALSE(PeekMessage(&msg, window_, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, other);
}

TEST_F(MessageQueue, SendCallsTheProcedureAtOncePostToADeadWindowFails) {
    drain();
    log_.answer(WM_USER, 1234);
    log_.clear();
    // No loop runs between the call and the check of the log, so the procedure must have been
    // called directly, and its answer is the result.
    EXPECT_EQ(SendMessage(window_, WM_USER, 1, 2), 1234);
    EXPECT_EQ(log_.trace(window_), (std::vector<std::string>{"0x0400"}));
    HWND gone = popup(0, 0, 10, 10, WS_POPUP);
    DestroyWindow(gone);
    EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(gone, WM_USER, 0, 0), 0);
    // Window 0 is accepted where a destroyed window is not. Such a message can be taken out, but
    // DispatchMessage finds no procedure for it and returns 0.
    EXPECT_TRUE(PostMessage(0, WM_USER, 0, 0));  // a message for no window
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, 0);
    EXPECT_EQ(DispatchMessage(&msg), 0);
}

TEST_F(MessageQueue, MessagesCarryTheirTimeAndCursor) {
    drain();
    PostMessage(window_, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.time, platform_.now());
    EXPECT_EQ(GetMessageTime(), platform_.now());
    EXPECT_EQ(msg.pt, Point(320, 240));
}

TEST_F(MessageQueue, PeekTakesInputDueNowButNeverMovesTheClock) {
    drain();
    SetFocus(window_);
    platform_.scheduleAt(0, KeyDown('N'));
    // Not due until 10. The second peek returns false and leaves the clock at 0, where GetMessage
    // would wait for this key.
    platform_.scheduleAt(10, KeyDown('N'));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(platform_.now(), 0u);
}

TEST_F(MessageQueue, RegisteredMessagesShareAValuePerName) {
    UINT first = RegisterWindowMessage("Screen Saver.Glimra");
    EXPECT_EQ(first, 0xC000);
    EXPECT_EQ(RegisterWindowMessage("SCREEN SAVER.GLIMRA"), first);
    EXPECT_EQ(RegisterWindowMessage("Other"), 0xC001);
    // The Windows character set folds accented letters too.
    EXPECT_EQ(RegisterWindowMessage("\xE9t\xE9"), 0xC002);
    EXPECT_EQ(RegisterWindowMessage("\xC9T\xC9"), 0xC002);
    EXPECT_EQ(RegisterWindowMessage(""), 0);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0);
    // One failure is used up by one call. The call after it finds the old value, so the failure
    // does not lose the name.
    platform_.failures().failNext(Service::RegisterWindowMessage);
    EXPECT_EQ(RegisterWindowMessage("Screen Saver.Glimra"), 0);
    EXPECT_EQ(RegisterWindowMessage("Screen Saver.Glimra"), first);
}

}  // namespace
}  // namespace glimra::testing
