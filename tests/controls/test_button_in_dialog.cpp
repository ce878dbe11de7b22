// Buttons, statics and edit boxes made from a dialog template and driven through the
// dialog's keyboard handling: the Tab that selects an edit box's text, arrows through a
// radio group, Return on the default button, the focused push button as the default. The
// last case writes the dialog's picture (into GLIMRA_SNAPSHOT_DIR when it is set).
#include <cstdlib>
#include <filesystem>

#include "controls_fixture.h"
#include "gdi/gdi.h"
#include "runtime/recording/png_writer.h"
#include "user/dialog/dialog_template.h"

namespace glimra::testing {
namespace {

// Builds one modeless dialog from an in-memory template and checks it through focus, check states,
// button codes and the commands its procedure receives. The fixture shows the dialog on the common
// parent window, then feeds each key through the queue and IsDialogMessage, so Tab, arrows and
// Return act as dialog keys before a control sees them. SamplerProc has no link to the fixture
// except the global Commands pointer, which is set only while a test runs.
constexpr DWORD Child = WS_CHILD | WS_VISIBLE;

// The order is the tab order and also forms the groups: each WS_GROUP starts one that lasts until
// the next. So 1012 to 1014 are one radio group, ended by the check box 1018, and Tab from Cancel
// wraps round to 104, since the label 100 is no tab stop.
const DIALOGITEM SamplerItems[] = {
    {100, "STATIC", "&Old Password:", Child | SS_LEFT | WS_GROUP, 4, 5, 56, 10},
    {104, "EDIT", "", Child | ES_PASSWORD | WS_BORDER | WS_TABSTOP, 62, 3, 64, 14},
    {101, "STATIC", "Incorrect password;\n\nCheck your screen saver password and try again.",
     Child | SS_LEFT | WS_GROUP, 4, 22, 86, 40},
    {102, "EDIT", "600", Child | WS_BORDER | WS_DISABLED | ES_AUTOHSCROLL, 96, 22, 26, 12},
    {108, "STATIC", "", Child | SS_ICON, 96, 40, 0, 0},
    {-1, "BUTTON", "Effects", Child | BS_GROUPBOX, 132, 2, 68, 72},
    {1012, "BUTTON", "Ramp", Child | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 138, 13, 50, 12},
    {1013, "BUTTON", "Fade", Child | BS_AUTORADIOBUTTON, 138, 27, 50, 12},
    {1014, "BUTTON", "Random", Child | BS_AUTORADIOBUTTON, 138, 41, 50, 12},
    {1018, "BUTTON", "Shifted", Child | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 138, 57, 50, 12},
    {1022, "EDIT",
     "You are running in a 16 color video mode.  Some animation features are available only "
     "in 256 color video modes.",
     Child | ES_MULTILINE | ES_READONLY | WS_BORDER | WS_GROUP, 4, 62, 124, 35},
    {IDOK, "BUTTON", "OK", Child | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 4, 100, 40, 14},
    {109, "BUTTON", "&Help", Child | BS_PUSHBUTTON | WS_TABSTOP, 56, 100, 40, 14},
    {IDCANCEL, "BUTTON", "Cancel", Child | BS_PUSHBUTTON | WS_TABSTOP, 108, 100, 40, 14},
};

// clang-format off
const DIALOGRESOURCE Sampler{
    7000, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 20, 20, 206, 120,
    "Controls", 8, "MS Sans Serif", SamplerItems, static_cast<int>(std::size(SamplerItems))};
// clang-format on

std::vector<WPARAM>* Commands = nullptr;

// Records the control id of every WM_COMMAND, whatever its notification code, and closes nothing,
// so the dialog outlives OK and Cancel. Radio 1014 and check box 1018 start checked; the tests
// count on both.
BOOL SamplerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        SendDlgItemMessage(dialog, 108, STM_SETICON, LoadIcon(0, IDI_EXCLAMATION()), 0);
        CheckDlgButton(dialog, 1014, 1);
        CheckDlgButton(dialog, 1018, 1);
        return TRUE;
    }
    if (message == WM_COMMAND && Commands != nullptr) Commands->push_back(wParam);
    return FALSE;
}

