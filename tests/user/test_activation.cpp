// Activation and focus: the messages of a change in their order, the refusal by
// WM_NCACTIVATE(0), the host's focus going and coming.
#include "user_fixture.h"

namespace glimra::testing {
namespace {

// The tests drive two popups with window calls or injected host focus events, then compare the
// logged activation and focus messages with an exact expected order. This set picks those messages
// out of the log, so painting and showing do not disturb a comparison. Both windows write to one
// log, and labels tell them apart, so a trace also shows how their messages interleave. The
// fixture starts with the first window active and the second hidden, and a test that needs more
// set-up clears the log again before the step it measures.
const std::set<UINT> ActivationMessages = {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_SETFOCUS,
                                           WM_KILLFOCUS};

class Activation : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        log_.answer(WM_ERASEBKGND, 1);
        first_ = popup(0, 0, 100, 100);
        second_ = popup(200, 0, 100, 100, WS_POPUP);  // hidden for now
        ASSERT_NE(first_, 0);
        ASSERT_NE(second_, 0);
        log_.label(first_, "first");
        log_.label(second_, "second");
        // Messages still queued from the creation are delivered before the log is cleared. In the
        // other order they would turn up at the head of a test's first trace.
        drain();
        log_.clear();
    }

    // The host's focus went, or came to `window` of the program (0: not known).
    void host(InputEvent::Kind kind, HWND window = 0) {
        // The event is queued and then drained, so by the time this returns the windows have
        // received what the focus change caused and the trace can be read at once.
        InputEvent event{kind};
        event.window = window;
        queue(event);
        drain();
    }

    std::vector<std::string> activationTrace() const { return log_.trace(ActivationMessages); }

    HWND first_ = 0;
    HWND second_ = 0;
};

TEST_F(Activation, ChangeBetweenWindowsOfTheProgram) {
    ShowWindow(second_, SW_SHOW);
    // The old window is deactivated completely before the new one hears anything, and the keyboard
    // moves only after both activations are done.
    EXPECT_EQ(activationTrace(),
              (std::vector<std::string>{"first WM_NCACTIVATE 0", "first WM_ACTIVATE 0",
                                        "second WM_NCACTIVATE 1", "second WM_ACTIVATE 1",
                                        "first WM_KILLFOCUS", "second WM_SETFOCUS"}));
    EXPECT_EQ(GetActiveWindow(), second_);
    EXPECT_EQ(GetFocus(), second_);
    auto activate = log_.of(second_, WM_ACTIVATE);
    // The low word of WM_ACTIVATE's lParam holds the other window's handle, here the one losing
    // the activation.
    EXPECT_EQ(LOWORD(static_cast<DWORD>(activate[0].lParam)), first_);  // the one it came from
    auto kill = log_.of(first_, WM_KILLFOCUS);
    EXPECT_EQ(kill[0].wParam, second_);
    EXPECT_EQ(SetActiveWindow(first_), second_);
    EXPECT_EQ(GetActiveWindow(), first_);
}

TEST_F(Activation, RefusedDeactivationKeepsTheWindowActive) {
    // The answer is limited to the first window. A 0 to WM_NCACTIVATE refuses the deactivation, so
    // the change stops after that single message and the second window is sent none of the set.
    // Only the activation is refused: the second window is still shown.
    log_.answer(WM_NCACTIVATE, 0, first_);
    ShowWindow(second_, SW_SHOW);
    EXPECT_EQ(activationTrace(), (std::vector<std::string>{"first WM_NCACTIVATE 0"}));
    EXPECT_EQ(GetActiveWindow(), first_);
    EXPECT_EQ(GetFocus(), first_);
    EXPECT_TRUE(IsWindowVisible(second_));
}

TEST_F(Activation, HiddenWindowLosesTheActivationWhateverItAnswers) {
    ShowWindow(second_, SW_SHOW);
    // Set only now, once the second window is active. A window being hidden cannot stay active, so
    // the 0 that stops a change in the test above is overruled here and the full sequence runs.
    log_.answer(WM_NCACTIVATE, 0, second_);
    log_.clear();
    ShowWindow(second_, SW_HIDE);
    EXPECT_EQ(activationTrace(),
              (std::vector<std::string>{"second WM_NCACTIVATE 0", "second WM_ACTIVATE 0",
                                        "first WM_NCACTIVATE 1", "first WM_ACTIVATE 1",
                                        "second WM_KILLFOCUS", "first WM_SETFOCUS"}));
    EXPECT_EQ(GetActiveWindow(), first_);
}

