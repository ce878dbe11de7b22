// The system menu: the window's copy and its revert, greyed items, Alt+F4 and the close
// request while Close is greyed, and the menu loop under the message-filter hook.
#include <vector>

#include "frame_fixture.h"

namespace glimra::testing {
namespace {

using SystemMenu = FrameTest;

TEST_F(SystemMenu, CopyIsEditedAndRevertGoesBackToTheDefault) {
    HWND w = framed();
    HMENU menu = GetSystemMenu(w, FALSE);
    ASSERT_NE(menu, 0);
    EXPECT_EQ(GetSystemMenu(w, FALSE), menu);  // the same copy again
    EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), MF_ENABLED);
    // A dialog-like window offers Move and Close; the sizing commands are greyed.
    EXPECT_EQ(GetMenuState(menu, SC_MOVE, MF_BYCOMMAND), MF_ENABLED);
    for (UINT greyed : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE})
        EXPECT_EQ(GetMenuState(menu, greyed, MF_BYCOMMAND), MF_GRAYED) << greyed;
    EXPECT_EQ(GetMenuState(menu, 5, MF_BYPOSITION), MF_SEPARATOR);

    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), MF_DISABLED | MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, 6, MF_BYPOSITION | MF_ENABLED), MF_DISABLED | MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);

    EXPECT_EQ(EnableMenuItem(menu, 0x1234, MF_BYCOMMAND), -1);
    EXPECT_EQ(EnableMenuItem(menu, 40, MF_BYPOSITION), -1);
    EXPECT_EQ(GetMenuState(menu, 0x1234, MF_BYCOMMAND), static_cast<UINT>(-1));

    EXPECT_EQ(GetSystemMenu(w, TRUE), 0);
    EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));  // gone
    HMENU fresh = GetSystemMenu(w, FALSE);
    EXPECT_EQ(GetMenuState(fresh, SC_CLOSE, MF_BYCOMMAND), MF_ENABLED);

    // Windows without a system menu have none to give; unknown handles are harmless.
    HWND bare = popup(0, 0, 50, 50);
    EXPECT_EQ(GetSystemMenu(bare, FALSE), 0);
    EXPECT_EQ(EnableMenuItem(0, SC_CLOSE, MF_GRAYED), -1);
    EXPECT_EQ(EnableMenuItem(0x7777, SC_CLOSE, MF_GRAYED), -1);
}

TEST_F(SystemMenu, AltF4AndTheCloseRequestDoNothingWhileCloseIsGreyed) {
    HWND w = framed();
    EnableMenuItem(GetSystemMenu(w, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
    pressWithAlt(VK_F4);
    queue(InputEvent{InputEvent::Kind::CloseRequest});
    drain();
    EXPECT_EQ(commands(w), (std::vector<WPARAM>{SC_CLOSE, SC_CLOSE}));
    EXPECT_TRUE(log_.of(w, WM_CLOSE).empty());
    ASSERT_TRUE(IsWindow(w));

    // Restored, the same key closes the window.
    GetSystemMenu(w, TRUE);
    pressWithAlt(VK_F4);
    drain();
    EXPECT_EQ(log_.of(w, WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(SystemMenu, AltSpaceOpensTheMenuItsLoopIsFilteredAndAMnemonicChooses) {
    HWND w = framed();
    watchFilter();
    pressWithAlt(VK_SPACE);
    press('C', 'c');  // Close
    drain();
    EXPECT_EQ(commands(w), (std::vector<WPARAM>{SC_KEYMENU, SC_CLOSE}));
    ASSERT_FALSE(filterCodes().empty());
    for (int code : filterCodes()) EXPECT_EQ(code, MSGF_MENU);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(SystemMenu, GreyedItemCannotBeChosenAndEscapeLeavesTheMenu) {
    HWND w = framed();
    EnableMenuItem(GetSystemMenu(w, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    pressWithAlt(VK_SPACE);
    press('C', 'c');   // greyed: nothing
    press(VK_ESCAPE);  // leaves the menu
    press(VK_ESCAPE);  // now an ordinary key of the window again
    drain();
    EXPECT_EQ(commands(w), (std::vector<WPARAM>{SC_KEYMENU}));
    EXPECT_TRUE(IsWindow(w));
    auto downs = log_.of(w, WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].wParam, VK_ESCAPE);
}

TEST_F(SystemMenu, ArrowsAndReturnChooseAnEnabledItem) {
    HWND w = framed();
    pressWithAlt(VK_SPACE);
    press(VK_DOWN);  // Restore is lit first; Move is next
    press(VK_RETURN);
    drain();
    EXPECT_EQ(commands(w), (std::vector<WPARAM>{SC_KEYMENU, SC_MOVE}));
}

}  // namespace
}  // namespace glimra::testing
