// The F1 message-filter hook, called through the platform's hook chain as a dialog loop calls
// it. A recording hook sits below it, so that what the hook passes on can be seen.
#include <gtest/gtest.h>

#include <vector>

#include "case_name.h"
#include "message_pump.h"
#include "plain_class.h"
#include "shell/shell.h"
#include "test_platform.h"

namespace {

using glimra::testing::DiscardMessages;
using glimra::testing::PlainClass;
using glimra::testing::TestPlatform;

// One call as RecordingHook received it. The fields are copied out because the MSG belongs to the
// caller and may be gone when the test looks.
struct Seen {
    int code;
    UINT message;
    WPARAM wParam;
};

// Global because a hook procedure is a plain function with no way to receive a test object. SetUp
// empties it for each test.
std::vector<Seen> seenBelow;
// What the recorder returns. Setting it to 1 lets a test tell an answer from further down the
// chain from the help hook's own zero.
LRESULT answerBelow = 0;

// Ends the chain: it returns its answer without calling another hook. A null lParam is recorded as
// message 0 instead of being read.
LRESULT RecordingHook(int code, WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    seenBelow.push_back(
        {code, msg != nullptr ? msg->message : UINT{0}, msg != nullptr ? msg->wParam : WPARAM{0}});
    return answerBelow;
}

class HelpHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        seenBelow.clear();
        answerBelow = 0;
        // A dialog-like window with a group of controls, one control inside the group.
        dialog_ = Create(WS_POPUP | WS_VISIBLE | WS_CAPTION, 0);
        group_ = Create(WS_CHILD | WS_VISIBLE, dialog_);
        edit_ = Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, group_);

        HelpMessage = RegisterWindowMessage("Screen Saver.Glimra");
        ASSERT_NE(HelpMessage, 0);
        // The newest hook is called first, so the recorder has to go in before the help hook to
        // lie below it. In the opposite order it would see F1 before the help hook could take it.
        SetWindowsHook(WH_MSGFILTER, RecordingHook);
        // The global PreviousHook gives the help hook the procedure to pass messages on to, and
        // the check below confirms that this is the recorder.
        PreviousHook = SetWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);
        ASSERT_EQ(PreviousHook, &RecordingHook);
    }
    // Removes the hooks in the reverse order of installation, while the platform is still alive,
    // as tp_ is destroyed after TearDown.
    void TearDown() override {
        UnhookWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);
        UnhookWindowsHook(WH_MSGFILTER, RecordingHook);
    }

    HWND Create(DWORD style, HWND parent) {
        HWND window = CreateWindow(PlainClass(tp_.instance()), "", style, 10, 10, 100, 100, parent,
                                   0, tp_.instance(), nullptr);
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns a handle.
        EXPECT_NE(window, 0);
        return window;
    }
    static MSG Message(HWND window, UINT message, WPARAM wParam) {
        MSG msg{};
        msg.hwnd = window;
        msg.message = message;
        msg.wParam = wParam;
        return msg;
    }
    // Takes the messages out as it counts them, so a later check on the same window starts from
    // zero.
    static int HelpPostedTo(HWND window) { return DiscardMessages(window, HelpMessage); }

    TestPlatform tp_;
    HWND dialog_ = 0;
    HWND group_ = 0;
    HWND edit_ = 0;
};

TEST_F(HelpHookTest, F1InAControlIsHelpForItsDialogAndIsConsumed) {
    MSG msg = Message(edit_, WM_KEYDOWN, VK_F1);
    // A true answer tells the dialog loop that the message is dealt with. The help request climbs
    // from edit_ through group_ to dialog_, and just the last may receive it.
    EXPECT_TRUE(CallMsgFilter(&msg, MSGF_DIALOGBOX));
    EXPECT_EQ(HelpPostedTo(edit_), 0);
    EXPECT_EQ(HelpPostedTo(group_), 0);
    EXPECT_EQ(HelpPostedTo(dialog_), 1);
    EXPECT_TRUE(seenBelow.empty());
}

