// The change-password dialog, opened directly as the setup dialog's button opens it, and
// driven by scripted keys and clicks on the virtual clock.
#include <gtest/gtest.h>

#include <string>

#include "dialog_driver.h"
#include "kernel/kernel.h"
#include "password/change_password.h"
#include "resources/string_table.h"
#include "shell/shell.h"
#include "user/window_tree.h"

namespace glimra::testing {
namespace {

// A help file of the test's own, found in the config folder before any other.
const char HelpFileText[] =
    "[topic 9000]\nTitle: The screen-saver password\nHow to set the password.\n"
    "[topic 9001]\nTitle: Something else\nAnother topic altogether.\n";

// Tests set up the stored entry, the script and the probes first and call Run last, since Run does
// not come back until something has closed the dialog. Script and probe times are absolute on the
// virtual clock, so a probe is placed between the step it looks at and the next one, such as 150
// between a key at 100 and one at 200.
class ChangePasswordTest : public ::testing::Test {
protected:
    ChangePasswordTest() {
        setup_ = OpenOwner(tp_, "setup", 0, 640, 480);
        // The stream is a temporary, closed at the end of this statement, so the whole text is in
        // the file before a test can ask for help.
        std::ofstream(tp_.configDir() / "control.hlp", std::ios::binary) << HelpFileText;
    }

    // Call this before Run: the dialog opens with the old-password box enabled when an entry is
    // stored, and greyed when there is none.
    void StorePassword(const std::string& typed) {
        WriteControlIni(tp_, "[Screen Saver.Glimra]\nPWProtected=1\n[ScreenSaver]\nPassword=" +
                                 StoredForm(typed) + "\n");
    }

    // Blocks in the modal dialog and returns its result: 1 after an accepted OK, 0 after Cancel,
    // Escape or a Return that falls on Cancel. Whatever has to happen inside the dialog must be
    // scheduled beforehand or from a probe.
    int Run() {
        int result = DialogBox(tp_.instance(), MAKEINTRESOURCE(IDD_CHANGE_PASSWORD), setup_,
                               DLGCHANGEPASSWORD);
        // The OK's edits are on disk once setup's loop waits again.
        tp_.platform().kernel().flushProfiles();
        return result;
    }

    // The dialog while it is open: the active window, or the owner of a box above it.
    static HWND Dialog() {
        // A message box has no old-password item, so the lookup fails on it and moves to its
        // owner. While Help is the active window neither lookup finds the dialog and the result is
        // 0; OpenDialog is for that case.
        HWND active = GetActiveWindow();
        if (GetDlgItem(active, IDC_OLD_PASSWORD) != 0) return active;
        HWND owner = GetWindow(active, GW_OWNER);
        return GetDlgItem(owner, IDC_OLD_PASSWORD) != 0 ? owner : 0;
    }
    // The dialog whether or not it is active.
    static HWND OpenDialog() {
        // Goes through the top-level windows and takes the first that has the old-password box,
        // whatever is active.
        for (HWND top : Platform::current().user().tree().zOrder()) {
            if (GetDlgItem(top, IDC_OLD_PASSWORD) != 0) return top;
        }
        return 0;
    }
    // Goes through Dialog, so it finds controls under a message box too, but not while Help has
    // the activation.
    static HWND Item(int id) { return GetDlgItem(Dialog(), id); }
    static int TextLength(int id) { return GetWindowTextLength(Item(id)); }
    // DM_GETDEFID puts the id in the low word and a flag in the high word, so the flag must be cut
    // off before comparing with IDOK or IDCANCEL.
    static WORD DefaultId() { return LOWORD(SendMessage(Dialog(), DM_GETDEFID, 0, 0)); }

    // The message box on top, with its caption and whether it shows `text`.
    struct BoxSeen {
        bool shown = false;
        std::string caption;
        bool hasText = false;
    };
    static BoxSeen LookForBox(const char* text) {
        BoxSeen seen;
        HWND active = GetActiveWindow();
        // With no active window, or with the dialog itself active, all fields keep their defaults.
        // Any other active window counts as shown, so a test also checks hasText to know that it
        // is the right box.
        if (active == 0 || GetDlgItem(active, IDC_OLD_PASSWORD) != 0) return seen;
        seen.shown = true;
        seen.caption = TextOf(active);
        seen.hasText = HasChildText(active, text);
        return seen;
    }

