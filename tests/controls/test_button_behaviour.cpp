// Buttons: clicks by mouse and space bar, checking by kind, radio groups, the button
// messages, dialog codes and styles.
#include <set>

#include "controls_fixture.h"

namespace glimra::testing {
namespace {

// Drives button windows through queued mouse and key events or direct messages, then checks the
// state a button reports, the WM_COMMAND codes its parent logged and the pixels it shows. Tests
// that look at the log clear it after making their buttons, so that only the input under test
// counts. The input helpers dispatch each event before they return, so a check can follow at once.
// Click points are in the parent's client area and have to be chosen from the rectangle passed to
// make.
class Button : public ControlTest {};

// For tests that expect no command at all in the parent's log, whichever control it might come
// from; notifications() looks at one id only.
const std::set<UINT> Commands{WM_COMMAND};

TEST_F(Button, PushButtonClicksOnlyWhenReleasedInside) {
    HWND b = make("BUTTON", "OK", BS_PUSHBUTTON, 10, 10, 60, 24, 7);
    log_.clear();
    // The button covers x 10 to 69 and y 10 to 33, so (20, 20) and (30, 20) are inside it and
    // (200, 200) is outside.
    moveTo(20, 20);
    button(true);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_NE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    moveTo(200, 200);  // the capture keeps the mouse; outside it looks released
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    moveTo(30, 20);
    EXPECT_NE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    // Going out and back in with the mouse held changes the look only; the click waits for the
    // release.
    EXPECT_TRUE(notifications(7).empty());
    button(false);
    EXPECT_EQ(notifications(7), std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_EQ(GetCapture(), 0);

    // The same press again, now released outside. Without this clear, the BN_CLICKED of the first
    // half would still be in the log and fail the last check.
    log_.clear();
    moveTo(20, 20);
    button(true);
    moveTo(200, 200);
    button(false);
    EXPECT_TRUE(notifications(7).empty());
}

TEST_F(Button, SpaceBarPressesAndItsReleaseClicks) {
    HWND b = make("BUTTON", "OK", BS_PUSHBUTTON, 10, 10, 60, 24, 7);
    SetFocus(b);
    log_.clear();
    keyDown(VK_SPACE, ' ');
    keyDown(VK_SPACE, ' ');  // the key's repeat
    EXPECT_NE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    // Two key-downs have arrived by now and neither may notify; the single release below gives
    // exactly one click.
    EXPECT_TRUE(notifications(7).empty());
    keyUp(VK_SPACE);
    EXPECT_EQ(notifications(7), std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
}

TEST_F(Button, LosingTheFocusWhilePressedReleasesWithoutAClick) {
    HWND b = make("BUTTON", "OK", BS_PUSHBUTTON, 10, 10, 60, 24, 7);
    HWND other = make("BUTTON", "Other", BS_PUSHBUTTON, 100, 10, 60, 24, 8);
    SetFocus(b);
    log_.clear();
    keyDown(VK_SPACE, ' ');
    SetFocus(other);
    // Keys go to the window with the focus, so this release reaches the other button, which was
    // never pressed. Neither button may click, hence the check over commands of both ids.
    keyUp(VK_SPACE);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & (BST_PUSHED | BST_FOCUS), 0);
    EXPECT_NE(SendMessage(other, BM_GETSTATE, 0, 0) & BST_FOCUS, 0);
    EXPECT_TRUE(log_.trace(parent_, Commands).empty());
}

struct CheckCase {
    DWORD kind;
    std::vector<LRESULT> afterClicks;  // BM_GETCHECK after each of three clicks
};

TEST_F(Button, ClickChecksAsItsKindDoesAndAlwaysNotifies) {
    // The plain kinds notify but leave their check alone. The auto check box alternates 1, 0, 1,
    // the three-state one cycles 1, 2, 0, and the auto radio button stays at 1 because a click
    // never unchecks it.
    const CheckCase cases[] = {
        {BS_CHECKBOX, {0, 0, 0}},    {BS_AUTOCHECKBOX, {1, 0, 1}},    {BS_AUTO3STATE, {1, 2, 0}},
        {BS_RADIOBUTTON, {0, 0, 0}}, {BS_AUTORADIOBUTTON, {1, 1, 1}}, {BS_PUSHBUTTON, {0, 0, 0}},
    };
    WORD id = 10;
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.kind);
        HWND b = make("BUTTON", "Box", c.kind | WS_GROUP, 10, 10, 100, 16, id);
        log_.clear();
        std::vector<LRESULT> checks;
        for (int i = 0; i < 3; ++i) {
            clickAt(15, 18);
            checks.push_back(SendMessage(b, BM_GETCHECK, 0, 0));
        }
        EXPECT_EQ(checks, c.afterClicks);
        // The parentheses matter: they make three copies of BN_CLICKED, where braces would list
        // the two values 3 and BN_CLICKED.
        EXPECT_EQ(notifications(id), std::vector<WORD>(3, BN_CLICKED));
        // The next button takes the same place, so this one has to go first or it could receive
        // the clicks.
        DestroyWindow(b);
        ++id;
    }
}

TEST_F(Button, SpaceBarTogglesAFocusedAutoCheckBox) {
    HWND b = make("BUTTON", "Shifted", BS_AUTOCHECKBOX, 10, 10, 100, 16, 5);
    SetFocus(b);
    press(VK_SPACE);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
    press(VK_SPACE);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
}

TEST_F(Button, AutoRadioButtonUnchecksTheOthersOfItsGroupOnly) {
    // Two groups, each starting at a WS_GROUP control; a check box inside the first group
    // is no radio button and keeps its check.
    HWND a = make("BUTTON", "A", BS_AUTORADIOBUTTON | WS_GROUP, 10, 10, 60, 16, 1);
    HWND box = make("BUTTON", "X", BS_AUTOCHECKBOX, 10, 30, 60, 16, 2);
    HWND b = make("BUTTON", "B", BS_AUTORADIOBUTTON, 10, 50, 60, 16, 3);
    HWND c = make("BUTTON", "C", BS_RADIOBUTTON, 10, 70, 60, 16, 4);
    HWND d = make("BUTTON", "D", BS_AUTORADIOBUTTON | WS_GROUP, 100, 10, 60, 16, 5);
    HWND e = make("BUTTON", "E", BS_AUTORADIOBUTTON, 100, 30, 60, 16, 6);
    // Both a and c start checked in one group, so the click on B has more than one button to
    // clear, including c, which is not an auto radio button itself.
    for (HWND h : {a, box, c, d}) SendMessage(h, BM_SETCHECK, 1, 0);

    clickAt(15, 58);  // B
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(d, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(e, BM_GETCHECK, 0, 0), 0);

    clickAt(105, 38);  // E: the first group stays as it was
    EXPECT_EQ(SendMessage(d, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(e, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
}

// No control before a has WS_GROUP, so the group runs from the first child up to c, whose WS_GROUP
// starts the next one. Clicking b therefore clears a and leaves c checked.
TEST_F(Button, GroupWithoutAStartingControlBeginsAtTheFirstChild) {
    HWND a = make("BUTTON", "A", BS_AUTORADIOBUTTON, 10, 10, 60, 16, 1);
    HWND b = make("BUTTON", "B", BS_AUTORADIOBUTTON, 10, 30, 60, 16, 2);
    HWND c = make("BUTTON", "C", BS_AUTORADIOBUTTON | WS_GROUP, 10, 50, 60, 16, 3);
    SendMessage(a, BM_SETCHECK, 1, 0);
    SendMessage(c, BM_SETCHECK, 1, 0);
    clickAt(15, 38);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), 1);
}

TEST_F(Button, SetCheckKeepsToTheStatesOfTheKind) {
    struct Case {
        DWORD kind;
        WPARAM set;
        LRESULT got;
    };
    // A value above the kind's highest state is lowered to it: 2 on a check box reads back as 1,
    // and 7 on a three-state box as 2. Push buttons and group boxes hold no check and stay at 0.
    const Case cases[] = {
        {BS_CHECKBOX, 1, 1},    {BS_CHECKBOX, 2, 1},   {BS_3STATE, 2, 2},   {BS_AUTO3STATE, 7, 2},
        {BS_RADIOBUTTON, 1, 1}, {BS_PUSHBUTTON, 1, 0}, {BS_GROUPBOX, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        HWND b = make("BUTTON", "Box", c.kind, 10, 10, 100, 16, 1);
        SendMessage(b, BM_SETCHECK, c.set, 0);
        EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), c.got);
        // The low two bits of the button state carry the check, so they must agree with
        // BM_GETCHECK.
        EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & 3, c.got);
        SendMessage(b, BM_SETCHECK, 0, 0);
        EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
        DestroyWindow(b);
    }
}