TEST_F(HelpHookTest, TheSearchStopsAtTheFirstWindowThatIsNoChild) {
    // A popup owned by the dialog (a message box over it): help goes to the popup itself.
    HWND popup = Create(WS_POPUP | WS_VISIBLE, dialog_);
    // GetParent of an owned popup answers its owner, so a climb that went on until no parent was
    // left would reach dialog_. The child style has to decide where it stops.
    HWND button = Create(WS_CHILD | WS_VISIBLE, popup);
    MSG fromButton = Message(button, WM_KEYDOWN, VK_F1);
    EXPECT_TRUE(CallMsgFilter(&fromButton, MSGF_DIALOGBOX));
    EXPECT_EQ(HelpPostedTo(popup), 1);
    EXPECT_EQ(HelpPostedTo(dialog_), 0);

    MSG fromDialog = Message(dialog_, WM_KEYDOWN, VK_F1);
    EXPECT_TRUE(CallMsgFilter(&fromDialog, MSGF_DIALOGBOX));
    EXPECT_EQ(HelpPostedTo(dialog_), 1);
}

struct PassCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LRESULT answerBelow;
};

class PassedOn : public HelpHookTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassedOn, OtherDialogMessagesGoDownTheChainWithItsAnswer) {
    // The cases use both 0 and 1, so a hook that returned a fixed value instead of the chain's
    // answer would fail some of them.
    answerBelow = GetParam().answerBelow;
    MSG msg = Message(edit_, GetParam().message, GetParam().wParam);
    EXPECT_EQ(CallMsgFilter(&msg, MSGF_DIALOGBOX) != 0, GetParam().answerBelow != 0);
    ASSERT_EQ(seenBelow.size(), 1u);
    EXPECT_EQ(seenBelow[0].code, MSGF_DIALOGBOX);
    EXPECT_EQ(seenBelow[0].message, GetParam().message);
    EXPECT_EQ(seenBelow[0].wParam, GetParam().wParam);
    EXPECT_EQ(HelpPostedTo(dialog_), 0);
}

// Help needs both WM_KEYDOWN and VK_F1. F1Released and F1WithAlt have the right key with another
// message, and OtherKey has the right message with another key.
INSTANTIATE_TEST_SUITE_P(Messages, PassedOn,
                         ::testing::Values(PassCase{"OtherKey", WM_KEYDOWN, VK_F2, 0},
                                           PassCase{"OtherKeyAnswered", WM_KEYDOWN, VK_ESCAPE, 1},
                                           PassCase{"F1Released", WM_KEYUP, VK_F1, 0},
                                           PassCase{"F1WithAlt", WM_SYSKEYDOWN, VK_F1, 0},
                                           PassCase{"Character", WM_CHAR, 'p', 1},
                                           PassCase{"Mouse", WM_LBUTTONDOWN, MK_LBUTTON, 0}),
                         glimra::testing::CaseName());

TEST_F(HelpHookTest, F1ThatNamesNoWindowIsPassedOn) {
    MSG msg = Message(0, WM_KEYDOWN, VK_F1);
    // Without a window there is nowhere to start the climb. The false answer comes from the
    // recorder, whose answer is 0 here.
    EXPECT_FALSE(CallMsgFilter(&msg, MSGF_DIALOGBOX));
    ASSERT_EQ(seenBelow.size(), 1u);
    EXPECT_EQ(seenBelow[0].message, WM_KEYDOWN);
    EXPECT_EQ(HelpPostedTo(0), 0);
}

TEST_F(HelpHookTest, OtherLoopsKeepF1AndNothingIsPassedOn) {
    const int codes[] = {MSGF_MESSAGEBOX, MSGF_MENU,      MSGF_MOVE,
                         MSGF_SIZE,       MSGF_SCROLLBAR, MSGF_NEXTWINDOW};
    // With the recorder set to answer 1, a message passed on by mistake would make CallMsgFilter
    // true, besides showing up in seenBelow.
    answerBelow = 1;
    for (int code : codes) {
        MSG msg = Message(edit_, WM_KEYDOWN, VK_F1);
        EXPECT_FALSE(CallMsgFilter(&msg, code)) << "code " << code;
    }
    EXPECT_TRUE(seenBelow.empty());
    EXPECT_EQ(HelpPostedTo(dialog_), 0);
}

TEST_F(HelpHookTest, ACodeBelowZeroIsPassedOnUntouched) {
    answerBelow = 1;
    MSG msg = Message(edit_, WM_KEYDOWN, VK_F1);
    // Called directly to give the hook exactly -1. The message is F1 in a control, which would be
    // taken under MSGF_DIALOGBOX, so the code alone makes the difference.
    EXPECT_EQ(HELPMESSAGEFILTERHOOKFUNCTION(-1, 0, reinterpret_cast<LPARAM>(&msg)), 1);
    ASSERT_EQ(seenBelow.size(), 1u);
    EXPECT_EQ(seenBelow[0].code, -1);
    EXPECT_EQ(HelpPostedTo(dialog_), 0);
}

}  // namespace
