// The dialog services: controls by id, their texts and checks, the tab and group
// order, WM_NEXTDLGCTL and dialog units.
#include <cstring>

#include "dialog_fixture.h"

namespace glimra::testing {
namespace {

// Runs `body` inside a running ProbeDialog, then ends it.
class DialogServicesTest : public DialogTest {
public:
    // The body runs while WM_INITDIALOG is handled, when the controls already exist. An ASSERT
    // that fails in it returns from the body alone, so EndDialog is still reached and the run can
    // end. Because run returns only after that, a body may capture the test's locals by reference.
    void inside(std::function<void(HWND)> body) {
        on(WM_INITDIALOG, [body](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
            body(dialog);
            EndDialog(dialog, 0);
            return TRUE;
        });
        run(ProbeDialog);
    }
};

TEST_F(DialogServicesTest, ControlsAreFoundByIdAndTellTheirId) {
    inside([](HWND dialog) {
        for (const DIALOGITEM& item : ProbeItems) {
            HWND control = GetDlgItem(dialog, item.id);
            ASSERT_NE(control, 0) << item.id;
            EXPECT_EQ(GetParent(control), dialog);
            EXPECT_EQ(GetDlgCtrlID(control), item.id);
        }
        // An id that no control has gives 0, as does 0 in place of the dialog, and a message to
        // such an id answers 0 too.
        EXPECT_EQ(GetDlgItem(dialog, 999), 0);
        EXPECT_EQ(GetDlgItem(0, IDOK), 0);
        EXPECT_EQ(SendDlgItemMessage(dialog, 999, BM_GETCHECK, 0, 0), 0);
    });
}

TEST_F(DialogServicesTest, ItemTextsGoThroughTheControl) {
    inside([](HWND dialog) {
        SetDlgItemText(dialog, NameEdit, "Kestrel");
        char buffer[32];
        // The count leaves out the terminating zero: seven characters, though eight bytes are
        // written.
        EXPECT_EQ(GetDlgItemText(dialog, NameEdit, buffer, sizeof buffer), 7);
        EXPECT_STREQ(buffer, "Kestrel");
        char small[4];
        // Four bytes hold three characters and the terminator, so the text is cut to "Kes" and the
        // count is 3.
        EXPECT_EQ(GetDlgItemText(dialog, NameEdit, small, sizeof small), 3);
        EXPECT_STREQ(small, "Kes");
        // Old content goes in first, so that the empty string below proves the failing call
        // cleared the buffer and did not just leave it alone.
        std::strcpy(buffer, "stale");
        EXPECT_EQ(GetDlgItemText(dialog, 999, buffer, sizeof buffer), 0);
        EXPECT_STREQ(buffer, "");
        SetDlgItemText(dialog, 999, "nowhere");  // harmless
    });
}

TEST_F(DialogServicesTest, ChecksAndRadioRanges) {
    inside([](HWND dialog) {
        CheckDlgButton(dialog, CheckBox, 1);
        EXPECT_EQ(IsDlgButtonChecked(dialog, CheckBox), 1u);
        CheckDlgButton(dialog, CheckBox, 0);
        EXPECT_EQ(IsDlgButtonChecked(dialog, CheckBox), 0u);

        // Two buttons of the range are on beforehand, one on either side of Beta, so
        // CheckRadioButton has to clear as well as set.
        CheckDlgButton(dialog, Alpha, 1);
        CheckDlgButton(dialog, Gamma, 1);
        CheckRadioButton(dialog, Alpha, Delta, Beta);
        std::vector<int> on;
        // Stepping through the numbers needs the ids from Alpha to Delta to be consecutive, as
        // CheckRadioButton's range does.
        for (int id = Alpha; id <= Delta; ++id)
            if (IsDlgButtonChecked(dialog, id)) on.push_back(id);
        EXPECT_EQ(on, std::vector<int>{Beta}) << "the disabled one too is unchecked";
        EXPECT_EQ(IsDlgButtonChecked(dialog, CheckBox), 0u) << "outside the range";
    });
}

TEST_F(DialogServicesTest, TabAndGroupOrder) {
    inside([](HWND dialog) {
        auto id = [](HWND h) { return GetDlgCtrlID(h); };
        HWND edit = GetDlgItem(dialog, NameEdit);
        HWND alpha = GetDlgItem(dialog, Alpha);
        HWND help = GetDlgItem(dialog, HelpButton);
        // With 0 as the start, the search forward gives the first tab stop and the search backward
        // the last one.
        EXPECT_EQ(id(GetNextDlgTabItem(dialog, 0, FALSE)), NameEdit);
        EXPECT_EQ(id(GetNextDlgTabItem(dialog, 0, TRUE)), HelpButton);
        // Both directions wrap round: forward from the last stop to the first, and backward from
        // the first to the last.
        EXPECT_EQ(id(GetNextDlgTabItem(dialog, help, FALSE)), NameEdit);
        EXPECT_EQ(id(GetNextDlgTabItem(dialog, edit, TRUE)), HelpButton);
        // From a control that is no tab stop, the next one after it.
        EXPECT_EQ(id(GetNextDlgTabItem(dialog, GetDlgItem(dialog, Beta), FALSE)), CheckBox);

        EXPECT_EQ(id(GetNextDlgGroupItem(dialog, alpha, FALSE)), Beta);
        // Backward from the first of the group wraps to its last and does not leave the group.
        EXPECT_EQ(id(GetNextDlgGroupItem(dialog, alpha, TRUE)), Delta);
        // Gamma lies between the two and is passed over, since a disabled button cannot be chosen.
        EXPECT_EQ(id(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, Beta), FALSE)), Delta);
        // The label and the edit box start groups of their own: alone in them.
        EXPECT_EQ(GetNextDlgGroupItem(dialog, edit, FALSE), edit);
        // The check box's group holds the hidden and the disabled button: neither counts.
        HWND check = GetDlgItem(dialog, CheckBox);
        // When no other control qualifies, the search comes back to the control it started from
        // instead of giving 0.
        EXPECT_EQ(GetNextDlgGroupItem(dialog, check, FALSE), check);
    });
}

