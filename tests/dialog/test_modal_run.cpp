// The modal run that DialogBox and MessageBox share: each is checked on the same
// promises, the owner's state, the message-filter hook and the idle notice, the end by
// WM_QUIT.
#include <ostream>

#include "case_name.h"
#include "dialog_fixture.h"

namespace glimra::testing {
namespace {

// One message as the hook saw it. The owner's state has to be noted at that moment, because the
// owner is enabled again by the time the test can look.
struct Filtered {
    int code;
    UINT message;
    WPARAM wParam;
    bool ownerEnabled;
};
// These are globals because a hook is a plain function without a context argument. The fixture's
// constructor resets them, so no case sees what an earlier one recorded.
std::vector<Filtered> gFiltered;
HWND gOwner = 0;
HWND gBox = 0;  // the modal window, as the hook found it active

// Answering 0 lets the modal loop go on handling the message; any other value would claim it for
// the hook.
LRESULT RecordFilter(int code, WPARAM, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (msg != nullptr)
        gFiltered.push_back({code, msg->message, msg->wParam, IsWindowEnabled(gOwner) != FALSE});
    // Only the first window found is kept, and the handle stays after the box is gone, so a test
    // can check that it was destroyed.
    if (gBox == 0) gBox = GetActiveWindow();
    return 0;
}

struct ModalCase {
    const char* name;
    // Runs the modal window over `owner`; Return inside it answers IDOK.
    int (*run)(DialogTest& test, HWND owner);
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const ModalCase& c, std::ostream* out) { *out << c.name; }

// The dialog ends with the id of the command it gets, so Return, through the default button,
// answers IDOK just as it does in a message box.
int RunDialogBox(DialogTest& test, HWND owner) {
    test.on(WM_COMMAND, [](HWND dialog, UINT, WPARAM id, LPARAM) -> std::optional<BOOL> {
        EndDialog(dialog, static_cast<int>(id));
        return TRUE;
    });
    return test.run(ProbeDialog, owner);
}

int RunMessageBox(DialogTest&, HWND owner) {
    return MessageBox(owner, "Go on?", "Question", MB_OKCANCEL | MB_ICONQUESTION);
}

class ModalRun : public DialogTest, public ::testing::WithParamInterface<ModalCase> {
protected:
    // The hook is set before a box can run. The owner is created visible so that it becomes the
    // active window, which the first WM_ACTIVATE 1 in the trace stands for.
    ModalRun() {
        gFiltered.clear();
        gBox = 0;
        SetWindowsHook(WH_MSGFILTER, RecordFilter);
        owner_ = CreateWindow("Owner", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, instance(),
                              nullptr);
        gOwner = owner_;
    }
    // The hook would otherwise outlast the test and go on recording into the globals.
    ~ModalRun() override { UnhookWindowsHook(WH_MSGFILTER, RecordFilter); }

    HWND owner_ = 0;
};

TEST_P(ModalRun, OwnerIsDisabledMeanwhileAndEnabledAndActiveAfter) {
    ASSERT_NE(owner_, 0);
    ASSERT_EQ(GetActiveWindow(), owner_);
    // Keys are scripted before the run, because run does not return until the box has ended.
    key(50, VK_RETURN);
    EXPECT_EQ(GetParam().run(*this, owner_), IDOK);
    ASSERT_NE(gBox, 0);
    EXPECT_NE(gBox, owner_);
    EXPECT_FALSE(IsWindow(gBox));
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_EQ(GetActiveWindow(), owner_);
    // Without this check the loop below would pass on an empty record.
    ASSERT_FALSE(gFiltered.empty());
    for (const Filtered& f : gFiltered) EXPECT_FALSE(f.ownerEnabled) << MessageName(f.message);
    EXPECT_EQ(log_.trace(owner_, {WM_ENABLE}),
              (std::vector<std::string>{"WM_ENABLE 0", "WM_ENABLE 1"}));
    // Active at its creation, inactive while the box is up, active again after it.
    EXPECT_EQ(log_.trace(owner_, {WM_ACTIVATE}),
              (std::vector<std::string>{"WM_ACTIVATE 1", "WM_ACTIVATE 0", "WM_ACTIVATE 1"}));
}

TEST_P(ModalRun, FilterHookSeesTheLoopsMessagesAsADialogs) {
    key(50, VK_RETURN);
    GetParam().run(*this, owner_);
    bool sawReturn = false;
    for (const Filtered& f : gFiltered) {
        EXPECT_EQ(f.code, MSGF_DIALOGBOX) << MessageName(f.message);
        // The key code is compared only for WM_KEYDOWN, as wParam means something else in other
        // messages.
        sawReturn = sawReturn || (f.message == WM_KEYDOWN && f.wParam == VK_RETURN);
    }
    EXPECT_TRUE(sawReturn);
}

TEST_P(ModalRun, OwnerHearsOncePerLullThatTheBoxWaits) {
    key(50, VK_TAB);
    // The gap from 50 to 100 gives the loop a second lull, after the Tab has been handled.
    key(100, VK_RETURN);
    GetParam().run(*this, owner_);
    // At the start, and after the Tab: the Return ends the box before it waits again.
    auto idle = log_.of(owner_, WM_ENTERIDLE);
    ASSERT_EQ(idle.size(), 2u);
    for (const LoggedMessage& m : idle) {
        EXPECT_EQ(m.wParam, static_cast<WPARAM>(MSGF_DIALOGBOX));
        EXPECT_EQ(m.lParam, static_cast<LPARAM>(gBox));
    }
}

TEST_P(ModalRun, QuitEndsItAndIsPostedAgain) {
    // No key is scripted here, so the quit posted by the timer is what ends the box.
    ASSERT_NE(SetTimer(owner_, 1, 30, nullptr), 0);
    log_.on(WM_TIMER, [&](HWND window, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
        KillTimer(window, 1);
        PostQuitMessage(17);
        return 0;
    });
    GetParam().run(*this, owner_);
    // The clock stands at the timer's 30 ms: the box ended on the quit without waiting for
    // anything more.
    EXPECT_EQ(platform_.now(), 30u);
    EXPECT_FALSE(IsWindow(gBox));
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_EQ(GetActiveWindow(), owner_);
    MSG msg{};
    // The modal loop took WM_QUIT to end itself, so it has to post it again for the caller's own
    // loop to end too, with the exit code 17 still in wParam.
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 17);
}

// Each test above runs once for either entry, so a promise added there has to hold for both.
INSTANTIATE_TEST_SUITE_P(Entries, ModalRun,
                         ::testing::Values(ModalCase{"DialogBox", RunDialogBox},
                                           ModalCase{"MessageBox", RunMessageBox}),
                         CaseName());

}  // namespace
}  // namespace glimra::testing
