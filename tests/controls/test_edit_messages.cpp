// The edit box's messages and notifications: changes, focus, the limit, the selection
// messages, the password mask, and how wide a box without ES_AUTOHSCROLL lets text grow.
#include "edit_fixture.h"

namespace glimra::testing {
namespace {

// Drives a live edit control with keystrokes and window messages, then compares its text, its
// selection and the notification codes logged for its control id. A test brings the box into its
// starting state first and clears the log after that, since taking the focus or setting the text
// notifies too and would spoil an exact comparison of codes. A box made without an id answers as
// 107, and a second one beside it is given 108.
class EditMessages : public EditTest {};

const std::vector<WORD> UpdateChange{EN_UPDATE, EN_CHANGE};

TEST_F(EditMessages, EveryChangeNotifiesUpdateThenChange) {
    HWND box = edit();
    SetFocus(box);
    log_.clear();
    type("a");
    EXPECT_EQ(notifications(107), UpdateChange);
    log_.clear();
    press(VK_BACK);
    EXPECT_EQ(notifications(107), UpdateChange);
    log_.clear();
    SetWindowText(box, "30");
    EXPECT_EQ(notifications(107), UpdateChange);
    EXPECT_EQ(TextOf(box), "30");
    log_.clear();
    // SetWindowText has left the caret at 0, so the replacement goes in front of "30" and gives
    // "x30".
    SendMessage(box, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("x"));
    EXPECT_EQ(notifications(107), UpdateChange);
    EXPECT_EQ(TextOf(box), "x30");
}

TEST_F(EditMessages, WhatChangesNothingNotifiesNothing) {
    HWND box = edit("ab");
    SetFocus(box);
    select(box, 0, 0);
    log_.clear();
    press(VK_BACK);
    press(VK_LEFT);
    // End puts the caret behind "b", so Delete has nothing to its right. At position 0 it would
    // take the "a" and notify.
    press(VK_END);
    press(VK_DELETE);
    select(box, 0, 2);
    SendMessage(box, WM_COPY, 0, 0);
    EXPECT_TRUE(notifications(107).empty());
    EXPECT_EQ(TextOf(box), "ab");
}

TEST_F(EditMessages, FocusChangesNotify) {
    HWND box = edit();
    HWND other = edit("", WS_BORDER, 160, 108);
    log_.clear();
    SetFocus(box);
    SetFocus(other);
    // A 16-bit WM_COMMAND has the control id in wParam, and in lParam the control's handle in the
    // low word and the notification code in the high word.
    std::vector<std::pair<WPARAM, WORD>> seen;
    for (const LoggedMessage& m : log_.of(parent_, WM_COMMAND))
        seen.emplace_back(m.wParam, HIWORD(static_cast<DWORD>(m.lParam)));
    EXPECT_EQ(seen, (std::vector<std::pair<WPARAM, WORD>>{
                        {107, EN_SETFOCUS}, {107, EN_KILLFOCUS}, {108, EN_SETFOCUS}}));
    // The control's own handle travels with each.
    EXPECT_EQ(LOWORD(static_cast<DWORD>(log_.of(parent_, WM_COMMAND)[0].lParam)), box);
}

TEST_F(EditMessages, TypingPastTheLimitIsRefusedWithMaxText) {
    HWND box = edit();
    SendMessage(box, EM_LIMITTEXT, 3, 0);
    SetFocus(box);
    log_.clear();
    type("abcd");
    EXPECT_EQ(TextOf(box), "abc");
    // Each of "a", "b" and "c" gives a pair; the refused "d" gives EN_MAXTEXT alone: 3 * 2 + 1 = 7
    // codes.
    std::vector<WORD> expected{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE,
                               EN_UPDATE, EN_CHANGE, EN_MAXTEXT};
    EXPECT_EQ(notifications(107), expected);
    // Over a selection there is room again.
    select(box, 0, 1);
    // The "z" takes the place of the selected "a", so the length stays 3 and the limit is kept.
    type("z");
    EXPECT_EQ(TextOf(box), "zbc");
}

TEST_F(EditMessages, ReplaceSelKeepsWhatFitsTheLimit) {
    HWND box = edit("ab");
    SendMessage(box, EM_LIMITTEXT, 4, 0);
    select(box, 2, 2);
    log_.clear();
    // Two of the four places are taken, so "cd" goes in and "ef" is dropped.
    SendMessage(box, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("cdef"));
    EXPECT_EQ(TextOf(box), "abcd");
    // EN_MAXTEXT comes ahead of the pair here, because one message both overruns the limit and
    // changes the text.
    EXPECT_EQ(notifications(107), (std::vector<WORD>{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(selection(box), std::make_pair(4, 4));
}

TEST_F(EditMessages, DefaultLimitIsThirtyThousand) {
    HWND box = edit("");
    // One short of the limit: "y" becomes character 30000 and "z" is refused. Only the last code
    // is checked, as "y" has notified before it.
    std::string full(29999, 'x');
    SetWindowText(box, full.c_str());
    SetFocus(box);
    select(box, 29999, 29999);
    log_.clear();
    type("yz");
    EXPECT_EQ(GetWindowTextLength(box), 30000);
    EXPECT_EQ(notifications(107).back(), EN_MAXTEXT);
}

TEST_F(EditMessages, SetTextIsNotBoundByTheLimit) {
    HWND box = edit();
    SendMessage(box, EM_LIMITTEXT, 2, 0);
    SetWindowText(box, "abcdef");
    EXPECT_EQ(TextOf(box), "abcdef");
    EXPECT_EQ(GetWindowTextLength(box), 6);
}

TEST_F(EditMessages, SetSelReadsAsGetSelGivesItBack) {
    struct Case {
        int start;
        int end;
        std::pair<int, int> got;
    };
    const Case cases[] = {
        {1, 3, {1, 3}},  {3, 1, {1, 3}},   // either order
        {0, -1, {0, 5}}, {2, 99, {2, 5}},  // -1 and past the end are the end
        {4, 4, {4, 4}},
    };
    HWND box = edit("Hello");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        select(box, c.start, c.end);
        EXPECT_EQ(selection(box), c.got);
    }
    // This leaves the caret at 3, so the start of -1 that follows must collapse the selection to
    // (3, 3), not to 0.
    select(box, 1, 3);
    select(box, -1, 0);  // takes the selection away, at the caret
    EXPECT_EQ(selection(box), std::make_pair(3, 3));
}

TEST_F(EditMessages, GetTextCutsToTheBuffer) {
    HWND box = edit("Glimra");
    // Filled with '?' so that a missing terminator would show. Four bytes hold three characters
    // and the null, and the count returned leaves the null out.
    char small[4] = {'?', '?', '?', '?'};
    EXPECT_EQ(GetWindowText(box, small, sizeof small), 3);
    EXPECT_STREQ(small, "Gli");
}

TEST_F(EditMessages, PasswordBoxKeepsTheTextAndRefusesCopyAndCut) {
    HWND box = edit("", WS_BORDER | ES_PASSWORD);
    SetFocus(box);
    type("Secret");
    char typed[32] = {};
    GetWindowText(box, typed, sizeof typed);
    EXPECT_TRUE(std::string(typed) == "Secret");  // a password is never printed
    // With the whole text selected, a cut or copy that was not refused would have something to act
    // on.
    select(box, 0, -1);
    log_.clear();
    SendMessage(box, WM_CUT, 0, 0);
    SendMessage(box, WM_COPY, 0, 0);
    GetWindowText(box, typed, sizeof typed);
    EXPECT_TRUE(std::string(typed) == "Secret");
    EXPECT_TRUE(notifications(107).empty());
}

TEST_F(EditMessages, ClearDeletesTheSelectionUnlessReadOnly) {
    HWND box = edit("Hello");
    select(box, 1, 4);
    SendMessage(box, WM_CLEAR, 0, 0);
    EXPECT_EQ(TextOf(box), "Ho");
    SendMessage(box, EM_SETREADONLY, TRUE, 0);
    // The whole of "Ho" is selected, so any of the three edits below would change the text if it
    // got through.
    select(box, 0, 2);
    SendMessage(box, WM_CLEAR, 0, 0);
    SetFocus(box);
    type("x");
    press(VK_DELETE);
    EXPECT_EQ(TextOf(box), "Ho");
}

TEST_F(EditMessages, WithoutAutoScrollTypingStopsAtTheBoxWidth) {
    HWND narrow = edit("", WS_BORDER, 40);
    SetFocus(narrow);
    log_.clear();
    type("mmmmmmmmmmmmmmmmmmmm");
    int kept = GetWindowTextLength(narrow);
    // Bounds instead of an exact count, because how many of the twenty fit depends on the font's
    // widths.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 20);
    EXPECT_EQ(notifications(107).back(), EN_MAXTEXT);
    // Narrower characters still go in where a wide one would not.
    type("i");
    // Not strictly greater: the room left over may be too small even for an "i".
    EXPECT_GE(GetWindowTextLength(narrow), kept);

    HWND scrolling = edit("", WS_BORDER | ES_AUTOHSCROLL, 40, 108);
    SetFocus(scrolling);
    type("mmmmmmmmmmmmmmmmmmmm");
    EXPECT_EQ(GetWindowTextLength(scrolling), 20);
}

TEST_F(EditMessages, AnswersTheDialogCodesOfAnEditBox) {
    HWND box = edit();
    EXPECT_EQ(SendMessage(box, WM_GETDLGCODE, 0, 0),
              DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL);
}

TEST_F(EditMessages, ModifyFlagFollowsTheUser) {
    HWND box = edit("x");
    EXPECT_EQ(SendMessage(box, EM_GETMODIFY, 0, 0), FALSE);
    SetFocus(box);
    type("y");
    EXPECT_EQ(SendMessage(box, EM_GETMODIFY, 0, 0), TRUE);
    // Text set by the program counts as unmodified, so the flag that typing raised goes down
    // again.
    SetWindowText(box, "z");
    EXPECT_EQ(SendMessage(box, EM_GETMODIFY, 0, 0), FALSE);
}

TEST_F(EditMessages, ReadOnlyMultiLineTakesNoTyping) {
    HWND note = make("EDIT", "All screen saver features", WS_BORDER | ES_MULTILINE | ES_READONLY,
                     10, 10, 200, 50, 1022);
    log_.clear();
    SetFocus(note);
    type("abc");
    press(VK_BACK);
    EXPECT_EQ(TextOf(note), "All screen saver features");
    // Cleared before the focus came, the log holds EN_SETFOCUS and nothing else: refused keys
    // raise neither a change nor EN_MAXTEXT.
    EXPECT_TRUE(notifications(1022) == (std::vector<WORD>{EN_SETFOCUS}));
}

TEST_F(EditMessages, UpperCaseBoxUpperCasesWhatIsTyped) {
    HWND box = edit("", WS_BORDER | ES_AUTOHSCROLL | ES_UPPERCASE);
    SetFocus(box);
    // In the Windows ANSI character set 0xE9 is the small e with acute and 0xC9 its capital, so
    // the conversion has to reach beyond ASCII.
    type("ab\xe9");
    EXPECT_EQ(TextOf(box), "AB\xc9");
}

}  // namespace
}  // namespace glimra::testing
