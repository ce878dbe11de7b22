// The dialog keyboard: Tab and the arrows, Return and Escape, the default push button
// following the focus, and mnemonics.
#include "dialog_fixture.h"

namespace glimra::testing {
namespace {

class DialogKeyboardTest : public DialogTest {
public:
    DialogKeyboardTest() {
        // Commands are recorded, never acted on: each dialog ends by its timer.
        on(WM_COMMAND, [](HWND, UINT, WPARAM, LPARAM) -> std::optional<BOOL> { return TRUE; });
    }

    // Checks as the probe buttons hold them, read while the dialog runs.
    std::vector<int> checked_;
    // Both paths return nullopt, so the timer's message goes on to what ends the dialog. The ids
    // are collected in the order of the list, not the order of the clicks, and checked_ is added
    // to, so a test with several runs has to clear it.
    void recordChecksAtEnd() {
        on(WM_TIMER, [this](HWND dialog, UINT, WPARAM id, LPARAM) -> std::optional<BOOL> {
            if (id != EndTimer) return std::nullopt;
            for (int c : {Alpha, Beta, Gamma, Delta, CheckBox})
                if (IsDlgButtonChecked(dialog, c)) checked_.push_back(c);
            return std::nullopt;
        });
    }

    // The log keeps the commands of earlier runs, so a test notes the count before a run and asks
    // for the rest. With 3 noted and 5 now held, the last 2 come back; the min keeps the start
    // within the list if first is larger than its size.
    std::vector<int> commandsFrom(std::size_t first) const {
        std::vector<int> all = commands();
        return {all.begin() + static_cast<long>(std::min(first, all.size())), all.end()};
    }
};

TEST_F(DialogKeyboardTest, TabVisitsEnabledShownTabStopsAndGoesRound) {
    for (std::uint32_t t = 10; t <= 60; t += 10) key(t, VK_TAB);
    keyWith(70, VK_SHIFT, VK_TAB);
    keyWith(80, VK_SHIFT, VK_TAB);
    endAt(100, 0);
    run(ProbeDialog);
    // Not the label, the radio buttons after the group's first, the hidden or the
    // disabled button.
    EXPECT_EQ(focusHistory(), (std::vector<int>{NameEdit, Alpha, CheckBox, IDOK, IDCANCEL,
                                                HelpButton, NameEdit, HelpButton, IDCANCEL}));
    EXPECT_TRUE(commands().empty());
}

TEST_F(DialogKeyboardTest, TabbingIntoAnEditBoxSelectsItsText) {
    for (std::uint32_t t = 10; t <= 60; t += 10) key(t, VK_TAB);
    endAt(100, 0);
    run(ProbeDialog);
    // EM_SETSEL packs the start into the low word of lParam and the end into the high word; 0 and
    // 0xFFFF take in all the text.
    std::vector<LPARAM> selections;
    for (const LoggedMessage& m : log_.all())
        if (m.message == EM_SETSEL) selections.push_back(m.lParam);
    // Once as the dialog starts on it, once when Tab comes back round.
    EXPECT_EQ(selections, (std::vector<LPARAM>{MAKELPARAM(0, 0xFFFF), MAKELPARAM(0, 0xFFFF)}));
}

TEST_F(DialogKeyboardTest, ArrowsGoRoundTheGroupAndClickAutoRadioButtons) {
    key(10, VK_TAB);    // Alpha
    key(20, VK_DOWN);   // Beta
    key(30, VK_DOWN);   // Delta: Gamma is disabled
    key(40, VK_RIGHT);  // round to Alpha
    key(50, VK_UP);     // back round to Delta
    recordChecksAtEnd();
    endAt(100, 0);
    run(ProbeDialog);
    EXPECT_EQ(focusHistory(), (std::vector<int>{NameEdit, Alpha, Beta, Delta, Alpha, Delta}));
    // Reaching Alpha by Tab gives no command; the four arrows give one each. The last click leaves
    // just Delta checked, since automatic radio buttons clear the others of their group.
    EXPECT_EQ(commands(), (std::vector<int>{Beta, Delta, Alpha, Delta}));
    EXPECT_EQ(checked_, (std::vector<int>{Delta}));
}

TEST_F(DialogKeyboardTest, ArrowsInAPushButtonGroupMoveWithoutClicking) {
    for (std::uint32_t t = 10; t <= 30; t += 10) key(t, VK_TAB);  // to OK
    key(40, VK_RIGHT);
    key(50, VK_RIGHT);
    key(60, VK_RIGHT);  // round to OK
    endAt(100, 0);
    run(ProbeDialog);
    EXPECT_EQ(focusHistory(),
              (std::vector<int>{NameEdit, Alpha, CheckBox, IDOK, IDCANCEL, HelpButton, IDOK}));
    EXPECT_TRUE(commands().empty());
}

TEST_F(DialogKeyboardTest, AControlThatWantsArrowsKeepsThem) {
    key(10, VK_RIGHT);
    key(20, VK_DOWN);
    endAt(100, 0);
    run(ProbeDialog);
    EXPECT_EQ(focusHistory(), (std::vector<int>{NameEdit}));
    HWND edit = 0;
    std::vector<WPARAM> keys;
    // The unmoved focus alone would not show that the keys arrived. The log must also hold them as
    // WM_KEYDOWN, in the order they were pressed.
    for (const LoggedMessage& m : log_.all())
        if (m.message == WM_KEYDOWN) {
            keys.push_back(m.wParam);
            edit = m.hwnd;
        }
    EXPECT_EQ(keys, (std::vector<WPARAM>{VK_RIGHT, VK_DOWN}));
    EXPECT_NE(edit, 0);
}

TEST_F(DialogKeyboardTest, ReturnAndEscapeCommand) {
    struct Case {
        const char* what;
        WORD dialog;
        int tabs;         // Tab presses before the key
        WORD setDefault;  // DM_SETDEFID in WM_INITDIALOG (0: none)
        WPARAM vk;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"Return from an edit box: the default button", ProbeDialog, 0, 0, VK_RETURN, {IDOK}},
        {"Return on a push button: that button", ProbeDialog, 5, 0, VK_RETURN, {HelpButton}},
        {"Return on a check box: the default button", ProbeDialog, 2, 0, VK_RETURN, {IDOK}},
        {"Return with a default id set", ProbeDialog, 0, HelpButton, VK_RETURN, {HelpButton}},
        {"Return without a default button: OK", PlainDialog, 0, 0, VK_RETURN, {IDOK}},
        {"Return to a box that wants every key", MultiLineDialog, 0, 0, VK_RETURN, {}},
        {"Escape", ProbeDialog, 0, 0, VK_ESCAPE, {IDCANCEL}},
        {"Escape on a push button", ProbeDialog, 5, 0, VK_ESCAPE, {IDCANCEL}},
    };
    // Key times count on through all the runs of this test, so each case gets its own 200 ms. Five
    // Tabs fall at base + 10 to base + 50, the tested key at base + 60, and the dialog ends at
    // base + 200.
    std::uint32_t base = 0;
    for (const Case& c : cases) {
        std::size_t before = commands().size();
        std::uint32_t t = base;
        for (int i = 0; i < c.tabs; ++i) key(t += 10, VK_TAB);
        key(t += 10, c.vk);
        endAt(base + 200, 0);
        // This drops the WM_INITDIALOG handler of an earlier case, which would otherwise set its
        // default id in the following dialogs as well.
        handlers_.resize(1);  // the command recorder
        if (c.setDefault != 0) {
            WORD id = c.setDefault;
            on(WM_INITDIALOG, [id](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
                SendMessage(dialog, DM_SETDEFID, id, 0);
                return TRUE;
            });
        }
        run(c.dialog);
        EXPECT_EQ(commandsFrom(before), c.expected) << c.what;
        base += 200;
    }
}

TEST_F(DialogKeyboardTest, EscapeNamesTheCancelButton) {
    key(10, VK_ESCAPE);
    endAt(100, 0);
    HWND cancel = 0;
    on(WM_INITDIALOG, [&](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
        cancel = GetDlgItem(dialog, IDCANCEL);
        return TRUE;
    });
    run(ProbeDialog);
    auto calls = callsOf(WM_COMMAND);
    ASSERT_EQ(calls.size(), 1u);
    // lParam carries the button's handle in the low word and the notification code in the high
    // word, so Escape looks to the dialog procedure like a click on Cancel.
    EXPECT_EQ(calls[0].lParam, MAKELPARAM(cancel, BN_CLICKED));
}

// Ctrl+Esc is the system's key for the Task List, not the dialog's Escape: the dialog gets
// SC_TASKLIST, and with no Task List to show nothing happens.
TEST_F(DialogKeyboardTest, CtrlEscapeIsTheTaskListNotCancel) {
    keyWith(10, VK_CONTROL, VK_ESCAPE);
    endAt(100, 0);
    run(ProbeDialog);
    EXPECT_TRUE(callsOf(WM_COMMAND).empty());
    auto commands = callsOf(WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, SC_TASKLIST);
}

TEST_F(DialogKeyboardTest, APushButtonIsTheDefaultWhileItHasTheFocus) {
    for (std::uint32_t t = 10; t <= 60; t += 10) key(t, VK_TAB);  // ... OK, Cancel, Help, edit
    endAt(100, 0);
    run(ProbeDialog);
    std::vector<std::pair<HWND, WPARAM>> styles;
    for (const LoggedMessage& m : log_.all())
        if (m.message == BM_SETSTYLE) styles.emplace_back(m.hwnd, m.wParam);
    // The first three Tabs send nothing, as OK already has the default look when the focus reaches
    // it. Each of the next three changes two buttons, which gives six messages. The count must be
    // checked before the indexing below.
    ASSERT_EQ(styles.size(), 6u);
    // The handles come from the messages themselves: entry 0 is the first button to lose the look,
    // and entries 1 and 3 are those that gain it.
    HWND ok = styles[0].first;
    HWND cancel = styles[1].first;
    HWND help = styles[3].first;
    auto expect = std::vector<std::pair<HWND, WPARAM>>{
        {ok, BS_PUSHBUTTON},     {cancel, BS_DEFPUSHBUTTON},  // Cancel focused
        {cancel, BS_PUSHBUTTON}, {help, BS_DEFPUSHBUTTON},    // Help focused
        {ok, BS_DEFPUSHBUTTON},  {help, BS_PUSHBUTTON},       // the edit box: OK again
    };
    EXPECT_EQ(styles, expect);
    // Handles go up in creation order: OK, Cancel, Help.
    EXPECT_LT(ok, cancel);
    EXPECT_LT(cancel, help);
}

TEST_F(DialogKeyboardTest, SettingTheDefaultIdMovesTheDefaultLook) {
    on(WM_INITDIALOG, [](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
        SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
        return TRUE;
    });
    HWND ok = 0;
    HWND cancel = 0;
    endAt(50, 0);
    on(WM_TIMER, [&](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
        ok = GetDlgItem(dialog, IDOK);
        cancel = GetDlgItem(dialog, IDCANCEL);
        EXPECT_EQ(StyleOf(ok) & 0x0F, BS_PUSHBUTTON);
        EXPECT_EQ(StyleOf(cancel) & 0x0F, BS_DEFPUSHBUTTON);
        return std::nullopt;
    });
    run(ProbeDialog);
    // A nonzero handle shows that the timer's handler ran; otherwise its two style checks could
    // have been skipped unnoticed.
    EXPECT_NE(ok, 0);
}

TEST_F(DialogKeyboardTest, MnemonicsClickButtonsAndLabelsFocusTheNextControl) {
    struct Case {
        const char* what;
        int tabs;
        bool alt;
        unsigned char letter;
        std::vector<int> focus;  // after the dialog's first focus
        std::vector<int> commands;
        std::vector<int> checked;
    };
    // A label cannot take the focus, so its mnemonic passes on to the next control; the one Tab
    // first moves away from the edit box so that the return shows. A plain letter works as a
    // mnemonic on a button but is typed in an edit box.
    const Case cases[] = {
        {"Alt+B clicks a radio button", 0, true, 'b', {Beta}, {Beta}, {Beta}},
        {"Alt+N: the label's edit box", 1, true, 'n', {Alpha, NameEdit}, {}, {}},
        {"a plain letter on a button", 1, false, 'c', {Alpha, CheckBox}, {CheckBox}, {CheckBox}},
        {"a plain letter in an edit box is typed", 0, false, 'c', {}, {}, {}},
        {"Alt+ a disabled button's letter", 0, true, 'g', {}, {}, {}},
        {"Alt+H: not the hidden button, Help", 0, true, 'h', {HelpButton}, {HelpButton}, {}},
        {"Alt+ a letter no control has", 0, true, 'z', {}, {}, {}},
    };
    std::uint32_t base = 0;
    for (const Case& c : cases) {
        focusIds_.clear();
        checked_.clear();
        std::size_t before = commands().size();
        std::uint32_t t = base;
        for (int i = 0; i < c.tabs; ++i) key(t += 10, VK_TAB);
        // The virtual key of a letter is its capital: 'b' gives 98 - 97 + 65 = 66, the code of
        // 'B'. The letter itself goes along as the character.
        WPARAM vk = static_cast<WPARAM>(c.letter - 'a' + 'A');
        if (c.alt) keyWith(t += 10, VK_MENU, vk, c.letter);
        else key(t += 10, vk, c.letter);
        handlers_.resize(1);
        recordChecksAtEnd();
        endAt(base + 200, 0);
        run(ProbeDialog);
        // The first entry is the focus the dialog starts with, which the cases leave out. There
        // must be one, or begin() + 1 would pass the end.
        std::vector<int> focus(focusIds_.begin() + 1, focusIds_.end());
        EXPECT_EQ(focus, c.focus) << c.what;
        EXPECT_EQ(commandsFrom(before), c.commands) << c.what;
        EXPECT_EQ(checked_, c.checked) << c.what;
        base += 200;
    }
}

TEST_F(DialogKeyboardTest, APlainLetterReachesAnEditBoxAsACharacter) {
    typeChar(10, 'c');
    endAt(100, 0);
    run(ProbeDialog);
    std::vector<WPARAM> chars;
    for (const LoggedMessage& m : log_.all())
        if (m.message == WM_CHAR) chars.push_back(m.wParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{'c'}));
    // The same letter clicks the check box when a button has the focus, so an empty command list
    // shows that the edit box took it as text.
    EXPECT_TRUE(commands().empty());
}

}  // namespace
}  // namespace glimra::testing
