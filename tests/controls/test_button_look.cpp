// How buttons look: greyed text when disabled, the focus rectangle, the underlined
// mnemonic, the check mark inside its box, the group box's frame.
#include "controls_fixture.h"

namespace glimra::testing {
namespace {

class ButtonLook : public ControlTest {};

// The pixels of the control that differ between two renders, as a bounding rectangle.
RECT Difference(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int width) {
    RECT r{32767, 32767, -1, -1};
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        auto x = static_cast<INT16>(static_cast<int>(i) % width);
        auto y = static_cast<INT16>(static_cast<int>(i) / width);
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        r.right = std::max<INT16>(r.right, static_cast<INT16>(x + 1));
        r.bottom = std::max<INT16>(r.bottom, static_cast<INT16>(y + 1));
    }
    return r;
}

TEST_F(ButtonLook, DisabledButtonsShowGreyedText) {
    const DWORD kinds[] = {BS_PUSHBUTTON, BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON, BS_GROUPBOX};
    COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    for (DWORD kind : kinds) {
        SCOPED_TRACE(kind);
        HWND b = make("BUTTON", "Password", kind, 10, 10, 120, 30, 1);
        RECT textArea{20, 0, 100, 30};
        int enabledGrey = count(b, textArea, grey);
        EnableWindow(b, FALSE);
        EXPECT_GT(count(b, textArea, grey), enabledGrey + 10);
        EnableWindow(b, TRUE);
        EXPECT_EQ(count(b, textArea, grey), enabledGrey);
        DestroyWindow(b);
    }
}

TEST_F(ButtonLook, FocusRectangleSurroundsTheTextOfAFocusedButton) {
    HWND box = make("BUTTON", "Shifted", BS_AUTOCHECKBOX, 10, 10, 120, 20, 1);
    HWND other = make("BUTTON", "Other", BS_PUSHBUTTON, 10, 50, 60, 24, 2);
    SetFocus(other);
    auto unfocused = pixels(box);
    SetFocus(box);
    auto focused = pixels(box);
    RECT changed = Difference(unfocused, focused, 120);
    // Only around the text, right of the 13-pixel box.
    EXPECT_GE(changed.left, 13);
    EXPECT_LT(changed.left, changed.right);
    SetFocus(other);
    EXPECT_EQ(pixels(box), unfocused);
}

TEST_F(ButtonLook, CheckMarkChangesOnlyTheBox) {
    HWND box = make("BUTTON", "Shifted", BS_CHECKBOX, 10, 10, 120, 20, 1);
    auto clear = pixels(box);
    SendMessage(box, BM_SETCHECK, 1, 0);
    RECT changed = Difference(clear, pixels(box), 120);
    EXPECT_LT(changed.left, changed.right);
    EXPECT_LE(changed.right, 13);
}

TEST_F(ButtonLook, MnemonicIsUnderlinedAndItsAmpersandNotShown) {
    HWND marked = make("BUTTON", "&Set", BS_PUSHBUTTON, 10, 10, 80, 24, 1);
    HWND plain = make("BUTTON", "Set", BS_PUSHBUTTON, 10, 50, 80, 24, 2);
    RECT changed = Difference(pixels(plain), pixels(marked), 80);
    // The same text; the one difference is the line under the S, below the text's middle.
    ASSERT_LT(changed.left, changed.right);
    EXPECT_GT(changed.top, 12);
    EXPECT_LE(changed.bottom - changed.top, 2);
}

TEST_F(ButtonLook, GroupBoxDrawsItsFrameAndLeavesItsInsideAlone) {
    HWND inside = make("BUTTON", "Ramp", BS_AUTORADIOBUTTON, 20, 40, 80, 16, 2);
    auto radio = pixels(inside);
    HWND group = make("BUTTON", "Effects", BS_GROUPBOX, 10, 10, 150, 100, 1);
    InvalidateRect(group, nullptr, TRUE);
    UpdateWindow(group);
    EXPECT_EQ(pixels(inside), radio);
    COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    EXPECT_EQ(count(group, RECT{0, 99, 150, 100}, frame), 150);   // the bottom line
    EXPECT_EQ(count(group, RECT{149, 20, 150, 100}, frame), 80);  // the right side
}

}  // namespace
}  // namespace glimra::testing