TEST_F(DialogServicesTest, TabOrderWithNothingToTabTo) {
    inside([](HWND dialog) {
        // This leaves the check box as the single enabled control, so the search has to come round
        // to it from itself as well as from 0.
        for (const DIALOGITEM& item : ProbeItems)
            if (item.id != CheckBox) EnableWindow(GetDlgItem(dialog, item.id), FALSE);
        HWND check = GetDlgItem(dialog, CheckBox);
        EXPECT_EQ(GetNextDlgTabItem(dialog, check, FALSE), check);
        EXPECT_EQ(GetNextDlgTabItem(dialog, 0, FALSE), check);
        // With the last candidate disabled the search must still end, and 0 is then the answer.
        EnableWindow(check, FALSE);
        EXPECT_EQ(GetNextDlgTabItem(dialog, 0, FALSE), 0);
    });
}

TEST_F(DialogServicesTest, NextDialogControlMessageMovesTheFocus) {
    // Filled by reference inside the dialog and compared after it has ended.
    std::vector<int> seen;
    inside([&](HWND dialog) {
        SetFocus(GetDlgItem(dialog, NameEdit));
        // With FALSE in lParam, wParam is a direction: 0 goes to the next tab stop, here from
        // NameEdit to Alpha, and any other value to the previous one, back to NameEdit.
        SendMessage(dialog, WM_NEXTDLGCTL, 0, FALSE);
        seen.push_back(GetDlgCtrlID(GetFocus()));
        SendMessage(dialog, WM_NEXTDLGCTL, 1, FALSE);
        seen.push_back(GetDlgCtrlID(GetFocus()));
        // With TRUE in lParam, wParam is the handle of the control to focus, whatever its place in
        // the tab order.
        SendMessage(dialog, WM_NEXTDLGCTL, GetDlgItem(dialog, IDCANCEL), TRUE);
        seen.push_back(GetDlgCtrlID(GetFocus()));
    });
    EXPECT_EQ(seen, (std::vector<int>{Alpha, NameEdit, IDCANCEL}));
}

TEST(DialogUnits, MapDialogRectTruncatesEachEdge) {
    TestPlatform platform;
    struct Case {
        RECT units;
        RECT pixels;
    };
    // With base units of 6 by 13, x becomes x * 6 / 4 and y becomes y * 13 / 8, each edge cut by
    // itself. For 5 and 7 that is 7.5 and 10.5 across, so 7 and 10, and 8.125 and 11.375 down, so
    // 8 and 11. For -3 it is -4.5 and -4.875, both cut to -4.
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}},     {{1, 1, 3, 3}, {1, 1, 4, 4}},
        {{5, 5, 7, 7}, {7, 8, 10, 11}},   {{0, 0, 200, 80}, {0, 0, 300, 130}},
        {{-3, -3, 0, 0}, {-4, -4, 0, 0}},  // toward zero
    };
    for (const Case& c : cases) {
        RECT r = c.units;
        MapDialogRect(0, &r);
        EXPECT_EQ(r, c.pixels);
    }
    // A null rectangle has no result to compare: the call only has to return.
    MapDialogRect(0, nullptr);
    // The width of a base unit is in the low word and its height in the high word.
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(6, 13));
}

}  // namespace
}  // namespace glimra::testing
