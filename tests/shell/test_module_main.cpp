// The module's main routine, run on the platform as the start-up runs it: the command line,
// the exit codes, a second instance, the failure rules, the help hook's lifetime.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "case_name.h"
#include "gdi/gdi.h"
#include "kernel/kernel.h"
#include "module.h"
#include "plain_class.h"
#include "rect_point.h"
#include "shell/shell.h"
#include "test_platform.h"

namespace {

using glimra::Service;
using glimra::testing::PlainClass;
using glimra::testing::Rect;
using glimra::testing::TestPlatform;
using glimra::testing::TestPlatformOptions;

// Has to be called before RunModule, which does not return until the module ends. The key waits in
// the platform until its clock reaches the given time.
void PressKeyAt(TestPlatform& tp, std::uint32_t at, WORD vk, unsigned char character = 0) {
    tp.scheduleAt(at, glimra::testing::KeyStroke(vk, character));
}

int RunModule(TestPlatform& tp, const char* commandLine, HINSTANCE previous = 0) {
    // ModuleMain takes a writable command line, so it gets a copy that lives until the call
    // returns. A previous instance other than 0 makes the run a second instance.
    std::string line = commandLine;
    return ModuleMain(tp.instance(), previous, line.data(), SW_SHOWNORMAL);
}

// True when the saver's window class was never registered: the test can register it itself.
bool SaverClassIsFree(TestPlatform& tp) {
    // The probe has a side effect: when the name is free, it registers the class. A second call on
    // the same platform would therefore answer false.
    WNDCLASS probe{};
    probe.lpfnWndProc = DefWindowProc;
    probe.hInstance = tp.instance();
    probe.lpszClassName = "WindowsScreenSaverClass";
    return RegisterClass(&probe) != 0;
}

// Calls the message-filter chain with F1 as a dialog loop would, and answers whether a hook
// took it.
bool HookTakesF1(HWND window) {
    MSG msg{};
    msg.hwnd = window;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F1;
    return CallMsgFilter(&msg, MSGF_DIALOGBOX) != 0;
}

// Call it after RunModule. It checks that each procedure instance made in the run was freed, then
// offers F1 to the hook chain, which nobody may take any more.
void ExpectCleanEnd(TestPlatform& tp) {
    EXPECT_EQ(tp.platform().kernel().liveProcInstances(), 0u);
    // A real window is needed because the help hook passes on an F1 that names none, and a
    // leftover hook would then go unnoticed.
    HWND window = CreateWindow(PlainClass(tp.instance()), "", WS_POPUP, 0, 0, 10, 10, 0, 0,
                               tp.instance(), nullptr);
    ASSERT_NE(window, 0);
    EXPECT_FALSE(HookTakesF1(window)) << "the help hook outlived the run";
}

// --- The command line ---

struct CommandCase {
    const char* name;
    const char* line;
    int exitCode;  // 0: saver mode, refused as a second instance; 1: setup mode
};

class CommandLine : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLine, ChoosesTheModeByTheWholeTextInAnyCase) {
    TestPlatform tp;
    // Should a setup dialog open, Escape closes it.
    PressKeyAt(tp, 10, VK_ESCAPE);
    // The 1 stands for an earlier instance. It makes saver mode return 0 at once, while setup mode
    // still runs and returns 1, so the exit code alone reveals the chosen mode.
    EXPECT_EQ(RunModule(tp, GetParam().line, 1), GetParam().exitCode);
    // Saver mode as a second instance neither registers the class nor makes a window.
    EXPECT_TRUE(SaverClassIsFree(tp));
    ExpectCleanEnd(tp);
}

