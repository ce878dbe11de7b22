// The setup dialog on its real controls: what it shows when it opens, how the scroll bars
// and their number boxes move, what OK stores, the effects and the password options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "password/change_password.h"
#include "setup_session.h"

namespace glimra::testing {
namespace {

using Strings = std::vector<std::string>;

// Joins the section's lines, each with a newline, leaving out the SAVED_ list so that a test can
// compare the settings and their order in one string.
std::string SettingsOf(const std::string& ini) {
    std::string joined;
    for (const std::string& line : SectionLines(ini, "Screen Saver.Glimra")) {
        if (line.rfind("SAVED_", 0) != 0) joined += line + "\n";
    }
    return joined;
}

TEST(SetupOpening, WithNoFileShowsTheDefaultsAndTheBuiltInPresets) {
    SetupSession s;
    s.at(100, [&] {
        EXPECT_EQ(s.boxes(), (Strings{"50", "30", "30", "30", "15"}));
        EXPECT_EQ(s.positions(), (std::vector<int>{50, 30, 30, 30, 15}));
        for (int setting = 0; setting < NumericSettingCount; ++setting) {
            int minimum = -1;
            int maximum = -1;
            GetScrollRange(s.item(NumericBarId(setting)), SB_CTL, &minimum, &maximum);
            EXPECT_EQ(minimum, 1);
            EXPECT_EQ(maximum, NumericMaximum(setting));
        }
        EXPECT_EQ(s.checkedEffects(), Strings{"Random"});
        EXPECT_TRUE(s.checked(IDC_SHIFTED));
        EXPECT_FALSE(s.checked(IDC_PASSWORD_PROTECTED));
        EXPECT_FALSE(IsWindowEnabled(s.item(IDC_SET_PASSWORD)));
        EXPECT_EQ(s.listEntries(), SortedBuiltIns);
        EXPECT_EQ(GetFocus(), s.item(IDOK));
    });
    s.script("200 key Escape\n");
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(s.ini(), "") << "Cancel wrote something";
}

// Boxes and bars are filled apart: the box takes the stored number as it is, the bar the nearest
// position in its range, so 45 gives 30 and 601 gives 600. 65535 gives 1, as the signed 16-bit
// value -1 would. Speed has no key and opens at its default, 30.
TEST(SetupOpening, StoredValuesOutsideTheRangesShowInTheBoxesWhileTheBarsStayInRange) {
    SetupSession s;
    s.writeIni(
        "[Screen Saver.Glimra]\nRoughness=65535\nGradient=45\nImageDuration=0\n"
        "PaletteDuration=601\nEffect=7\nPWProtected=1\nShifted=0\n");
    s.at(100, [&] {
        EXPECT_EQ(s.boxes(), (Strings{"65535", "30", "45", "0", "601"}));
        EXPECT_EQ(s.positions(), (std::vector<int>{1, 30, 30, 1, 600}));
        EXPECT_EQ(s.checkedEffects(), Strings{});
        EXPECT_FALSE(s.checked(IDC_SHIFTED));
        EXPECT_TRUE(s.checked(IDC_PASSWORD_PROTECTED));
        EXPECT_TRUE(IsWindowEnabled(s.item(IDC_SET_PASSWORD)));
        // Any request rewrites every box from its own bar.
        s.scroll(IDC_GRADIENT_BAR, SB_LINELEFT);
        EXPECT_EQ(s.boxes(), (Strings{"1", "30", "29", "1", "600"}));
    });
    s.script("200 key Return\n");
    EXPECT_EQ(s.run(), 1);
    // No effect checked stores Random; the keys that stood in the file keep their places.
    EXPECT_EQ(SettingsOf(s.ini()),
              "Roughness=1\nGradient=29\nImageDuration=1\nPaletteDuration=600\nEffect=4\n"
              "PWProtected=1\nShifted=0\nSpeed=30\n");
}

// OK reads the bars, not the boxes, so opening the dialog and pressing Return is enough to rewrite
// values outside the ranges: Gradient=45 becomes 30 and Speed=0 becomes 1. Settings the file
// lacked are added after the two it had.
TEST(SetupOpening, OkWithoutAScrollStoresTheBarsPositionsNotTheStoredValues) {
    SetupSession s;
    s.writeIni("[Screen Saver.Glimra]\nGradient=45\nSpeed=0\n");
    s.script("100 key Return\n");
    EXPECT_EQ(s.run(), 1);
    EXPECT_EQ(SettingsOf(s.ini()),
              "Gradient=30\nSpeed=1\nRoughness=50\nImageDuration=30\nPaletteDuration=15\n"
              "Effect=4\nPWProtected=0\nShifted=1\n");
}

// --- Scroll requests ---

struct ScrollCase {
    const char* name;
    int bar;
    int start;
    WPARAM request;
    // Position sent along with the request; the cases give it for the thumb requests and leave it
    // 0 elsewhere.
    int thumb;
    int position;  // afterwards, also in the number box
};

class SetupScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(SetupScroll, MovesTheBarWithinItsRange) {
    const ScrollCase& c = GetParam();
    SetupSession s;
    s.at(100, [&] {
        // The bar must be one of the numeric bars, since the search below has no other end. Its
        // index then leads to the number box that goes with it.
        int setting = 0;
        while (NumericBarId(setting) != c.bar) ++setting;
        // SetScrollPos moves the bar without sending a scroll request, so the dialog does not
        // react yet and the case begins from a known position.
        SetScrollPos(s.item(c.bar), SB_CTL, c.start, TRUE);
        // The text "old" shows that the box is rewritten even when the position stays the same, as
        // at the ends or after SB_ENDSCROLL.
        SetDlgItemText(s.dialog(), NumericBoxId(setting), "old");
        s.scroll(c.bar, c.request, c.thumb);
        EXPECT_EQ(s.position(c.bar), c.position);
        EXPECT_EQ(s.text(NumericBoxId(setting)), std::to_string(c.position));
        EndDialog(s.dialog(), 0);
    });
    s.run();
}

// A page request counts as one step, like a line request: 10 becomes 9 or 11. SB_THUMBTRACK with
// 77 leaves the bar at 10, and SB_THUMBPOSITION with 31 stops at the gradient bar's maximum, 30. A
// step beyond either end changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Requests, SetupScroll,
    ::testing::Values(
        ScrollCase{"LineLeft", IDC_SPEED_BAR, 10, SB_LINELEFT, 0, 9},
        ScrollCase{"PageLeftIsOneStep", IDC_SPEED_BAR, 10, SB_PAGELEFT, 0, 9},
        ScrollCase{"LineRight", IDC_SPEED_BAR, 10, SB_LINERIGHT, 0, 11},
        ScrollCase{"PageRightIsOneStep", IDC_SPEED_BAR, 10, SB_PAGERIGHT, 0, 11},
        ScrollCase{"ThumbReleased", IDC_ROUGHNESS_BAR, 10, SB_THUMBPOSITION, 77, 77},
        ScrollCase{"ThumbDragged", IDC_ROUGHNESS_BAR, 10, SB_THUMBTRACK, 77, 10},
        ScrollCase{"ToTheStart", IDC_IMAGE_DURATION_BAR, 300, SB_LEFT, 0, 1},
        ScrollCase{"ToTheEnd", IDC_IMAGE_DURATION_BAR, 300, SB_RIGHT, 0, 600},
        ScrollCase{"EndOfScrolling", IDC_IMAGE_DURATION_BAR, 300, SB_ENDSCROLL, 0, 300},
        ScrollCase{"PastTheEnd", IDC_IMAGE_DURATION_BAR, 600, SB_LINERIGHT, 0, 600},
        ScrollCase{"PageAtTheEnd", IDC_PALETTE_DURATION_BAR, 600, SB_PAGERIGHT, 0, 600},
        ScrollCase{"BeforeTheStart", IDC_GRADIENT_BAR, 1, SB_LINELEFT, 0, 1},
        ScrollCase{"ThumbPastTheEnd", IDC_GRADIENT_BAR, 5, SB_THUMBPOSITION, 31, 30}),
    CaseName());

// Records the number boxes' WM_SETTEXT in the order they come, in front of the edit
// procedure.
std::vector<int> textsWritten;
// The boxes' former window procedure, 0 until the first box is subclassed. One variable serves the
// five boxes, which relies on their sharing one edit procedure.
LONG editProcedure = 0;

LRESULT BoxSpy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The spy's own window sends messages here while it is created, before there is an edit
    // procedure to pass them to.
    if (editProcedure == 0) return DefWindowProc(window, message, wParam, lParam);
    if (message == WM_SETTEXT) textsWritten.push_back(GetDlgCtrlID(window));
    // CallWindowProc is the call meant for a value that SetWindowLong returned. Passing the
    // message on keeps the boxes working while they are watched.
    return CallWindowProc(reinterpret_cast<WNDPROC>(static_cast<std::intptr_t>(editProcedure)),
                          window, message, wParam, lParam);
}

