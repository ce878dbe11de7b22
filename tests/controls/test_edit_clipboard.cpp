// Cut, copy and paste in edit boxes: the keys that ask for them, what a password box and
// a read-only box refuse, what a paste puts in (one line, the box's letter case, the
// limit), the notifications, and a clipboard that cannot be had losing nothing.
#include <ostream>

#include "case_name.h"
#include "clipboard_probe.h"
#include "edit_fixture.h"
#include "user/dialog/dialog_template.h"

namespace glimra::testing {
namespace {

// Drives an edit box by keys or messages and compares its text, its selection and the clipboard
// afterwards. Most tests first put "clip" on the clipboard, so that an action that must not touch
// it can be told from one that does. Where notifications count, log_ is cleared right before the
// action, so that notifications(107) holds only what the action caused.
class EditClipboard : public EditTest {
protected:
    // A key with modifiers held, as the keyboard gives it: Ctrl with a letter types the
    // letter's control character.
    void chord(const std::vector<WPARAM>& modifiers, WPARAM vk) {
        bool ctrl = std::find(modifiers.begin(), modifiers.end(), VK_CONTROL) != modifiers.end();
        unsigned char character = 0;
        // Keeping the low five bits turns a letter into its control character: 'C' is 0x43 and
        // becomes 0x03. Without Ctrl the capital itself is typed, which is why the CLetterIsTyped
        // case ends with "HCo". Keys that are no letters, such as Insert, carry character 0.
        if (vk >= 'A' && vk <= 'Z') character = static_cast<unsigned char>(ctrl ? vk & 0x1F : vk);
        for (WPARAM m : modifiers) keyDown(m);
        keyDown(vk, character);
        keyUp(vk);
        for (WPARAM m : modifiers) keyUp(m);
    }
    // What another program put on the clipboard before the test.
    void clipboardHolds(const std::string& text) { ASSERT_TRUE(PutClipboardText(parent_, text)); }
    std::string clipboard() const { return ClipboardText().value_or("<no text>"); }
};

// One key and what it must leave behind: modifiers and key are the input, while text, selStart,
// selEnd and clipboard are the expected result.
struct KeyCase {
    const char* name;
    std::vector<WPARAM> modifiers;
    WPARAM key;
    const char* text;
    int selStart;
    int selEnd;
    const char* clipboard;
};
// The test framework prints a parameter through this operator, so a failure names the case instead
// of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.name; }

class EditClipboardKeys : public EditClipboard, public ::testing::WithParamInterface<KeyCase> {};

// Each case starts from "Hello" with "ell" selected and "clip" on the clipboard.
TEST_P(EditClipboardKeys, KeyDoesItsCommand) {
    const KeyCase& c = GetParam();
    clipboardHolds("clip");
    HWND box = edit("Hello");
    SetFocus(box);
    select(box, 1, 4);
    chord(c.modifiers, c.key);
    EXPECT_EQ(TextOf(box), c.text);
    EXPECT_EQ(selection(box), std::make_pair(c.selStart, c.selEnd));
    EXPECT_EQ(clipboard(), c.clipboard);
}

// A cut leaves the caret where the selection began, at 1. A paste replaces "ell" and puts the
// caret behind the new text: 1 + 4 characters of "clip" = 5. The cases with Insert, C and Delete
// alone use the same keys without a modifier, to show that it is the modifier that makes them
// commands.
const KeyCase KeyCases[] = {
    {"CtrlCCopies", {VK_CONTROL}, 'C', "Hello", 1, 4, "ell"},
    {"CtrlInsertCopies", {VK_CONTROL}, VK_INSERT, "Hello", 1, 4, "ell"},
    {"CtrlXCuts", {VK_CONTROL}, 'X', "Ho", 1, 1, "ell"},
    {"ShiftDeleteCuts", {VK_SHIFT}, VK_DELETE, "Ho", 1, 1, "ell"},
    {"CtrlVPastes", {VK_CONTROL}, 'V', "Hclipo", 5, 5, "clip"},
    {"ShiftInsertPastes", {VK_SHIFT}, VK_INSERT, "Hclipo", 5, 5, "clip"},
    {"CtrlShiftCStillCopies", {VK_CONTROL, VK_SHIFT}, 'C', "Hello", 1, 4, "ell"},
    {"InsertAloneDoesNothing", {}, VK_INSERT, "Hello", 1, 4, "clip"},
    {"CLetterIsTyped", {}, 'C', "HCo", 2, 2, "clip"},
    {"DeleteAloneDeletesWithoutCopying", {}, VK_DELETE, "Ho", 1, 1, "clip"},
};
INSTANTIATE_TEST_SUITE_P(Cases, EditClipboardKeys, ::testing::ValuesIn(KeyCases), CaseName{});

// A caret at 2 with nothing selected must not make either message empty the clipboard or replace
// its text with an empty string.
TEST_F(EditClipboard, CopyAndCutWithoutASelectionLeaveTheClipboardAlone) {
    clipboardHolds("clip");
    HWND box = edit("Hello");
    select(box, 2, 2);
    log_.clear();
    SendMessage(box, WM_COPY, 0, 0);
    SendMessage(box, WM_CUT, 0, 0);
    EXPECT_EQ(clipboard(), "clip");
    EXPECT_EQ(TextOf(box), "Hello");
    EXPECT_TRUE(notifications(107).empty());
}

// The paste lands between the two letters and the caret follows it, from 1 to 1 + 4 = 5. The
// second paste therefore goes in at 5, behind the first, and gives "aclipclipb". The notifications
// come in a fixed order, EN_UPDATE before EN_CHANGE, once for the whole paste and not for each
// character.
TEST_F(EditClipboard, PasteAtTheCaretInsertsAndNotifiesAsTyping) {
    clipboardHolds("clip");
    HWND box = edit("ab");
    select(box, 1, 1);
    log_.clear();
    SendMessage(box, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(box), "aclipb");
    EXPECT_EQ(selection(box), std::make_pair(5, 5));
    EXPECT_EQ(notifications(107), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(SendMessage(box, EM_GETMODIFY, 0, 0), TRUE);
    // The clipboard keeps its text for the next paste.
    SendMessage(box, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(box), "aclipclipb");
}

TEST_F(EditClipboard, CutNotifiesAsDeleting) {
    HWND box = edit("Hello");
    select(box, 0, 2);
    log_.clear();
    SendMessage(box, WM_CUT, 0, 0);
    EXPECT_EQ(notifications(107), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(clipboard(), "He");
}

// Each refusal is tried by key and by message, with the whole text selected, so that a missing
// selection cannot be the reason nothing was copied. The selection has to survive all five
// attempts: the final paste gives exactly "clip" only because it still replaces all of "Secret".
TEST_F(EditClipboard, PasswordBoxRefusesCopyAndCutButTakesAPaste) {
    clipboardHolds("clip");
    HWND box = edit("Secret", WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL);
    SetFocus(box);
    select(box, 0, -1);
    log_.clear();
    chord({VK_CONTROL}, 'C');
    chord({VK_CONTROL}, 'X');
    chord({VK_SHIFT}, VK_DELETE);
    SendMessage(box, WM_COPY, 0, 0);
    SendMessage(box, WM_CUT, 0, 0);
    EXPECT_TRUE(clipboard() == "clip");  // a password is never printed
    EXPECT_TRUE(TextOf(box) == "Secret");
    EXPECT_TRUE(notifications(107).empty());
    chord({VK_CONTROL}, 'V');
    EXPECT_TRUE(TextOf(box) == "clip");
}

// The box keeps its ES_PASSWORD style here and loses only its mask character, so the refusal to
// copy must depend on the character and not on the style.
TEST_F(EditClipboard, BoxWhosePasswordCharacterWasTakenAwayCopies) {
    HWND box = edit("shown", WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL);
    SendMessage(box, EM_SETPASSWORDCHAR, 0, 0);
    select(box, 0, -1);
    SendMessage(box, WM_COPY, 0, 0);
    EXPECT_EQ(clipboard(), "shown");
}

// The closing Ctrl+C copies "ix", characters 1 to 3 of "Fixed", which also shows that the refused
// commands left the selection in place.
TEST_F(EditClipboard, ReadOnlyBoxCopiesButRefusesCutPasteAndClear) {
    clipboardHolds("clip");
    HWND box = edit("Fixed", WS_BORDER | ES_READONLY | ES_AUTOHSCROLL);
    SetFocus(box);
    select(box, 1, 3);
    log_.clear();
    chord({VK_CONTROL}, 'X');
    chord({VK_CONTROL}, 'V');
    SendMessage(box, WM_CUT, 0, 0);
    SendMessage(box, WM_PASTE, 0, 0);
    SendMessage(box, WM_CLEAR, 0, 0);
    EXPECT_EQ(TextOf(box), "Fixed");
    EXPECT_EQ(clipboard(), "clip");
    EXPECT_TRUE(notifications(107).empty());
    chord({VK_CONTROL}, 'C');
    EXPECT_EQ(clipboard(), "ix");
}

// One paste: style is added to the common styles of the box, clipboard is what gets pasted over
// selStart to selEnd of start, and text is the whole content expected afterwards.
struct PasteCase {
    const char* name;
    DWORD style;
    std::string clipboard;
    const char* start;
    int selStart;
    int selEnd;
    const char* text;
};
std::ostream& operator<<(std::ostream& out, const PasteCase& c) { return out << c.name; }

class EditPaste : public EditClipboard, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(EditPaste, PutsInWhatTheBoxWouldTake) {
    const PasteCase& c = GetParam();
    clipboardHolds(c.clipboard);
    // ES_AUTOHSCROLL keeps the width of the box from cutting the paste short, so that a case fails
    // only for the rule it is about.
    HWND box = edit(c.start, WS_BORDER | ES_AUTOHSCROLL | c.style, 300);
    select(box, c.selStart, c.selEnd);
    SendMessage(box, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(box), c.text);
}

// A single-line box takes the text up to the first break, and when nothing stands before the break
// the selection stays. The "a\tb\x01" literal is split because a hex escape runs on through every
// hex digit, so a following c would become part of it. In the case pairs, \xe9 and \xc9 are one
// letter in two cases, but \xff and \xd7 must stay as they are: shifting them by 0x20 like the
// others would turn them into unrelated characters.
const PasteCase PasteCases[] = {
    {"OverTheSelection", 0, "ipp", "Hello", 1, 4, "Hippo"},
    {"StopsAtTheFirstLineBreak", 0, "one\r\ntwo", "", 0, 0, "one"},
    {"StopsAtALoneLineFeed", 0, "one\ntwo", "", 0, 0, "one"},
    {"StopsAtALoneReturn", 0, "one\rtwo", "", 0, 0, "one"},
    {"NothingBeforeTheBreakKeepsTheSelection", 0, "\r\nlater", "keep", 0, 4, "keep"},
    {"DropsControlCharacters", 0,
     "a\tb\x01"
     "c\x1b",
     "", 0, 0, "abc"},
    {"KeepsWindowsCharacters", 0, "caf\xe9 \x80 \xff", "", 0, 0, "caf\xe9 \x80 \xff"},
    {"UpperCaseBox", ES_UPPERCASE, "Mixed case \xe9\xff", "", 0, 0, "MIXED CASE \xc9\xff"},
    {"LowerCaseBox", ES_LOWERCASE, "MiXeD \xc9\xd7", "", 0, 0, "mixed \xe9\xd7"},
    {"MultiLineBoxKeepsBreaksAndTabs", ES_MULTILINE, "one\r\n\ttwo\x01", "", 0, 0, "one\r\n\ttwo"},
};
INSTANTIATE_TEST_SUITE_P(Cases, EditPaste, ::testing::ValuesIn(PasteCases), CaseName{});

// With a limit of 5 and two characters present there is room for three, so "cdefgh" is cut to
// "cde". EN_MAXTEXT comes before the pair that reports the change, and comes alone when nothing
// fits.
TEST_F(EditClipboard, PasteKeepsToTheLimitAndSaysSo) {
    clipboardHolds("cdefgh");
    HWND box = edit("ab");
    SendMessage(box, EM_LIMITTEXT, 5, 0);
    select(box, 2, 2);
    log_.clear();
    SendMessage(box, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(box), "abcde");
    EXPECT_EQ(selection(box), std::make_pair(5, 5));
    EXPECT_EQ(notifications(107), (std::vector<WORD>{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}));
    // A full box takes nothing more, and says so again.
    log_.clear();
    SendMessage(box, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(box), "abcde");
    EXPECT_EQ(notifications(107), (std::vector<WORD>{EN_MAXTEXT}));
    // Over a selection there is room again.
    select(box, 0, 2);
    // Replacing the two selected characters of "abcde" leaves three, so two more fit: "cd" goes in
    // before "cde".
    SendMessage(box, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(box), "cdcde");
}

// Forty letters cannot fit into a box 40 pixels wide that may not scroll. How many do fit depends
// on the font, so the test only asks for some but not all.
TEST_F(EditClipboard, WithoutAutoScrollPasteKeepsToTheBoxWidth) {
    clipboardHolds(std::string(40, 'm'));
    HWND narrow = edit("", WS_BORDER, 40);
    log_.clear();
    SendMessage(narrow, WM_PASTE, 0, 0);
    int kept = GetWindowTextLength(narrow);
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 40);
    EXPECT_EQ(notifications(107).front(), EN_MAXTEXT);
}

// The selection has to survive as well: a box that deleted it before finding out that there is no
// text to paste would lose "ell".
TEST_F(EditClipboard, PasteFromAClipboardWithoutTextChangesNothing) {
    ASSERT_TRUE(OpenClipboard(parent_));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    HWND box = edit("Hello");
    select(box, 1, 4);
    log_.clear();
    SendMessage(box, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(box), "Hello");
    EXPECT_EQ(selection(box), std::make_pair(1, 4));
    EXPECT_TRUE(notifications(107).empty());
}

// One reason why the clipboard cannot be had: another window holds it open, or global memory
// cannot be allocated.
struct Obstacle {
    const char* name;
    bool clipboardOpenElsewhere;
    bool noMemory;
};
std::ostream& operator<<(std::ostream& out, const Obstacle& o) { return out << o.name; }

class EditClipboardObstacles : public EditClipboard,
                               public ::testing::WithParamInterface<Obstacle> {};

TEST_P(EditClipboardObstacles, NothingIsLostWhenTheClipboardCannotBeHad) {
    const Obstacle& o = GetParam();
    clipboardHolds("clip");
    HWND box = edit("Hello");
    select(box, 1, 4);
    if (o.clipboardOpenElsewhere) {
        ASSERT_TRUE(OpenClipboard(parent_));
    }
    // Switched on only after the clipboard is filled and the box is made, as those steps may need
    // memory themselves.
    if (o.noMemory) platform_.failures().failAlways(Service::GlobalAlloc);
    log_.clear();
    // A cut may delete the selection only once its text is on the clipboard. Deleting first would
    // lose "ell" here for good.
    SendMessage(box, WM_CUT, 0, 0);
    SendMessage(box, WM_COPY, 0, 0);
    // When only memory is short the clipboard can still be opened, so a paste is not an expected
    // failure there and is left out.
    if (o.clipboardOpenElsewhere) SendMessage(box, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(box), "Hello");
    EXPECT_EQ(selection(box), std::make_pair(1, 4));
    EXPECT_TRUE(notifications(107).empty());
    // Allocation has to work again before the clipboard is read back below.
    platform_.failures().clearAll();
    if (o.clipboardOpenElsewhere) {
        // The box must not have closed a clipboard that another window opened. It is closed here
        // so that the check below can open it.
        EXPECT_EQ(GetOpenClipboardWindow(), parent_);
        CloseClipboard();
    }
    EXPECT_EQ(clipboard(), "clip");
}

const Obstacle Obstacles[] = {
    {"OpenElsewhere", true, false},
    {"NoMemory", false, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, EditClipboardObstacles, ::testing::ValuesIn(Obstacles), CaseName{});

// Covers both directions between the program's clipboard and the host's. The host's text has a
// line break, so the single-line box takes only "from the host" and adds it behind "Hello" at 5.
TEST_F(EditClipboard, CopiedTextReachesTheHostAndTheHostsTextPastes) {
    HWND box = edit("Hello");
    SetFocus(box);
    select(box, 0, 5);
    chord({VK_CONTROL}, 'C');
    Backend& host = platform_.platform().backend();
    EXPECT_EQ(host.hostClipboardText(), "Hello");
    host.setHostClipboardText("from the host\nsecond line");
    select(box, 5, 5);
    chord({VK_CONTROL}, 'V');
    EXPECT_EQ(TextOf(box), "Hellofrom the host");
}

// Cuts with one pair of keys (Ctrl+X) and pastes with the other (Shift+Insert), with a focus
// change in between that the clipboard text must outlive.
TEST_F(EditClipboard, CutThenPasteMovesTextBetweenBoxes) {
    HWND from = edit("move me", WS_BORDER | ES_AUTOHSCROLL, 160, 107);
    HWND to = make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 10, 40, 160, 22, 108);
    SetFocus(from);
    select(from, 0, -1);
    chord({VK_CONTROL}, 'X');
    SetFocus(to);
    chord({VK_SHIFT}, VK_INSERT);
    EXPECT_EQ(TextOf(from), "");
    EXPECT_EQ(TextOf(to), "move me");
}

// In a dialog the keys reach the box through the dialog's own keyboard handling.
constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
const DIALOGITEM TwoBoxes[] = {
    {201, "EDIT", "source", Child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 4, 4, 80, 12},
    {202, "EDIT", "", Child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 4, 20, 80, 12},
};
// clang-format off
const DIALOGRESOURCE TwoBoxDialog{7100, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
                                  20, 20, 90, 40, "Boxes", 8, "MS Sans Serif", TwoBoxes,
                                  static_cast<int>(std::size(TwoBoxes))};
// clang-format on
BOOL TwoBoxProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

TEST_F(EditClipboard, KeysWorkInADialog) {
    HWND dialog = CreateDialogFromTemplate(platform_.instance(), TwoBoxDialog, parent_, TwoBoxProc);
    ASSERT_NE(dialog, 0);
    ShowWindow(dialog, SW_SHOWNORMAL);
    auto hit = [&](const std::vector<WPARAM>& modifiers, WPARAM vk, unsigned char character) {
        // Pumps the queue after each event, offering every message to the dialog first, so that
        // the Tab has moved the focus before the next key is queued.
        auto send = [&](WPARAM key, unsigned char ch, bool down) {
            queue(down ? KeyDown(key, ch) : KeyUp(key));
            MSG msg;
            while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
                if (IsDialogMessage(dialog, &msg)) continue;
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        };
        for (WPARAM m : modifiers) send(m, 0, true);
        send(vk, character, true);
        send(vk, 0, false);
        for (WPARAM m : modifiers) send(m, 0, false);
    };
    SetFocus(GetDlgItem(dialog, 201));
    // An end of 0xFFFF reaches to the end of the text, so all of "source" is selected for the
    // copy.
    SendDlgItemMessage(dialog, 201, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    hit({VK_CONTROL}, 'C', 0x03);
    hit({}, VK_TAB, '\t');
    ASSERT_EQ(GetFocus(), GetDlgItem(dialog, 202));
    // The control characters are passed by hand here: 'V' is 0x56, and its low five bits are 0x16,
    // just as 0x03 stands for 'C' above.
    hit({VK_CONTROL}, 'V', 0x16);
    char pasted[16] = {};
    GetDlgItemText(dialog, 202, pasted, sizeof pasted);
    EXPECT_STREQ(pasted, "source");
    DestroyWindow(dialog);
}

}  // namespace
}  // namespace glimra::testing