// The text must match as a whole. A trailing blank as in "/s ", a leading one or a second word
// already leads to setup, and so does an empty line.
INSTANTIATE_TEST_SUITE_P(
    Forms, CommandLine,
    ::testing::Values(CommandCase{"SlashS", "/s", 0}, CommandCase{"DashS", "-s", 0},
                      CommandCase{"S", "s", 0}, CommandCase{"SlashUpperS", "/S", 0},
                      CommandCase{"DashUpperS", "-S", 0}, CommandCase{"UpperS", "S", 0},
                      CommandCase{"SlashC", "/c", 1}, CommandCase{"DashC", "-c", 1},
                      CommandCase{"C", "c", 1}, CommandCase{"SlashUpperC", "/C", 1},
                      CommandCase{"DashUpperC", "-C", 1}, CommandCase{"UpperC", "C", 1},
                      CommandCase{"Empty", "", 1}, CommandCase{"SaverThenWord", "/s x", 1},
                      CommandCase{"SaverThenBlank", "/s ", 1},
                      CommandCase{"BlankThenSaver", " /s", 1}, CommandCase{"Other", "x", 1},
                      CommandCase{"Slash", "/", 1}, CommandCase{"Doubled", "ss", 1},
                      CommandCase{"SaverAndSetup", "/s /c", 1}, CommandCase{"Joined", "/sc", 1}),
    glimra::testing::CaseName());

// --- Saver mode ---

TEST(SaverMode, ANormalRunEndsWithExitCodeZeroWhenTheUserPressesAKey) {
    TestPlatform tp;
    PressKeyAt(tp, 300, 'A', 'a');
    EXPECT_EQ(RunModule(tp, "/s"), 0);
    EXPECT_EQ(tp.now(), 300u);
    // The class is still registered after the run, which shows that the saver really got as far as
    // making its window.
    EXPECT_FALSE(SaverClassIsFree(tp));
    ExpectCleanEnd(tp);
}

TEST(SaverMode, TheHotCornerEndsTheRunBeforeAnyMessageLoop) {
    // The last column and row of a 640 by 480 screen.
    TestPlatform tp({.cursorX = 639, .cursorY = 479});
    std::vector<std::uint8_t> before;
    tp.platform().gdi().screen().toRgb(before);
    // A way out in case the corner is not noticed. The saver would then run until this key, and
    // the clock would read 300 instead of 0.
    PressKeyAt(tp, 300, 'A', 'a');
    EXPECT_EQ(RunModule(tp, "/s"), 0);
    EXPECT_EQ(tp.now(), 0u);
    std::vector<std::uint8_t> after;
    tp.platform().gdi().screen().toRgb(after);
    EXPECT_TRUE(before == after) << "the screen changed";
    ExpectCleanEnd(tp);
}

TEST(SaverMode, TheSaverWindowIsATopmostPopupOverTheWholeScreen) {
    TestPlatform tp({.width = 800, .height = 600});
    // ModuleMain is bypassed here, so the test sets the instance itself before asking for the
    // window.
    ModuleInstance = tp.instance();
    ASSERT_EQ(CreateSaverWindow(tp.instance(), 0), 1);
    ASSERT_NE(SaverWindow, 0);
    // Compared for equality, so an extra style such as a border or caption fails too. The extended
    // style is masked, as just the topmost bit matters.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(SaverWindow, GWL_STYLE)), WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(SaverWindow, GWL_EXSTYLE)) & WS_EX_TOPMOST,
              WS_EX_TOPMOST);
    RECT rect;
    GetWindowRect(SaverWindow, &rect);
    EXPECT_EQ(rect, Rect(0, 0, 800, 600));
    EXPECT_EQ(GetWindowTextLength(SaverWindow), 0);
    EXPECT_EQ(GetWindowWord(SaverWindow, GWW_HINSTANCE), tp.instance());
    EXPECT_EQ(GetParent(SaverWindow), 0);
    EXPECT_EQ(GetActiveWindow(), SaverWindow);
    DestroyWindow(SaverWindow);
}

struct FailureCase {
    const char* name;
    const char* line;
    Service service;
    int skip;  // calls of the service that succeed before the failing one
    int exitCode;
};

class ServiceFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ServiceFailure, EndsAtOnceWithItsExitCode) {
    const FailureCase& c = GetParam();
    TestPlatform tp;
    PressKeyAt(tp, 300, VK_ESCAPE);
    // Lets c.skip calls through and then fails one. With skip 1 on MakeProcInstance the hook's
    // instance succeeds and the setup dialog's fails.
    tp.failures().failNext(c.service, 1, c.skip);
    EXPECT_EQ(RunModule(tp, c.line), c.exitCode);
    // Escape is due at 300, so a clock still at 0 shows that the module gave up by itself and did
    // not wait for the key.
    EXPECT_EQ(tp.now(), 0u) << "no message loop may run";
    ExpectCleanEnd(tp);
}

// The exit codes differ within setup mode: without a procedure instance the result is 0, but a
// dialog box that fails still gives 1.
INSTANTIATE_TEST_SUITE_P(
    Services, ServiceFailure,
    ::testing::Values(FailureCase{"SaverClass", "/s", Service::RegisterClass, 0, 0},
                      FailureCase{"SaverWindow", "/s", Service::CreateWindow, 0, 0},
                      // The first procedure instance is the hook's, the second the setup dialog's.
                      FailureCase{"SetupProcInstance", "/c", Service::MakeProcInstance, 1, 0},
                      FailureCase{"SetupDialogBox", "", Service::DialogBox, 0, 1}),
    glimra::testing::CaseName());

TEST(SetupMode, WithoutAHookInstanceTheSetupStillRuns) {
    TestPlatform tp;
    PressKeyAt(tp, 10, VK_ESCAPE);
    // With no skip the first instance fails, which is the one for the help hook. Losing it costs
    // the F1 help but must not stop the setup.
    tp.failures().failNext(Service::MakeProcInstance);
    EXPECT_EQ(RunModule(tp, "/c"), 1);
    ExpectCleanEnd(tp);
}

// --- The help hook during a saver run ---

// A hidden window beside the saver asks the hook chain, from inside the module's own message
// loop, whether F1 in a dialog is taken.
struct Observation {
    bool made = false;
    bool hookTookF1 = false;
    int helpPosted = 0;
};
Observation observed;

// The timer message can arrive only while the module's own loop dispatches, which puts the check
// in the middle of the run.
LRESULT ObserverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        // Stops the timer at its first tick, so that one observation is made.
        KillTimer(window, wParam);
        observed.made = true;
        observed.hookTookF1 = HookTakesF1(window);
        MSG posted;
        // With HelpMessage at 0 both filter limits would be 0, which PeekMessage takes as no
        // filter, and the loop would remove unrelated messages. The request is sought in this
        // window because it is no child, so the climb stops at it.
        while (HelpMessage != 0 &&
               PeekMessage(&posted, window, HelpMessage, HelpMessage, PM_REMOVE)) {
            ++observed.helpPosted;
        }
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

struct HookCase {
    const char* name;
    bool registrationFails;
};

class HookDuringRun : public ::testing::TestWithParam<HookCase> {};