TEST_F(Activation, HostFocusGoingAndComing) {
    host(InputEvent::Kind::FocusLost);
    // No window of the program takes over, so there are only losing messages and both the active
    // window and the focus become 0. WM_ACTIVATEAPP comes after the window's own deactivation on
    // the way out, but before its activation on the way back.
    EXPECT_EQ(activationTrace(),
              (std::vector<std::string>{"first WM_NCACTIVATE 0", "first WM_ACTIVATE 0",
                                        "first WM_ACTIVATEAPP 0", "first WM_KILLFOCUS"}));
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
    log_.clear();
    host(InputEvent::Kind::FocusGained);
    EXPECT_EQ(activationTrace(),
              (std::vector<std::string>{"first WM_ACTIVATEAPP 1", "first WM_NCACTIVATE 1",
                                        "first WM_ACTIVATE 1", "first WM_SETFOCUS"}));
    EXPECT_EQ(GetActiveWindow(), first_);
    EXPECT_EQ(GetFocus(), first_);
}

TEST_F(Activation, WindowRefusingWhenTheHostFocusGoesStaysActiveAndKeepsTheKeyboard) {
    log_.answer(WM_NCACTIVATE, 0, first_);
    host(InputEvent::Kind::FocusLost);
    // The refusal does not cut the sequence short as it does between two windows: WM_ACTIVATE and
    // WM_ACTIVATEAPP still follow. What is missing is WM_KILLFOCUS, since the focus stays where it
    // was.
    EXPECT_EQ(activationTrace(),
              (std::vector<std::string>{"first WM_NCACTIVATE 0", "first WM_ACTIVATE 0",
                                        "first WM_ACTIVATEAPP 0"}));
    EXPECT_EQ(GetActiveWindow(), first_);
    EXPECT_EQ(GetFocus(), first_);
    // A key arriving while the host's focus is away still reaches the window that kept the
    // keyboard.
    queue(KeyDown('K'));
    drain();
    EXPECT_EQ(log_.of(first_, WM_KEYDOWN).size(), 1u);
    log_.clear();
    host(InputEvent::Kind::FocusGained);
    // There is no WM_SETFOCUS at the end, because the focus never left this window.
    EXPECT_EQ(activationTrace(),
              (std::vector<std::string>{"first WM_ACTIVATEAPP 1", "first WM_NCACTIVATE 1",
                                        "first WM_ACTIVATE 1"}));
}

TEST_F(Activation, TheHostsFocusOnAWindowOfTheProgramActivatesIt) {
    // SW_SHOWNA shows the window without activating it, so the first window is still active when
    // the host's event arrives.
    ShowWindow(second_, SW_SHOWNA);
    log_.clear();
    // Within the program: as a change between its windows, with no WM_ACTIVATEAPP.
    host(InputEvent::Kind::FocusGained, second_);
    EXPECT_EQ(activationTrace(),
              (std::vector<std::string>{"first WM_NCACTIVATE 0", "first WM_ACTIVATE 0",
                                        "second WM_NCACTIVATE 1", "second WM_ACTIVATE 1",
                                        "first WM_KILLFOCUS", "second WM_SETFOCUS"}));
    EXPECT_EQ(GetActiveWindow(), second_);

    // From another program: that window, not the one active when the focus left.
    host(InputEvent::Kind::FocusLost);
    log_.clear();
    // The second window was active when the focus left, so a return to the first shows that the
    // window named by the host decides.
    host(InputEvent::Kind::FocusGained, first_);
    EXPECT_EQ(activationTrace(),
              (std::vector<std::string>{"first WM_ACTIVATEAPP 1", "first WM_NCACTIVATE 1",
                                        "first WM_ACTIVATE 1", "first WM_SETFOCUS"}));
    EXPECT_EQ(GetActiveWindow(), first_);
}