TEST_F(Button, SetStateShowsPressedWithoutAClick) {
    HWND b = make("BUTTON", "OK", BS_PUSHBUTTON, 10, 10, 60, 24, 7);
    auto released = pixels(b);
    log_.clear();
    SendMessage(b, BM_SETSTATE, TRUE, 0);
    // Compared whole, without a mask: the button never had the focus or a check, so the pushed bit
    // is the only one set.
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), BST_PUSHED);
    // Nothing is drained since BM_SETSTATE, so the new look has to be painted before that message
    // returns.
    EXPECT_NE(pixels(b), released);
    SendMessage(b, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), 0);
    EXPECT_EQ(pixels(b), released);
    EXPECT_TRUE(log_.trace(parent_, Commands).empty());
}

TEST_F(Button, DialogCodesTellTheKind) {
    struct Case {
        DWORD kind;
        LRESULT code;
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_CHECKBOX, DLGC_BUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        HWND b = make("BUTTON", "x", c.kind, 10, 10, 60, 24, 1);
        EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), c.code);
        DestroyWindow(b);
    }
}

TEST_F(Button, SetStyleMakesAButtonDefaultAndBackAsIfMadeSo) {
    HWND made = make("BUTTON", "OK", BS_DEFPUSHBUTTON, 10, 10, 60, 24, 1);
    HWND plain = make("BUTTON", "OK", BS_PUSHBUTTON, 100, 10, 60, 24, 2);
    auto defaultLook = pixels(made);
    auto plainLook = pixels(plain);
    // If both looks were equal, the pixel checks below would prove nothing. Size and text are the
    // same for both buttons, so only the kind can make them differ.
    ASSERT_NE(defaultLook, plainLook);

    SendMessage(plain, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(plain, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // The low four bits of the style hold the button kind; the mask leaves out WS_CHILD,
    // WS_VISIBLE and the rest.
    EXPECT_EQ(GetWindowLong(plain, GWL_STYLE) & 0x0F, static_cast<LONG>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(pixels(plain), defaultLook);

    SendMessage(plain, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(plain, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(pixels(plain), plainLook);
    EXPECT_NE(GetWindowLong(plain, GWL_STYLE) & WS_VISIBLE, 0);  // only the kind changed
}

TEST_F(Button, SetStyleWithoutRedrawLeavesTheLookUntilPainted) {
    HWND b = make("BUTTON", "OK", BS_PUSHBUTTON, 10, 10, 60, 24, 1);
    auto before = pixels(b);
    SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
    EXPECT_EQ(pixels(b), before);
    // The style has already changed, so a forced repaint is enough to bring out the default look.
    InvalidateRect(b, nullptr, TRUE);
    UpdateWindow(b);
    EXPECT_NE(pixels(b), before);
}

TEST_F(Button, GroupBoxLetsClicksThroughAndTakesNoFocus) {
    HWND group = make("BUTTON", "Effects", BS_GROUPBOX, 10, 10, 150, 100, 1);
    HWND inside = make("BUTTON", "Ramp", BS_AUTORADIOBUTTON, 20, 30, 80, 16, 2);
    log_.label(group, "group");
    log_.clear();
    // The group box covers x 10 to 159 and y 10 to 109, the radio button x 20 to 99 and y 30 to
    // 45. This point lies in both, and (120, 80) in the group box alone.
    clickAt(25, 38);  // on the radio button, under the group box
    EXPECT_EQ(SendMessage(inside, BM_GETCHECK, 0, 0), 1);
    clickAt(120, 80);  // on the group box alone: the parent's
    // The log holds both clicks, so a count of one also shows that the press on the radio button
    // did not reach the parent.
    EXPECT_EQ(log_.of(parent_, WM_LBUTTONDOWN).size(), 1u);
    EXPECT_NE(GetFocus(), group);
    EXPECT_TRUE(notifications(1).empty());
}

TEST_F(Button, KeepsTheFontItIsGiven) {
    HWND b = make("BUTTON", "OK", BS_PUSHBUTTON, 10, 10, 60, 24, 1);
    // Until a font is set the answer is 0, which stands for the system font, not for a failure.
    EXPECT_EQ(SendMessage(b, WM_GETFONT, 0, 0), 0);
    auto font = static_cast<WPARAM>(GetStockObject(SYSTEM_FONT));
    SendMessage(b, WM_SETFONT, font, TRUE);
    EXPECT_EQ(SendMessage(b, WM_GETFONT, 0, 0), font);
}

}  // namespace
}  // namespace glimra::testing
