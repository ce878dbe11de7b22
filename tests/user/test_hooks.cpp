// The message-filter hook chain and CallMsgFilter.
#include "user_fixture.h"

namespace glimra::testing {
namespace {

// The tests install message-filter hooks that record their calls in one shared list, then check
// which hooks ran, in what order and with what answer. SetWindowsHook returns the hook set before,
// and a test stores it in belowFirst or belowSecond, from which DefHookProc finds the next one.
// SecondHook passes everything on, while FirstHook ends the chain with firstAnswer unless the code
// is negative.
struct Call {
    int hook;
    int code;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Call> calls;
HOOKPROC belowFirst = nullptr;
HOOKPROC belowSecond = nullptr;
LRESULT firstAnswer = 0;

LRESULT FirstHook(int code, WPARAM wParam, LPARAM lParam) {
    calls.push_back({1, code, wParam, lParam});
    if (code < 0) return DefHookProc(code, wParam, lParam, &belowFirst);
    return firstAnswer;
}

LRESULT SecondHook(int code, WPARAM wParam, LPARAM lParam) {
    calls.push_back({2, code, wParam, lParam});
    return DefHookProc(code, wParam, lParam, &belowSecond);
}

class Hooks : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // The list and the answer are globals that outlast a test, so each test resets them.
        calls.clear();
        firstAnswer = 0;
    }
};

TEST_F(Hooks, EachHookGetsThePreviousOneToPassMessagesOn) {
    belowFirst = SetWindowsHook(WH_MSGFILTER, FirstHook);
    EXPECT_EQ(belowFirst, nullptr);
    belowSecond = SetWindowsHook(WH_MSGFILTER, SecondHook);
    EXPECT_EQ(belowSecond, FirstHook);

    MSG msg{0x10, WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
    firstAnswer = 5;
    // The 5 from FirstHook comes back through DefHookProc as SecondHook's result, and
    // CallMsgFilter reports it as TRUE. With an answer of 0 further down, both hooks still run but
    // the result is FALSE.
    EXPECT_TRUE(CallMsgFilter(&msg, MSGF_DIALOGBOX));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].hook, 2);  // the last one set is called first
    EXPECT_EQ(calls[0].code, MSGF_DIALOGBOX);
    EXPECT_EQ(calls[0].wParam, 0);
    EXPECT_EQ(calls[0].lParam, reinterpret_cast<LPARAM>(&msg));
    EXPECT_EQ(calls[1].hook, 1);

    calls.clear();
    firstAnswer = 0;
    EXPECT_FALSE(CallMsgFilter(&msg, MSGF_MESSAGEBOX));
    EXPECT_EQ(calls.size(), 2u);

    // The first hook passes negative codes on to a previous hook it does not have.
    calls.clear();
    EXPECT_FALSE(CallMsgFilter(&msg, -1));
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Hooks, UnhookingTakesAHookOutOfTheChain) {
    belowFirst = SetWindowsHook(WH_MSGFILTER, FirstHook);
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, FirstHook));
    EXPECT_FALSE(UnhookWindowsHook(WH_MSGFILTER, FirstHook));
    MSG msg{};
    EXPECT_FALSE(CallMsgFilter(&msg, MSGF_DIALOGBOX));
    EXPECT_TRUE(calls.empty());
    // A hook that passes on to one that is gone gets 0.
    HOOKPROC gone = FirstHook;
    // The call names a hook that is no longer installed. It must not be run, so the list stays
    // empty; a null pointer in place of the chain also gives 0.
    EXPECT_EQ(DefHookProc(0, 0, 0, &gone), 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(DefHookProc(0, 0, 0, nullptr), 0);
}

TEST_F(Hooks, FailedInstallationInstallsNothing) {
    platform_.failures().failNext(Service::SetWindowsHook);
    EXPECT_EQ(SetWindowsHook(WH_MSGFILTER, FirstHook), nullptr);
    MSG msg{};
    EXPECT_FALSE(CallMsgFilter(&msg, MSGF_DIALOGBOX));
    EXPECT_TRUE(calls.empty());
    // Nothing to remove confirms that the failed call left no entry in the chain.
    EXPECT_FALSE(UnhookWindowsHook(WH_MSGFILTER, FirstHook));
}

}  // namespace
}  // namespace glimra::testing