class InDialog : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // Set before the dialog is made, so that a command sent during creation is recorded too.
        Commands = &commands_;
        dialog_ = CreateDialogFromTemplate(platform_.instance(), Sampler, parent_, SamplerProc);
        ASSERT_NE(dialog_, 0);
        // The template has no WS_VISIBLE, so the dialog stays hidden until this call.
        ShowWindow(dialog_, SW_SHOWNORMAL);
        drainDialog();
    }
    // commands_ is destroyed before the base fixture's platform, so the pointer must not outlast
    // the test body.
    void TearDown() override { Commands = nullptr; }

    // Used in place of the base drain(), which dispatches straight to the controls and would skip
    // the dialog's key handling.
    void drainDialog() {
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            // A message the dialog has taken is already processed; dispatching it again would
            // handle the key twice.
            if (IsDialogMessage(dialog_, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    void hit(WPARAM vk, unsigned char character = 0, bool shift = false) {
        if (shift) queueKey(VK_SHIFT, 0, true);
        queueKey(vk, character, true);
        queueKey(vk, 0, false);
        if (shift) queueKey(VK_SHIFT, 0, false);
        drainDialog();
    }
    // Drains after each event, so the next key goes to whichever control the last one left with
    // the focus. A release carries no character.
    void queueKey(WPARAM vk, unsigned char character, bool down) {
        queue(down ? KeyDown(vk, character) : KeyUp(vk));
        drainDialog();
    }
    HWND item(int id) const { return GetDlgItem(dialog_, id); }
    std::pair<int, int> selection(int id) const {
        // The start is in the low word and the end in the high word: 0x00030000 gives {0, 3}.
        auto sel = static_cast<DWORD>(SendMessage(item(id), EM_GETSEL, 0, 0));
        return {LOWORD(sel), HIWORD(sel)};
    }

    std::vector<WPARAM> commands_;
    HWND dialog_ = 0;
};

TEST_F(InDialog, TabIntoAnEditBoxSelectsItsText) {
    SetFocus(item(IDCANCEL));
    SetDlgItemText(dialog_, 104, "abc");
    // Leaves a bare caret after the "a", so a full selection afterwards can only come from the
    // Tab.
    SendMessage(item(104), EM_SETSEL, 0, MAKELPARAM(1, 1));
    hit(VK_TAB, '\t');  // Cancel -> the password box, the first tab stop
    ASSERT_EQ(GetFocus(), item(104));
    EXPECT_EQ(selection(104), std::make_pair(0, 3));
    // Typing replaces the selection; with the caret still at 1 the text would be "axbc".
    hit('X', 'x');
    char typed[8] = {};
    GetDlgItemText(dialog_, 104, typed, sizeof typed);
    EXPECT_TRUE(std::string(typed) == "x");
}

TEST_F(InDialog, ArrowsMoveThroughTheRadioGroupAndCheckWhereTheyLand) {
    SetFocus(item(1012));
    hit(VK_DOWN);
    EXPECT_EQ(GetFocus(), item(1013));
    EXPECT_EQ(IsDlgButtonChecked(dialog_, 1013), 1u);
    // Checked at the start, so this shows that landing on 1013 cleared the rest of its group.
    EXPECT_EQ(IsDlgButtonChecked(dialog_, 1014), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, 1018), 1u);  // the next group keeps its check
}

TEST_F(InDialog, FocusedPushButtonIsTheDefaultAndReturnPressesIt) {
    // The focus moves as the dialog moves it (a plain SetFocus leaves the default alone).
    SendMessage(dialog_, WM_NEXTDLGCTL, item(109), TRUE);
    ASSERT_EQ(GetFocus(), item(109));
    EXPECT_EQ(SendMessage(item(109), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(item(IDOK), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    // Drops what set-up and the focus change sent, leaving only the key's own commands to compare.
    commands_.clear();
    hit(VK_RETURN, '\r');
    EXPECT_EQ(commands_, std::vector<WPARAM>{109});
    SendMessage(dialog_, WM_NEXTDLGCTL, item(1018), TRUE);  // no push button: OK again
    EXPECT_EQ(SendMessage(item(IDOK), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(InDialog, SpaceOnTheCheckBoxTogglesItAndTellsTheDialog) {
    SetFocus(item(1018));
    commands_.clear();
    hit(VK_SPACE, ' ');
    // It started checked, so one toggle clears it; the procedure does nothing to help.
    EXPECT_EQ(IsDlgButtonChecked(dialog_, 1018), 0u);
    EXPECT_EQ(commands_, std::vector<WPARAM>{1018});
}

TEST_F(InDialog, ControlsTakeTheDialogFontAndThePicture) {
    HFONT font = static_cast<HFONT>(SendMessage(dialog_, WM_GETFONT, 0, 0));
    // One each of static, edit box, radio button, check box and push button, all holding the
    // dialog's own font handle.
    for (int id : {100, 104, 1012, 1018, IDOK})
        EXPECT_EQ(SendMessage(item(id), WM_GETFONT, 0, 0), font) << id;
    RECT icon;
    GetClientRect(item(108), &icon);
    // The template gives the control no size; setting the icon made it 32 wide.
    EXPECT_EQ(icon.right, 32);

    SetFocus(item(104));
    hit('S', 's');
    hit('E', 'e');
    drainDialog();
    const char* dir = std::getenv("GLIMRA_SNAPSHOT_DIR");
    std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : platform_.configDir();
    Screen& screen = platform_.platform().gdi().screen();
    std::vector<std::uint8_t> rgb;
    screen.toRgb(rgb);
    // Three bytes a pixel; a buffer of another size stops the test before the PNG is written.
    ASSERT_EQ(rgb.size(), static_cast<std::size_t>(screen.width() * screen.height() * 3));
    WritePngFile(out / "buttons.png", screen.width(), screen.height(), rgb);
    EXPECT_TRUE(std::filesystem::exists(out / "buttons.png"));
}

}  // namespace
}  // namespace glimra::testing