TEST_P(HookDuringRun, IsInstalledExactlyWhenTheHelpMessageExists) {
    TestPlatform tp;
    WNDCLASS observerClass{};
    observerClass.lpfnWndProc = ObserverProc;
    observerClass.hInstance = tp.instance();
    observerClass.lpszClassName = "TestObserverClass";
    ASSERT_NE(RegisterClass(&observerClass), 0);
    HWND observer =
        CreateWindow("TestObserverClass", "", WS_POPUP, 0, 0, 10, 10, 0, 0, tp.instance(), nullptr);
    ASSERT_NE(observer, 0);
    // Ticks at 100, well before the key at 300 ends the run.
    ASSERT_NE(SetTimer(observer, 1, 100, nullptr), 0);
    // Set after the observer's own set-up, so that the failure meets the registration made inside
    // ModuleMain.
    if (GetParam().registrationFails) tp.failures().failNext(Service::RegisterWindowMessage);
    PressKeyAt(tp, 300, 'A', 'a');

    EXPECT_EQ(RunModule(tp, "/s"), 0);
    ASSERT_TRUE(observed.made);
    if (GetParam().registrationFails) {
        EXPECT_EQ(HelpMessage, 0u);
        EXPECT_FALSE(observed.hookTookF1);
        EXPECT_EQ(observed.helpPosted, 0);
    } else {
        // Message names are compared without regard to case and the same name gives the same
        // number, so this yields the module's own message if it registered that name.
        EXPECT_EQ(HelpMessage, RegisterWindowMessage("screen saver.glimra"));
        EXPECT_TRUE(observed.hookTookF1);
        EXPECT_EQ(observed.helpPosted, 1);
    }
    ExpectCleanEnd(tp);
}

INSTANTIATE_TEST_SUITE_P(Registration, HookDuringRun,
                         ::testing::Values(HookCase{"Registered", false},
                                           HookCase{"RegistrationFails", true}),
                         glimra::testing::CaseName());

// --- The setup dialog's owner ---

// Records the owner of the dialog that a dialog loop filters messages for.
HWND dialogOwnerSeen = 0;
bool dialogSeen = false;

// Looks at the first dialog message that names a window and ignores later ones. It returns 0, so
// the dialog still handles each message, the closing Escape included.
LRESULT OwnerRecordingHook(int code, WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && msg != nullptr && msg->hwnd != 0 && !dialogSeen) {
        HWND dialog = msg->hwnd;
        // The message may name a control, so the climb goes up to the dialog itself. It stops at
        // the first window without the child style, because GetParent of the dialog would already
        // be its owner.
        while ((static_cast<DWORD>(GetWindowLong(dialog, GWL_STYLE)) & WS_CHILD) != 0) {
            dialog = GetParent(dialog);
        }
        dialogSeen = true;
        dialogOwnerSeen = GetWindowWord(dialog, GWW_HWNDPARENT);
    }
    return 0;
}

struct OwnerCase {
    const char* name;
    const char* line;
    bool owned;
};

class SetupOwner : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(SetupOwner, IsTheWindowActiveAtStartOnlyForTheSetupForms) {
    if (ModuleResources.dialogCount == 0) {
        GTEST_SKIP() << "the module has no dialog templates yet";
    }
    TestPlatform tp;
    HWND active = CreateWindow(PlainClass(tp.instance()), "Control Panel", WS_POPUP | WS_VISIBLE, 0,
                               0, 200, 200, 0, 0, tp.instance(), nullptr);
    ASSERT_NE(active, 0);
    // The owner check below compares with this window, so it must really be active before the
    // module starts.
    ASSERT_EQ(GetActiveWindow(), active);
    // Installed before the run, so the module's help hook lands above it and passes the other
    // dialog messages down.
    SetWindowsHook(WH_MSGFILTER, OwnerRecordingHook);
    PressKeyAt(tp, 100, VK_ESCAPE);

    EXPECT_EQ(RunModule(tp, GetParam().line), 1);
    ASSERT_TRUE(dialogSeen);
    EXPECT_EQ(dialogOwnerSeen, GetParam().owned ? active : HWND{0});
    UnhookWindowsHook(WH_MSGFILTER, OwnerRecordingHook);
}

// All four forms open the setup, but just the explicit c forms take the active window as owner. An
// empty line or "/s x" gets there as a fallback and leaves the dialog without one.
INSTANTIATE_TEST_SUITE_P(Forms, SetupOwner,
                         ::testing::Values(OwnerCase{"C", "c", true},
                                           OwnerCase{"DashUpperC", "-C", true},
                                           OwnerCase{"Empty", "", false},
                                           OwnerCase{"SaverThenWord", "/s x", false}),
                         glimra::testing::CaseName());

}  // namespace