TEST(SetupScrollOrder, EveryRequestRewritesTheFiveBoxesInTheirOrder) {
    SetupSession s;
    WNDCLASS spyClass{};
    spyClass.lpfnWndProc = BoxSpy;
    spyClass.hInstance = s.tp().instance();
    spyClass.lpszClassName = "SetupBoxSpy";
    ASSERT_NE(RegisterClass(&spyClass), 0);
    // This window is never shown; it exists so that GetWindowLong can give BoxSpy as the LONG that
    // SetWindowLong takes below.
    HWND spy =
        CreateWindow("SetupBoxSpy", "", WS_POPUP, 0, 0, 1, 1, 0, 0, s.tp().instance(), nullptr);
    LONG spyProcedure = GetWindowLong(spy, GWL_WNDPROC);
    // Subclassing waits until the dialog has opened, so the texts set at opening are not recorded
    // and the list holds the writes of one request.
    s.at(100, [&] {
        for (int setting = 0; setting < NumericSettingCount; ++setting)
            editProcedure = SetWindowLong(s.item(NumericBoxId(setting)), GWL_WNDPROC, spyProcedure);
        s.scroll(IDC_PALETTE_DURATION_BAR, SB_LINERIGHT);
        EndDialog(s.dialog(), 0);
    });
    s.run();
    // The palette bar alone was moved, yet five writes come, one for each box. The numbers are the
    // boxes' control ids.
    EXPECT_EQ(textsWritten, (std::vector<int>{104, 102, 103, 1005, 1006}));
}