    std::string StoredPasswordLine() const {
        std::string ini = ReadControlIni(const_cast<TestPlatform&>(tp_));
        auto at = ini.find("Password=");
        if (at == std::string::npos) return "<none>";
        return ini.substr(at + 9, ini.find('\n', at) - at - 9);
    }

    // Googletest builds a new fixture for each test, so the clock and the configuration start
    // afresh.
    TestPlatform tp_;
    HWND setup_ = 0;
};

TEST_F(ChangePasswordTest, FirstPasswordWithTheDefaultButtonFollowingTheNewBox) {
    Probes probes(tp_);
    probes.at(50, [&] {
        EXPECT_FALSE(IsWindowEnabled(Item(IDC_OLD_PASSWORD)));
        EXPECT_FALSE(IsWindowEnabled(Item(IDC_OLD_LABEL)));
        EXPECT_TRUE(IsWindowEnabled(Item(IDC_NEW_PASSWORD)));
        EXPECT_TRUE(IsWindowEnabled(Item(IDC_RETYPE_PASSWORD)));
        EXPECT_FALSE(IsWindowEnabled(Item(IDOK)));
        // While OK is greyed the default is Cancel, so Return still has a button to press.
        EXPECT_EQ(DefaultId(), IDCANCEL);
        EXPECT_EQ(GetFocus(), Item(IDC_NEW_PASSWORD));
    });
    ScheduleScript(tp_, "100 type F\n");
    probes.at(150, [&] {
        // One character in the new box is enough, though the retype box is still empty; whether
        // the two agree is checked when OK is pressed.
        EXPECT_TRUE(IsWindowEnabled(Item(IDOK)));
        EXPECT_EQ(DefaultId(), IDOK);
    });
    ScheduleScript(tp_, "200 key Back\n");
    probes.at(250, [&] {
        EXPECT_FALSE(IsWindowEnabled(Item(IDOK)));
        EXPECT_EQ(DefaultId(), IDCANCEL);
    });
    // Retyped in other letter case: the two are equal.
    ScheduleScript(tp_, "300 type First\n350 key Tab\n400 type FIRST\n500 key Return\n");
    EXPECT_EQ(Run(), 1);
    // The clock stands at the event that ended the dialog, so 500 shows that the Return closed it
    // with no box in between.
    EXPECT_EQ(tp_.now(), 500u);
    EXPECT_EQ(StoredPasswordLine(), StoredForm("FIRST"));
    // What was typed must not be readable in the file.
    EXPECT_EQ(ReadControlIni(tp_).find("First"), std::string::npos);
    // The protection switch belongs to the setup dialog.
    EXPECT_EQ(ReadControlIni(tp_).find("PWProtected"), std::string::npos);
}

TEST_F(ChangePasswordTest, ReturnWithNothingTypedCancelsAFirstPassword) {
    ScheduleScript(tp_, "100 key Return\n");
    Probes probes(tp_);
    EXPECT_EQ(Run(), 0);
    // No entry at all, rather than an empty one: cancelling does not create the line.
    EXPECT_EQ(StoredPasswordLine(), "<none>");
}

TEST_F(ChangePasswordTest, ChangeAfterTheOldPasswordInOtherLetterCase) {
    StorePassword("Old");
    Probes probes(tp_);
    probes.at(50, [&] {
        EXPECT_TRUE(IsWindowEnabled(Item(IDC_OLD_PASSWORD)));
        // The labels are greyed and enabled together with their boxes.
        for (int id : {IDC_NEW_PASSWORD, IDC_RETYPE_PASSWORD, IDC_NEW_LABEL, IDC_RETYPE_LABEL}) {
            EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
        }
        // Unlike a first password, OK is available from the start here, with nothing typed.
        EXPECT_TRUE(IsWindowEnabled(Item(IDOK)));
        EXPECT_EQ(DefaultId(), IDOK);
        EXPECT_EQ(GetFocus(), Item(IDC_OLD_PASSWORD));
    });
    ScheduleScript(tp_, "100 type oLD\n");
    // The new boxes must be enabled before the Tab at 200, because Tab skips disabled controls.
    probes.at(150, [&] {
        for (int id : {IDC_NEW_PASSWORD, IDC_RETYPE_PASSWORD, IDC_NEW_LABEL, IDC_RETYPE_LABEL}) {
            EXPECT_TRUE(IsWindowEnabled(Item(id))) << id;
        }
    });
    ScheduleScript(tp_,
                   "200 key Tab\n250 type new one\n300 key Tab\n350 type New One\n"
                   "400 key Return\n");
    EXPECT_EQ(Run(), 1);
    // Neither box held these capitals, "new one" and "New One" having been typed, so the match
    // shows that letter case does not reach the stored form.
    EXPECT_EQ(StoredPasswordLine(), StoredForm("NEW ONE"));
}

TEST_F(ChangePasswordTest, EmptyingTheOldBoxGreysTheNewBoxesButKeepsTheirText) {
    StorePassword("old");
    // Three Backs empty the three-letter old box whether or not tabbing back into it selected the
    // text.
    ScheduleScript(tp_,
                   "100 type old\n150 key Tab\n200 type abc\n250 key Shift+Tab\n"
                   "300 key Back\n310 key Back\n320 key Back\n");
    Probes probes(tp_);
    probes.at(400, [&] {
        EXPECT_FALSE(IsWindowEnabled(Item(IDC_NEW_PASSWORD)));
        EXPECT_FALSE(IsWindowEnabled(Item(IDC_RETYPE_LABEL)));
        // The "abc" typed at 200 is still there, though its box can no longer be edited.
        EXPECT_EQ(TextLength(IDC_NEW_PASSWORD), 3);
        EXPECT_TRUE(IsWindowEnabled(Item(IDOK)));
    });
    ScheduleScript(tp_, "500 key Escape\n");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(StoredPasswordLine(), StoredForm("old"));
}

TEST_F(ChangePasswordTest, RemovalWithTheRightOldPasswordAndBothNewBoxesEmpty) {
    StorePassword("old");
    ScheduleScript(tp_, "100 type OLD\n200 key Return\n");
    Probes probes(tp_);
    EXPECT_EQ(Run(), 1);
    // Stored as an empty value: no password.
    EXPECT_NE(ReadControlIni(tp_).find("[ScreenSaver]\nPassword=\n"), std::string::npos)
        << ReadControlIni(tp_);
    // Filled beforehand, so that an empty result can only come from the read and not from a buffer
    // left untouched.
    char stored[PasswordBufferSize] = "x";
    ReadStoredPassword(stored);
    EXPECT_STREQ(stored, "");
}

TEST_F(ChangePasswordTest, AWrongOldPasswordEmptiesAllThreeBoxesAndCancelWritesNothing) {
    StorePassword("old");
    // The whole file is kept, so the comparison at the end would also catch a change outside the
    // password line.
    std::string before = ReadControlIni(tp_);
    ScheduleScript(tp_,
                   "100 type bad\n150 key Tab\n200 type new\n250 key Tab\n300 type new\n"
                   "400 key Return\n");
    Probes probes(tp_);
    // Filled by the probe while Run is blocking and checked afterwards, so it has to outlive the
    // dialog.
    BoxSeen box;
    probes.at(450, [&] { box = LookForBox(OldPasswordWrongText); });
    // This Return goes to the message box, which is active by then, and closes it; the dialog
    // stays open behind it.
    ScheduleScript(tp_, "500 key Return\n");
    probes.at(550, [&] {
        EXPECT_EQ(TextLength(IDC_OLD_PASSWORD), 0);
        EXPECT_EQ(TextLength(IDC_NEW_PASSWORD), 0);
        EXPECT_EQ(TextLength(IDC_RETYPE_PASSWORD), 0);
        EXPECT_EQ(GetFocus(), Item(IDC_OLD_PASSWORD));
        // Emptying the old box greys the new ones again, as when the dialog opened.
        EXPECT_FALSE(IsWindowEnabled(Item(IDC_NEW_PASSWORD)));
    });
    ScheduleScript(tp_, "600 key Escape\n");
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.caption, "Change Password");
    EXPECT_TRUE(box.hasText);
    EXPECT_EQ(ReadControlIni(tp_), before);
}

// "~" is stored as c; "yd8" as c in single quotes, stored bare as 'c' by an earlier writer.
TEST(ChangePasswordEntries, TheOldPasswordIsOnlyTheOneThatWasSet) {
    struct Case {
        const char* why;
        const char* entry;
        bool accepted;
    };
    const Case cases[] = {
        {"the entry of ~ is no form of yd8", "c", false},
        {"the entry of yd8 stored bare", "'c'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A platform for each case restarts the clock at 0, so the same script times fit both.
        TestPlatform tp;
        HWND setup = OpenOwner(tp, "setup", 0, 640, 480);
        const std::string before = std::string("[ScreenSaver]\nPassword=") + c.entry + "\n";
        WriteControlIni(tp, before);
        // One script serves both outcomes. An accepted password ends the dialog at 400 and the
        // later keys find no dialog. A refused one opens the box at 400, 500 closes it and 600
        // cancels.
        ScheduleScript(tp,
                       "100 type yd8\n150 key Tab\n200 type new\n250 key Tab\n300 type new\n"
                       "400 key Return\n500 key Return\n600 key Escape\n");
        int result = DialogBox(tp.instance(), MAKEINTRESOURCE(IDD_CHANGE_PASSWORD), setup,
                               DLGCHANGEPASSWORD);
        tp.platform().kernel().flushProfiles();
        EXPECT_EQ(result, c.accepted ? 1 : 0);
        if (c.accepted)
            EXPECT_EQ(ReadControlIni(tp), "[ScreenSaver]\nPassword=" + StoredForm("new") + "\n");
        else EXPECT_EQ(ReadControlIni(tp), before);
    }
}

TEST_F(ChangePasswordTest, AMismatchEmptiesNewAndRetypeAndKeepsOld) {
    StorePassword("old");
    std::string before = ReadControlIni(tp_);
    ScheduleScript(tp_,
                   "100 type old\n150 key Tab\n200 type new1\n250 key Tab\n300 type new2\n"
                   "400 key Return\n");
    Probes probes(tp_);
    BoxSeen box;
    probes.at(450, [&] { box = LookForBox(PasswordMismatchText); });
    ScheduleScript(tp_, "500 key Return\n");
    probes.at(550, [&] {
        // The old password was right, so it stays and only the new pair has to be typed again.
        EXPECT_EQ(TextLength(IDC_OLD_PASSWORD), 3);
        EXPECT_EQ(TextLength(IDC_NEW_PASSWORD), 0);
        EXPECT_EQ(TextLength(IDC_RETYPE_PASSWORD), 0);
        EXPECT_EQ(GetFocus(), Item(IDC_NEW_PASSWORD));
    });
    // Cancel, clicked, after the refused OK: still nothing is written.
    probes.at(600, [&] { ScheduleClick(tp_, 700, Item(IDCANCEL)); });
    EXPECT_EQ(Run(), 0);
    // The click at 700 ended it, not the Return at 500 that closed the message box.
    EXPECT_EQ(tp_.now(), 700u);
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.caption, "Change Password");
    EXPECT_TRUE(box.hasText);
    EXPECT_EQ(ReadControlIni(tp_), before);
}

TEST_F(ChangePasswordTest, AFirstPasswordMismatchIsTheOnlyCheck) {
    // The Return at 300 brings up the mismatch box and the one at 400 closes it. Both boxes are
    // then empty with the focus in the new one, so "xyz" at 500 goes there without a Tab.
    ScheduleScript(tp_,
                   "100 type abc\n150 key Tab\n200 type abd\n300 key Return\n"
                   "400 key Return\n500 type xyz\n550 key Tab\n600 type XYZ\n"
                   "700 key Return\n");
    Probes probes(tp_);
    BoxSeen box;
    probes.at(350, [&] { box = LookForBox(PasswordMismatchText); });
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(box.hasText);
    EXPECT_EQ(StoredPasswordLine(), StoredForm("xyz"));
}

TEST_F(ChangePasswordTest, EachBoxTakesTwentyCharacters) {
    // Both entries are 25 letters long. The boxes keep a to t, the first 20, and drop the last
    // five.
    ScheduleScript(tp_,
                   "100 type abcdefghijklmnopqrstuvwxy\n200 key Tab\n"
                   "300 type abcdefghijklmnopqrstUVWXY\n");
    Probes probes(tp_);
    probes.at(400, [&] {
        EXPECT_EQ(TextLength(IDC_NEW_PASSWORD), 20);
        EXPECT_EQ(TextLength(IDC_RETYPE_PASSWORD), 20);
    });
    ScheduleScript(tp_, "500 key Return\n");
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(StoredPasswordLine(), StoredForm("abcdefghijklmnopqrst"));
}

// Help and its window, seen on the screen.
class ChangePasswordHelpTest : public ChangePasswordTest {
protected:
    static HWND HelpWindow() { return TopLevelWithCaption("Help"); }

