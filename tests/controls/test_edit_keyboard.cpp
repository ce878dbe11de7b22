// Editing a single-line box from the keyboard: typing, Backspace, Delete, the caret keys,
// selection with Shift, typing over a selection, and a click that places the caret.
#include <ostream>

#include "case_name.h"
#include "edit_fixture.h"

namespace glimra::testing {
namespace {

// One keyboard action: a key (with Shift or not) or characters typed.
struct Action {
    // An Action is one of two things, and typed decides which: when it is set, its characters are
    // typed and key and shift are ignored; when it is null, key is pressed.
    WPARAM key = 0;
    bool shift = false;
    const char* typed = nullptr;
};
Action Key(WPARAM vk) { return {vk, false, nullptr}; }
Action ShiftKey(WPARAM vk) { return {vk, true, nullptr}; }
Action Type(const char* text) { return {0, false, text}; }

// A starting text and selection, the actions carried out in order, and the text and selection
// wanted at the end. Equal start and end mean a bare caret.
struct EditingCase {
    const char* name;
    const char* start;
    int selStart;
    int selEnd;
    std::vector<Action> actions;
    const char* text;
    int wantStart;
    int wantEnd;
};

std::ostream& operator<<(std::ostream& out, const EditingCase& c) { return out << c.name; }

class EditKeyboard : public EditTest, public ::testing::WithParamInterface<EditingCase> {};

// Runs all actions of a case on one box and compares only the final state, so each action builds
// on the one before. From "Hello" with the caret at 1, Shift+Right twice and Shift+Left once move
// the free end to 2, 3 and back to 2, giving (1, 2). The smaller position is reported first
// whichever way the selection grew: Shift+Left twice from 5 gives (3, 5).
TEST_P(EditKeyboard, EditsAsAUserExpects) {
    const EditingCase& c = GetParam();
    HWND box = edit(c.start);
    SetFocus(box);
    // Set after the focus, so that the first action meets the selection of the case whatever
    // gaining the focus does.
    select(box, c.selStart, c.selEnd);
    for (const Action& a : c.actions) {
        if (a.typed != nullptr) type(a.typed);
        else press(a.key, a.shift);
    }
    EXPECT_EQ(TextOf(box), c.text);
    EXPECT_EQ(selection(box), std::make_pair(c.wantStart, c.wantEnd));
}

// clang-format off
const EditingCase Cases[] = {
    {"TypeIntoEmpty", "", 0, 0, {Type("Hello")}, "Hello", 5, 5},
    {"TypeInTheMiddle", "Helo", 3, 3, {Type("l")}, "Hello", 4, 4},
    {"BackspaceBeforeCaret", "Hello", 5, 5, {Key(VK_BACK), Key(VK_BACK)}, "Hel", 3, 3},
    {"BackspaceAtStartDoesNothing", "Hello", 0, 0, {Key(VK_BACK)}, "Hello", 0, 0},
    {"DeleteAfterCaret", "Hello", 1, 1, {Key(VK_DELETE)}, "Hllo", 1, 1},
    {"DeleteAtEndDoesNothing", "Hello", 5, 5, {Key(VK_DELETE)}, "Hello", 5, 5},
    {"HomeAndEnd", "Hello", 2, 2, {Key(VK_HOME), Type("<"), Key(VK_END), Type(">")}, "<Hello>", 7, 7},
    {"LeftAndRightStopAtTheEnds", "ab", 1, 1,
     {Key(VK_LEFT), Key(VK_LEFT), Type("["), Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_RIGHT), Type("]")},
     "[ab]", 4, 4},
    {"ShiftLeftSelects", "Hello", 5, 5, {ShiftKey(VK_LEFT), ShiftKey(VK_LEFT)}, "Hello", 3, 5},
    {"ShiftHomeSelectsToTheStart", "Hello", 3, 3, {ShiftKey(VK_HOME)}, "Hello", 0, 3},
    {"ShiftEndSelectsToTheEnd", "Hello", 1, 1, {ShiftKey(VK_END)}, "Hello", 1, 5},
    {"ShiftRightThenBackShrinks", "Hello", 1, 1,
     {ShiftKey(VK_RIGHT), ShiftKey(VK_RIGHT), ShiftKey(VK_LEFT)}, "Hello", 1, 2},
    {"TypingReplacesTheSelection", "Hello", 1, 4, {Type("ipp")}, "Hippo", 4, 4},
    {"BackspaceDeletesTheSelection", "Hello", 1, 4, {Key(VK_BACK)}, "Ho", 1, 1},
    {"DeleteDeletesTheSelection", "Hello", 0, 2, {Key(VK_DELETE)}, "llo", 0, 0},
    {"LeftCollapsesTheSelectionToItsStart", "Hello", 1, 4, {Key(VK_LEFT)}, "Hello", 1, 1},
    {"RightCollapsesTheSelectionToItsEnd", "Hello", 1, 4, {Key(VK_RIGHT)}, "Hello", 4, 4},
    {"ControlCharactersAreNoText", "ab", 2, 2, {Type("\t\r\x1b")}, "ab", 2, 2},
    {"CharactersOfTheWindowsSetAreText", "", 0, 0, {Type("\xe9\xfc")}, "\xe9\xfc", 2, 2},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, EditKeyboard, ::testing::ValuesIn(Cases), CaseName{});

class EditMouse : public EditTest {};

TEST_F(EditMouse, ClickPlacesTheCaretAndShiftClickExtends) {
    HWND box = edit("Password");
    // The box lies at (10, 10) of the parent; its text starts a few pixels in.
    clickAt(11, 20);
    EXPECT_EQ(GetFocus(), box);
    EXPECT_EQ(selection(box), std::make_pair(0, 0));
    clickAt(160, 20);  // right of the text: its end
    EXPECT_EQ(selection(box), std::make_pair(8, 8));
    // Puts the caret back at 0, which becomes the fixed end that the Shift+click extends from.
    clickAt(11, 20);
    moveTo(160, 20);
    // Shift has to be down before the button is pressed, so the click is spelled out in steps here
    // instead of using clickAt.
    keyDown(VK_SHIFT);
    button(true);
    button(false);
    keyUp(VK_SHIFT);
    EXPECT_EQ(selection(box), std::make_pair(0, 8));
}

// The drag ends outside the box, which still gets the mouse moves because it took the capture on
// the button press. Releasing the button must give the capture back, or later mouse input would
// keep going to this box. The typed "x" then replaces all eight characters.
TEST_F(EditMouse, DragSelectsAndTypingReplacesIt) {
    HWND box = edit("Password");
    moveTo(11, 20);
    button(true);
    EXPECT_EQ(GetCapture(), box);
    moveTo(300, 20);  // past the box: to the end
    button(false);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(selection(box), std::make_pair(0, 8));
    type("x");
    EXPECT_EQ(TextOf(box), "x");
}

}  // namespace
}  // namespace glimra::testing