// --- The scroll bars under the mouse ---

TEST(SetupScrollMouse, APageClickMovesByOneAndAClickPastTheEndStaysInRange) {
    SetupSession s;
    s.writeIni("[Screen Saver.Glimra]\nImageDuration=600\nPaletteDuration=1\nRoughness=50\n");
    // Right of the palette bar's thumb (at the start), then its left arrow; the image bar's
    // right arrow at 600, and its page area left of the thumb.
    s.click(100, IDC_PALETTE_DURATION_BAR, 0.7);
    s.click(200, IDC_PALETTE_DURATION_BAR, 0.7);
    s.click(300, IDC_IMAGE_DURATION_BAR, 0.97);
    s.click(400, IDC_ROUGHNESS_BAR, 0.03);
    s.click(500, IDC_ROUGHNESS_BAR, 0.03);
    s.click(600, IDC_ROUGHNESS_BAR, 0.03);
    // Events run by their time, not in the order of these calls: this check falls between the
    // clicks at 100 and 200, when one click has taken the palette bar from 1 to 2.
    s.at(150, [&] { EXPECT_EQ(s.boxes()[4], "2"); });
    s.at(350, [&] {
        EXPECT_EQ(s.position(IDC_IMAGE_DURATION_BAR), 600);
        EXPECT_EQ(s.boxes()[3], "600");
    });
    s.at(700, [&] {
        // Two clicks take the palette bar from 1 to 3, three take roughness from 50 to 47, and the
        // image bar was already at its maximum.
        EXPECT_EQ(s.positions(), (std::vector<int>{47, 30, 30, 600, 3}));
        EXPECT_EQ(s.boxes(), (Strings{"47", "30", "30", "600", "3"}));
    });
    s.script("800 key Return\n");
    EXPECT_EQ(s.run(), 1);
    Strings lines = SectionLines(s.ini(), "Screen Saver.Glimra");
    EXPECT_EQ(Strings(lines.begin(), lines.begin() + 3),
              (Strings{"ImageDuration=600", "PaletteDuration=3", "Roughness=47"}));
}