    // What the help window shows for a context, asked for directly.
    static std::vector<std::uint8_t> HelpPixelsFor(DWORD context) {
        // Opens Help, copies its pixels and quits it again, so call this once the dialog is gone
        // and any Help window under test has been checked.
        WinHelp(0, "control.hlp", HELP_CONTEXT, context);
        auto pixels = ScreenPixels(WindowRect(HelpWindow()));
        WinHelp(0, "control.hlp", HELP_QUIT, 0);
        return pixels;
    }
};

TEST_F(ChangePasswordHelpTest, HelpOpensThePasswordTopicAndQuitsWhenTheDialogCloses) {
    ScheduleScript(tp_, "100 key Alt+H\n");
    Probes probes(tp_);
    std::vector<std::uint8_t> shown;
    probes.at(200, [&] {
        // A failed ASSERT leaves just this lambda, not the test, and then no click is scheduled to
        // close the dialog.
        ASSERT_NE(HelpWindow(), 0);
        // Copied now, because Help is gone by the time Run returns.
        shown = ScreenPixels(WindowRect(HelpWindow()));
        // Help took the activation; the user clicks the dialog's Cancel.
        HWND dialogWindow = OpenDialog();
        ScheduleClick(tp_, 300, GetDlgItem(dialogWindow, IDCANCEL));
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(tp_.now(), 300u);
    EXPECT_EQ(HelpWindow(), 0) << "Help was told to quit";
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown, HelpPixelsFor(9000));
    // Shows that the pixels tell topics apart; without it the match above could hold for any
    // topic.
    EXPECT_NE(shown, HelpPixelsFor(9001));
}

TEST_F(ChangePasswordHelpTest, AcceptedOkAlsoQuitsHelp) {
    ScheduleScript(tp_, "100 type abc\n150 key Tab\n200 type abc\n250 key F1\n");
    // F1 without the hook is nothing special; the Help button is.
    Probes probes(tp_);
    probes.at(300, [&] {
        EXPECT_EQ(HelpWindow(), 0);
        ScheduleClick(tp_, 400, Item(IDC_HELP));
    });
    probes.at(500, [&] {
        ASSERT_NE(HelpWindow(), 0);
        // Help is active here, so Item would find nothing and the button is reached through
        // OpenDialog.
        HWND dialogWindow = OpenDialog();
        ScheduleClick(tp_, 600, GetDlgItem(dialogWindow, IDOK));
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(HelpWindow(), 0);
    EXPECT_EQ(StoredPasswordLine(), StoredForm("abc"));
}

TEST_F(ChangePasswordHelpTest, ALaterOpeningInTheSameRunAlsoQuitsHelp) {
    ScheduleScript(tp_, "100 key Alt+H\n");
    Probes probes(tp_);
    probes.at(200, [&] {
        HWND dialogWindow = OpenDialog();
        ScheduleClick(tp_, 300, GetDlgItem(dialogWindow, IDCANCEL));
    });
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(HelpWindow(), 0);

    // Help is up again by other means; the next opening does not use it, yet quits it.
    WinHelp(0, "control.hlp", HELP_CONTEXT, 9001);
    ASSERT_NE(HelpWindow(), 0);
    // The clock runs on from 300, where the first opening ended, so the second needs later times.
    probes.at(500, [&] {
        HWND dialogWindow = OpenDialog();
        ScheduleClick(tp_, 600, GetDlgItem(dialogWindow, IDCANCEL));
    });
    EXPECT_EQ(Run(), 0);
    // Opening and cancelling without Help leaves a foreign Help window alone in a run where the
    // dialog's Help was never used; the earlier Alt+H makes the difference.
    EXPECT_EQ(HelpWindow(), 0);
}

TEST_F(ChangePasswordHelpTest, WithoutHelpUsedHelpIsLeftAlone) {
    WinHelp(0, "control.hlp", HELP_CONTEXT, 9001);
    ASSERT_NE(HelpWindow(), 0);
    Probes probes(tp_);
    probes.at(100, [&] {
        HWND dialogWindow = OpenDialog();
        ScheduleClick(tp_, 200, GetDlgItem(dialogWindow, IDCANCEL));
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_NE(HelpWindow(), 0);
}

TEST_F(ChangePasswordHelpTest, HelpThatCannotStartShowsTheMemoryMessage) {
    // Fails one WinHelp call, the one made by the Alt+H at 100; the next goes through.
    tp_.failures().failNext(Service::WinHelp);
    ScheduleScript(tp_, "50 type abc\n100 key Alt+H\n");
    Probes probes(tp_);
    BoxSeen box;
    probes.at(200, [&] { box = LookForBox(HelpNoMemoryText); });
    ScheduleScript(tp_, "300 key Return\n");
    probes.at(400, [&] {
        // The dialog is as it was.
        EXPECT_EQ(TextLength(IDC_NEW_PASSWORD), 3);
        // Closing the box gives the activation back to the dialog, which the Alt+H at 500 depends
        // on.
        EXPECT_EQ(GetActiveWindow(), Dialog());
    });
    // A second Help works: the failure is not remembered.
    ScheduleScript(tp_, "500 key Alt+H\n");
    probes.at(600, [&] { EXPECT_NE(HelpWindow(), 0); });
    probes.at(700, [&] {
        HWND dialogWindow = OpenDialog();
        ScheduleClick(tp_, 800, GetDlgItem(dialogWindow, IDCANCEL));
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(box.shown);
    // This box carries the prompt's caption, not the "Change Password" of the two password
    // messages.
    EXPECT_EQ(box.caption, PromptCaption);
    EXPECT_TRUE(box.hasText);
    EXPECT_EQ(HelpWindow(), 0);
}

TEST_F(ChangePasswordHelpTest, F1ThroughTheHookOpensHelpAndTheBoxNeverSeesIt) {
    // As the module's main routine installs it.
    LoadString(tp_.instance(), IDS_SETTINGS_SECTION, SettingsSection, sizeof(SettingsSection));
    // Registering the same string gives the same message number throughout the session, so hook
    // and dialog can agree on it by name. Zero would mean that registration failed.
    HelpMessage = RegisterWindowMessage(SettingsSection);
    ASSERT_NE(HelpMessage, 0);
    HelpHook = MakeProcInstance(AsFarProc(HELPMESSAGEFILTERHOOKFUNCTION), tp_.instance());
    // A WH_MSGFILTER hook sees a dialog's messages before they are dispatched, so it can take F1
    // before the edit box gets it. It must be in place before Run.
    PreviousHook = SetWindowsHook(WH_MSGFILTER, FromFarProc<HOOKPROC>(HelpHook));

    ScheduleScript(tp_, "100 type ab\n200 key F1\n");
    Probes probes(tp_);
    probes.at(300, [&] {
        ASSERT_NE(HelpWindow(), 0);
        HWND dialogWindow = OpenDialog();
        // Still the two letters of "ab": F1 left the text as it was.
        EXPECT_EQ(GetWindowTextLength(GetDlgItem(dialogWindow, IDC_NEW_PASSWORD)), 2);
        ScheduleClick(tp_, 400, GetDlgItem(dialogWindow, IDCANCEL));
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(HelpWindow(), 0);
    // Unhook first: freeing the instance while it is still installed would leave the hook chain
    // pointing at a freed procedure.
    UnhookWindowsHook(WH_MSGFILTER, FromFarProc<HOOKPROC>(HelpHook));
    FreeProcInstance(HelpHook);
}

}  // namespace
}  // namespace glimra::testing