TEST_F(Activation, TheHostsFocusOnADisabledWindowLeavesTheActivationWhereItIs) {
    // A modal dialog's owner: disabled, the dialog active above it.
    ShowWindow(second_, SW_SHOWNA);
    SetActiveWindow(second_);
    EnableWindow(first_, FALSE);
    log_.clear();
    host(InputEvent::Kind::FocusGained, first_);
    EXPECT_TRUE(activationTrace().empty());
    EXPECT_EQ(GetActiveWindow(), second_);

    // Coming from another program onto it, the program's active window takes it back.
    host(InputEvent::Kind::FocusLost);
    log_.clear();
    host(InputEvent::Kind::FocusGained, first_);
    EXPECT_EQ(activationTrace(),
              (std::vector<std::string>{"second WM_ACTIVATEAPP 1", "second WM_NCACTIVATE 1",
                                        "second WM_ACTIVATE 1", "second WM_SETFOCUS"}));
}

TEST_F(Activation, ProgramsFirstActivationBringsActivateApp) {
    // Created without WS_VISIBLE, like the second window, so neither is picked when the first is
    // destroyed and the program is left with no active window.
    HWND w = popup(300, 300, 10, 10, WS_POPUP);
    DestroyWindow(first_);
    ASSERT_EQ(GetActiveWindow(), 0);
    log_.clear();
    SetActiveWindow(w);
    EXPECT_EQ(log_.trace(w, ActivationMessages),
              (std::vector<std::string>{"WM_ACTIVATEAPP 1", "WM_NCACTIVATE 1", "WM_ACTIVATE 1",
                                        "WM_SETFOCUS"}));
}

TEST_F(Activation, FocusOnAChildActivatesItsTopLevelWindow) {
    ShowWindow(second_, SW_SHOWNA);
    HWND c = child(second_, 0, 0, 10, 10);
    log_.label(c, "child");
    log_.clear();
    // SetFocus answers the window that had the focus before, even though the call also moves the
    // activation to another top-level window.
    EXPECT_EQ(SetFocus(c), first_);
    EXPECT_EQ(GetActiveWindow(), second_);
    EXPECT_EQ(GetFocus(), c);
    auto trace = activationTrace();
    ASSERT_FALSE(trace.empty());
    // Only the ends of the trace are pinned: the old window is asked first, and the child gets the
    // focus last.
    EXPECT_EQ(trace.front(), "first WM_NCACTIVATE 0");
    EXPECT_EQ(trace.back(), "child WM_SETFOCUS");
    // A window that handles WM_ACTIVATE itself still gets the keyboard.
    log_.answer(WM_ACTIVATE, 0, first_);
    SetActiveWindow(first_);
    EXPECT_EQ(GetFocus(), first_);
}

TEST_F(Activation, FocusLeavesADisabledOrDestroyedWindow) {
    HWND c = child(first_, 0, 0, 10, 10);
    SetFocus(c);
    EnableWindow(c, FALSE);
    // Disabling the focused child leaves the focus nowhere, while destroying it further down hands
    // the focus to its parent. The child is enabled again in between so that it can take the focus
    // once more.
    EXPECT_EQ(GetFocus(), 0);
    EnableWindow(c, TRUE);
    SetFocus(c);
    DestroyWindow(c);
    EXPECT_EQ(GetFocus(), first_);
    EXPECT_EQ(SetFocus(0x7777), 0);
}

TEST_F(Activation, UnownedPopupIsTopLevelAndOwnerTakesTheActivationBack) {
    HWND owned = popup(10, 10, 20, 20, WS_POPUP | WS_VISIBLE, 0, second_);
    EXPECT_EQ(GetActiveWindow(), owned);
    // The owner must be visible to be a candidate when its popup goes. The third window is a
    // visible rival, and the popup is made active again so that destroying it forces a choice
    // between the two.
    ShowWindow(second_, SW_SHOWNA);
    HWND third = popup(400, 0, 20, 20, WS_POPUP | WS_VISIBLE);
    SetActiveWindow(owned);
    DestroyWindow(owned);
    // The owner goes before any other window.
    EXPECT_EQ(GetActiveWindow(), second_);
    EXPECT_NE(GetActiveWindow(), third);
}

}  // namespace
}  // namespace glimra::testing