TEST(SetupScrollMouse, ADraggedThumbChangesTheNumberOnlyWhenReleased) {
    SetupSession s;
    s.writeIni("[Screen Saver.Glimra]\nImageDuration=1\n");
    Spot thumb = SetupControlSpot(IDC_IMAGE_DURATION_BAR, 0.2);
    Spot far = SetupControlSpot(IDC_IMAGE_DURATION_BAR, 0.6);
    // Find the thumb at position 1: just right of the left arrow.
    Spot left = SetupControlSpot(IDC_IMAGE_DURATION_BAR, 0.0);
    // 22 pixels from the bar's left edge lies past the arrow and on the thumb, which sits next to
    // it at position 1.
    thumb.x = left.x + 22;
    s.script("100 move " + std::to_string(thumb.x) + " " + std::to_string(thumb.y) +
             "\n100 down left\n200 move " + std::to_string(far.x) + " " + std::to_string(far.y) +
             "\n400 up left\n");
    s.at(300, [&] { EXPECT_EQ(s.boxes()[3], "1"); });
    s.at(500, [&] {
        int released = s.position(IDC_IMAGE_DURATION_BAR);
        // The exact position depends on the bar's width in pixels, so the test asks for a clear
        // move away from 1 and for a box that agrees with the bar.
        EXPECT_GT(released, 100);
        EXPECT_EQ(s.boxes()[3], std::to_string(released));
        EndDialog(s.dialog(), 0);
    });
    s.run();
}

// --- Effects ---

struct EffectCase {
    const char* name;
    int radio;  // clicked, 0 for none
    const char* stored;
};

class SetupEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(SetupEffect, OkStoresTheCheckedOne) {
    SetupSession s;
    if (GetParam().radio != 0) s.click(100, GetParam().radio);
    s.at(200, [&] {
        EXPECT_EQ(s.checkedEffects().size(), 1u) << "the radio buttons form one set";
        EXPECT_EQ(EffectFromRadios(s.dialog()), std::stoi(GetParam().stored));
    });
    s.script("300 key Return\n");
    EXPECT_EQ(s.run(), 1);
    // The file started empty, so OK wrote the settings in its own order, in which Effect is the
    // sixth, index 5.
    EXPECT_EQ(SectionLines(s.ini(), "Screen Saver.Glimra")[5],
              std::string("Effect=") + GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Radios, SetupEffect,
    ::testing::Values(EffectCase{"Ramp", IDC_RAMP, "0"}, EffectCase{"Fade", IDC_FADE, "1"},
                      EffectCase{"Smooth", IDC_SMOOTH, "2"}, EffectCase{"Coarse", IDC_COARSE, "3"},
                      EffectCase{"RandomAgain", IDC_RANDOM, "4"}, EffectCase{"Untouched", 0, "4"}),
    CaseName());

TEST(SetupEffects, WithSeveralCheckedTheLastInEffectOrderWinsAndNoneIsRandom) {
    struct Case {
        std::vector<int> checked;
        INT16 effect;
    };
    const std::vector<Case> cases = {
        {{}, 4},
        {{IDC_RAMP, IDC_FADE}, 1},
        {{IDC_RAMP, IDC_RANDOM}, 4},
        {{IDC_COARSE, IDC_FADE}, 3},
        {{IDC_SMOOTH, IDC_RAMP}, 2},
        {{IDC_RAMP, IDC_FADE, IDC_SMOOTH, IDC_COARSE}, 3},
    };
    SetupSession s;
    s.at(100, [&] {
        for (const Case& c : cases) {
            // CheckDlgButton changes the one button it is given, unlike a click, which clears the
            // others in the set. That makes several checked at once possible, and it is why each
            // case has to clear the five first.
            for (int id : {IDC_RAMP, IDC_FADE, IDC_SMOOTH, IDC_COARSE, IDC_RANDOM})
                CheckDlgButton(s.dialog(), id, 0);
            for (int id : c.checked) CheckDlgButton(s.dialog(), id, 1);
            EXPECT_EQ(EffectFromRadios(s.dialog()), c.effect) << c.checked.size() << " checked";
        }
        EndDialog(s.dialog(), 0);
    });
    s.run();
}

// --- Password options ---

TEST(SetupPassword, TheProtectionBoxEnablesSetPasswordExactlyWhileChecked) {
    SetupSession s;
    s.script("100 key Alt+P\n300 key Alt+P\n500 key Space\n");
    // Each Alt+P toggles the box, so it is on at 200 and off at 400, and Space turns it on again.
    s.at(200, [&] {
        EXPECT_TRUE(s.checked(IDC_PASSWORD_PROTECTED));
        EXPECT_TRUE(IsWindowEnabled(s.item(IDC_SET_PASSWORD)));
    });
    s.at(400, [&] {
        EXPECT_FALSE(s.checked(IDC_PASSWORD_PROTECTED));
        EXPECT_FALSE(IsWindowEnabled(s.item(IDC_SET_PASSWORD)));
    });
    // Space on the focused box: a click by keyboard.
    s.at(600, [&] {
        EXPECT_EQ(GetFocus(), s.item(IDC_PASSWORD_PROTECTED));
        EXPECT_TRUE(s.checked(IDC_PASSWORD_PROTECTED));
        EXPECT_TRUE(IsWindowEnabled(s.item(IDC_SET_PASSWORD)));
    });
    s.script("700 key Return\n");
    EXPECT_EQ(s.run(), 1);
    EXPECT_EQ(SectionLines(s.ini(), "Screen Saver.Glimra")[6], "PWProtected=1");
}

TEST(SetupPassword, SetPasswordOpensTheChangePasswordDialogOverTheSetupDialog) {
    SetupSession s;
    s.writeIni("[Screen Saver.Glimra]\nPWProtected=1\n");
    s.click(100, IDC_SET_PASSWORD);
    s.at(200, [&] {
        HWND active = GetActiveWindow();
        EXPECT_EQ(TextOf(active), "Change Password");
        EXPECT_EQ(GetWindow(active, GW_OWNER), s.dialog());
        EXPECT_FALSE(IsWindowEnabled(s.dialog()));
    });
    // With no password stored yet, the dialog takes the new one and its repetition. The four lines
    // share one time and rely on running in the order written.
    s.script("300 type secret\n300 key Tab\n300 type secret\n300 key Return\n");
    s.at(400, [&] {
        EXPECT_EQ(GetActiveWindow(), s.dialog());
        EXPECT_EQ(GetFocus(), s.item(IDOK));
        // The low four bits of the style hold the button's type. With the focus back on OK, OK
        // must be the default button again and Set Password a plain one, or the dialog would show
        // the wrong default.
        EXPECT_EQ(GetWindowLong(s.item(IDOK), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
        EXPECT_EQ(GetWindowLong(s.item(IDC_SET_PASSWORD), GWL_STYLE) & 0x0F, BS_PUSHBUTTON);
    });
    s.script("500 key Escape\n");
    EXPECT_EQ(s.run(), 0);
    // The password stays stored after Cancel; the settings were not written.
    EXPECT_EQ(SectionLines(s.ini(), "Screen Saver.Glimra"), Strings{"PWProtected=1"});
    EXPECT_EQ(SectionLines(s.ini(), "ScreenSaver").size(), 1u);
}

TEST(SetupPassword, ADialogThatCannotStartLeavesTheFocusWhereItWas) {
    SetupSession s;
    s.writeIni("[Screen Saver.Glimra]\nPWProtected=1\n");
    // Armed when the setup dialog is already up, so that the failure falls on the DialogBox call
    // the click at 100 makes.
    s.at(50, [&] { s.tp().failures().failNext(Service::DialogBox); });
    s.click(100, IDC_SET_PASSWORD);
    s.at(200, [&] {
        EXPECT_EQ(GetActiveWindow(), s.dialog());
        EXPECT_EQ(GetFocus(), s.item(IDC_SET_PASSWORD));
        EndDialog(s.dialog(), 0);
    });
    s.run();
    EXPECT_EQ(SectionLines(s.ini(), "ScreenSaver"), Strings{});
}

// --- The video-mode note ---

class SetupNote : public ::testing::TestWithParam<int> {};

TEST_P(SetupNote, TellsTheDisplaysColours) {
    TestPlatformOptions options;
    options.colors = GetParam();
    SetupSession s(options);
    // The text has to be read while the dialog exists, so it is copied out here and compared after
    // the run.
    std::string note;
    s.at(100, [&] {
        note = s.text(IDC_VIDEO_NOTE);
        EndDialog(s.dialog(), 0);
    });
    s.run();
    // 256 is matched exactly: 65536 and 16777216 colours get the same note about limited features
    // as 16, with their own number in it.
    if (GetParam() == 256) {
        EXPECT_EQ(note, "All screen saver features are fully functional in this video mode.");
    } else {
        EXPECT_EQ(note, "You are running in a " + std::to_string(GetParam()) +
                            " color video mode.  Some animation features are available only "
                            "in 256 color video modes.  Please consult the docs for more info.");
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, SetupNote, ::testing::Values(256, 16, 65536, 16777216));

}  // namespace
}  // namespace glimra::testing
