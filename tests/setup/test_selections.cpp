// Presets and saved selections in the real setup dialog: the list it opens with, choosing,
// saving and deleting entries, and the SAVED_ keys each save or delete rewrites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "settings/selections.h"
#include "setup_session.h"

namespace glimra::testing {
namespace {

using Strings = std::vector<std::string>;

// Builds the SAVED_ lines a full rewrite of the list leaves behind: the keys count from 0 without
// a gap, in list order, so {"a", "b"} gives SAVED_0=a and SAVED_1=b. An empty list gives no lines.
Strings SavedKeys(const Strings& entries) {
    Strings keys;
    for (std::size_t i = 0; i < entries.size(); ++i)
        keys.push_back("SAVED_" + std::to_string(i) + "=" + entries[i]);
    return keys;
}

void Choose(SetupSession& s, int index) {
    // As the list does when the user picks an entry: select it and tell the dialog.
    HWND combo = s.item(IDC_SELECTIONS);
    // CB_SETCURSEL sent by a program raises no CBN_SELCHANGE, so the notification has to follow by
    // hand or the controls keep their old values.
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessage(s.dialog(), WM_COMMAND, IDC_SELECTIONS, MAKELPARAM(combo, CBN_SELCHANGE));
}

// With nothing selected at first, the first Down lands on index 0 and the fifth on index 4. An
// entry's numbers are roughness, speed, gradient, image duration, palette duration, shifted and
// effect, so Pulse's last two, 0 and 1, clear Shifted and check Fade.
TEST(Selections, ChoosingAnEntryByKeyboardPutsItsValuesOnTheControlsOnly) {
    SetupSession s;
    // Tab to the combo box (past the disabled Set Password button), then down the list
    // to its fifth entry, Pulse.
    s.script(
        "100 key Tab\n100 key Tab\n100 key Tab\n100 key Tab\n"
        "200 key Down\n200 key Down\n200 key Down\n200 key Down\n200 key Down\n");
    s.at(300, [&] {
        EXPECT_EQ(GetFocus(), GetWindow(s.item(IDC_SELECTIONS), GW_CHILD));
        EXPECT_EQ(s.text(IDC_SELECTIONS), "Pulse ..... [24,70,6,22,1,0,1]");
        EXPECT_EQ(s.positions(), (std::vector<int>{24, 70, 6, 22, 1}));
        EXPECT_EQ(s.boxes(), (Strings{"24", "70", "6", "22", "1"}));
        EXPECT_FALSE(s.checked(IDC_SHIFTED));
        EXPECT_EQ(s.checkedEffects(), Strings{"Fade"});
        EXPECT_EQ(s.ini(), "") << "choosing wrote to the file";
    });
    s.script("400 key Return\n");
    EXPECT_EQ(s.run(), 1);
    // OK writes Effect and PWProtected before Shifted, while an entry has shifted before effect:
    // the 0,1 that ends Pulse becomes Effect=1 and Shifted=0.
    EXPECT_EQ(SectionLines(s.ini(), "Screen Saver.Glimra"),
              (Strings{"Roughness=24", "Speed=70", "Gradient=6", "ImageDuration=22",
                       "PaletteDuration=1", "Effect=1", "PWProtected=0", "Shifted=0"}));
}

TEST(Selections, OnlyTheSelectionChangeNotificationAppliesAnEntry) {
    SetupSession s;
    s.at(100, [&] {
        HWND combo = s.item(IDC_SELECTIONS);
        SendMessage(combo, CB_SETCURSEL, 1, 0);  // Crawler, not yet applied
        // Each of these codes arrives with Crawler already selected, so a handler that reacted to
        // one of them would move the bars off the defaults 50, 30, 30, 30, 15.
        for (WORD code : {CBN_DBLCLK, CBN_SETFOCUS, CBN_KILLFOCUS, CBN_EDITCHANGE, CBN_EDITUPDATE,
                          CBN_DROPDOWN, CBN_CLOSEUP}) {
            SendMessage(s.dialog(), WM_COMMAND, IDC_SELECTIONS, MAKELPARAM(combo, code));
            EXPECT_EQ(s.positions(), (std::vector<int>{50, 30, 30, 30, 15})) << code;
        }
        SendMessage(s.dialog(), WM_COMMAND, IDC_SELECTIONS, MAKELPARAM(combo, CBN_SELCHANGE));
        EXPECT_EQ(s.positions(), (std::vector<int>{1, 100, 30, 22, 14}));
        EXPECT_EQ(s.checkedEffects(), Strings{"Ramp"});
        EndDialog(s.dialog(), 0);
    });
    s.run();
}

TEST(Selections, HandEditedEntriesApplyWhatTheyHold) {
    SetupSession s;
    s.writeIni(
        "[Screen Saver.Glimra]\n"
        "SAVED_0=Nine ..... [10,20,5,40,50,0,9]\n"
        "SAVED_1=Short ..... [70,80]\n"
        "SAVED_2=Wide ..... [45,0,99,700,-1,1,3]\n");
    s.at(100, [&] {
        Choose(s, 0);  // Nine
        EXPECT_EQ(s.positions(), (std::vector<int>{10, 20, 5, 40, 50}));
        EXPECT_FALSE(s.checked(IDC_SHIFTED));
        // Effect 9 has no radio button, so none is left checked, not even the Random that was on
        // at opening.
        EXPECT_EQ(s.checkedEffects(), Strings{});
        Choose(s, 2);  // Wide: out of range values show in the boxes, the bars stay in range
        // Speed 0 rises to 1, gradient 99 falls to 30, 700 falls to 600 and -1 rises to 1.
        EXPECT_EQ(s.positions(), (std::vector<int>{45, 1, 30, 600, 1}));
        // The boxes show the raw numbers as unsigned 16-bit values, which turns -1 into 65535.
        EXPECT_EQ(s.boxes(), (Strings{"45", "0", "99", "700", "65535"}));
        EXPECT_EQ(s.checkedEffects(), Strings{"Coarse"});
        Choose(s, 1);  // Short: the missing values leave their controls alone
        // Wide is chosen before Short so that leftovers can be told from defaults: 70 and 80
        // replace the first two positions, and 30, 600 and 1 remain from Wide.
        EXPECT_EQ(s.positions(), (std::vector<int>{70, 80, 30, 600, 1}));
        EXPECT_EQ(s.boxes(), (Strings{"70", "80", "99", "700", "65535"}));
        EXPECT_TRUE(s.checked(IDC_SHIFTED));
        EXPECT_EQ(s.checkedEffects(), Strings{"Coarse"});
        EndDialog(s.dialog(), 0);
    });
    s.run();
}

TEST(Selections, SavingUnderANewNameStoresTheWholeSortedListAlsoAfterCancel) {
    std::string ini;
    Strings expected = SortedBuiltIns;
    // Index 4 falls between Electric and Pulse. Mine's numbers are Roughness=7 from the file, the
    // defaults for the other four bars, then 0 for Shifted, which the click turns off, and 0 for
    // Ramp.
    expected.insert(expected.begin() + 4, "Mine ..... [7,30,30,30,15,0,0]");
    {
        SetupSession s;
        s.writeIni("[Screen Saver.Glimra]\nRoughness=7\n");
        s.click(100, IDC_RAMP);
        s.click(200, IDC_SHIFTED);
        s.click(300, IDC_SELECTIONS, 0.3, 0.04);
        s.script("400 type Mine\n");
        s.click(500, IDC_SAVE_SELECTION);
        s.at(600, [&] { EXPECT_EQ(s.text(IDC_SELECTIONS), "Mine") << "the field keeps its text"; });
        s.script("700 key Escape\n");
        // Cancel answers 0 and leaves the settings unwritten, but the list went to the file when
        // the save button was pressed.
        EXPECT_EQ(s.run(), 0);
        ini = s.ini();
    }
    Strings lines = SectionLines(ini, "Screen Saver.Glimra");
    EXPECT_EQ(lines.front(), "Roughness=7");
    EXPECT_EQ(Strings(lines.begin() + 1, lines.end()), SavedKeys(expected));

    // The next opening reads the same seven from the file.
    SetupSession again;
    again.writeIni(ini);
    again.at(100, [&] {
        EXPECT_EQ(again.listEntries(), expected);
        EndDialog(again.dialog(), 0);
    });
    again.run();
}

TEST(Selections, SavingTheValuesOfAPresetUnderItsNameListsBoth) {
    SetupSession s;
    s.at(100, [&] {
        Choose(s, 0);  // Color Blast
        // Choosing fills the field with the whole entry; the bare name is put back so that the
        // saved text comes out identical to the preset's.
        SetDlgItemText(s.dialog(), IDC_SELECTIONS, "Color Blast");
        SendMessage(s.dialog(), WM_COMMAND, IDC_SAVE_SELECTION, 0);
        Strings expected = SortedBuiltIns;
        // Equal entries are not merged: the list grows to seven, with the two Color Blast lines at
        // indexes 0 and 1.
        expected.insert(expected.begin(), SortedBuiltIns.front());
        EXPECT_EQ(s.listEntries(), expected);
        EXPECT_EQ(SavedLines(s.flushedIni()), SavedKeys(expected));
        EndDialog(s.dialog(), 0);
    });
    s.run();
}

TEST(Selections, SavingRightAfterChoosingNamesTheEntryByTheWholeText) {
    SetupSession s;
    s.at(100, [&] {
        Choose(s, 4);  // Pulse, whose text fills the field
        // A roughness of 90 differs from Pulse's 24, so the two brackets in the new entry can be
        // told apart.
        s.scroll(IDC_ROUGHNESS_BAR, SB_THUMBPOSITION, 90);
        SendMessage(s.dialog(), WM_COMMAND, IDC_SAVE_SELECTION, 0);
        const std::string made = "Pulse ..... [24,70,6,22,1,0,1] ..... [90,70,6,22,1,0,1]";
        Strings entries = s.listEntries();
        ASSERT_EQ(entries.size(), 7u);
        EXPECT_EQ(entries[5], made);
        Choose(s, 2);  // Default
        Choose(s, 5);  // the new one: its values come from the first bracket, Pulse's
        EXPECT_EQ(s.positions(), (std::vector<int>{24, 70, 6, 22, 1}));
        EndDialog(s.dialog(), 0);
    });
    s.run();
}

TEST(Selections, ANameTooLongForAnEntryIsCutAndTheValuesKept) {
    SetupSession s;
    const std::string name(300, 'n');
    s.at(100, [&] {
        SetDlgItemText(s.dialog(), IDC_SELECTIONS, name.c_str());
        SendMessage(s.dialog(), WM_COMMAND, IDC_SAVE_SELECTION, 0);
        EndDialog(s.dialog(), 0);
    });
    s.run();
    // The values take 27 characters, separator included, so 255 - 27 leaves the first 228 of the
    // 300 n's.
    const std::string tail = " ..... [50,30,30,30,15,1,4]";
    Strings saved = SavedLines(s.ini());
    ASSERT_EQ(saved.size(), 7u);
    // Sorted after Electric.
    EXPECT_EQ(saved[4], "SAVED_4=" + name.substr(0, 255 - tail.size()) + tail);
}

struct DeleteCase {
    const char* name;
    const char* field;
    int removed;  // index in the sorted built-ins, -1 for none
};

class SelectionsDelete : public ::testing::TestWithParam<DeleteCase> {};

// The match ignores case and takes the first entry in list order: "C" fits Color Blast and Crawler
// and removes index 0, while "cr" fits Crawler alone. Whether or not something was removed, the
// whole list is written.
TEST_P(SelectionsDelete, RemovesTheFirstEntryBeginningWithTheFieldAndRewritesTheList) {
    SetupSession s;
    s.click(100, IDC_SELECTIONS, 0.3, 0.04);
    if (*GetParam().field != '\0') s.script(std::string("200 type ") + GetParam().field + "\n");
    s.click(300, IDC_DELETE_SELECTION);
    s.at(400, [&] { EXPECT_EQ(s.text(IDC_SELECTIONS), GetParam().field); });
    s.script("500 key Escape\n");
    s.run();
    Strings expected = SortedBuiltIns;
    if (GetParam().removed >= 0) expected.erase(expected.begin() + GetParam().removed);
    // The file started empty, so a case with removed = -1 still expects six SAVED_ keys, and a
    // match expects five, renumbered without a gap.
    EXPECT_EQ(SectionLines(s.ini(), "Screen Saver.Glimra"), SavedKeys(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SelectionsDelete,
    ::testing::Values(DeleteCase{"Prefix", "cr", 1}, DeleteCase{"OtherCase", "CRAWLER", 1},
                      DeleteCase{"FirstOfTwo", "C", 0},
                      DeleteCase{"WholeText", "Pulse ..... [24,70,6,22,1,0,1]", 4},
                      DeleteCase{"NoMatch", "zzz", -1},
                      DeleteCase{"LongerThanAnEntry", "Default ..... [50,30,15,30,15,1,4]x", -1},
                      DeleteCase{"Empty", "", -1}),
    CaseName());

TEST(Selections, DeletingEveryEntryRemovesEveryKeyAndBringsTheBuiltInsBack) {
    std::string ini;
    {
        SetupSession s;
        s.writeIni(
            "[Screen Saver.Glimra]\nSAVED_0=a ..... [1,1,1,1,1,1,1]\n"
            "SAVED_1=b ..... [2,2,2,2,2,2,2]\nEffect=2\n");
        s.at(100, [&] {
            EXPECT_EQ(s.listEntries(),
                      (Strings{"a ..... [1,1,1,1,1,1,1]", "b ..... [2,2,2,2,2,2,2]"}));
            SetDlgItemText(s.dialog(), IDC_SELECTIONS, "b");
            SendMessage(s.dialog(), WM_COMMAND, IDC_DELETE_SELECTION, 0);
            // Checked with the dialog still open: deleting writes at once. The key after the
            // shortened list goes, and Effect, which is no part of the list, stays.
            EXPECT_EQ(SectionLines(s.flushedIni(), "Screen Saver.Glimra"),
                      (Strings{"SAVED_0=a ..... [1,1,1,1,1,1,1]", "Effect=2"}));
            SetDlgItemText(s.dialog(), IDC_SELECTIONS, "a");
            SendMessage(s.dialog(), WM_COMMAND, IDC_DELETE_SELECTION, 0);
            EXPECT_EQ(SectionLines(s.flushedIni(), "Screen Saver.Glimra"), Strings{"Effect=2"});
            // An emptied list stays empty while this dialog is open; the built-ins come back at
            // the next opening, when the file has no SAVED_0.
            EXPECT_EQ(s.listEntries(), Strings{});
            EndDialog(s.dialog(), 0);
        });
        s.run();
        ini = s.ini();
    }

    SetupSession again;
    again.writeIni(ini);
    again.at(100, [&] {
        EXPECT_EQ(again.listEntries(), SortedBuiltIns);
        EndDialog(again.dialog(), 0);
    });
    again.run();
}

TEST(Selections, AListIsReadUpToItsFirstGapAndTheKeysBeyondWaitForARewrite) {
    SetupSession s;
    s.writeIni(
        "[Screen Saver.Glimra]\nSAVED_0=a ..... [1,1,1,1,1,1,1]\nSAVED_1=\n"
        "SAVED_2=c ..... [3,3,3,3,3,3,3]\nSAVED_3=d ..... [4,4,4,4,4,4,4]\n");
    s.at(100, [&] {
        // SAVED_1 is present but empty, which ends the list just as a missing key would.
        EXPECT_EQ(s.listEntries(), Strings{"a ..... [1,1,1,1,1,1,1]"});
        SetDlgItemText(s.dialog(), IDC_SELECTIONS, "b");
        SendMessage(s.dialog(), WM_COMMAND, IDC_SAVE_SELECTION, 0);
        EndDialog(s.dialog(), 0);
    });
    s.run();
    // Two entries: SAVED_2 is removed as the key after the list; SAVED_3 stays.
    EXPECT_EQ(SectionLines(s.ini(), "Screen Saver.Glimra"),
              (Strings{"SAVED_0=a ..... [1,1,1,1,1,1,1]", "SAVED_1=b ..... [50,30,30,30,15,1,4]",
                       "SAVED_3=d ..... [4,4,4,4,4,4,4]"}));
}

TEST(Selections, AStoredValueLongerThanAnEntryIsReadAsItsFirst255Characters) {
    SetupSession s;
    // The first 255 of these characters are all x, so the cut drops the name's end and the whole
    // bracket, and the list shows an entry without values.
    const std::string stored = std::string(260, 'x') + " ..... [1,2,3,4,5,0,0]";
    s.writeIni("[Screen Saver.Glimra]\nSAVED_0=" + stored + "\n");
    s.at(100, [&] {
        EXPECT_EQ(s.listEntries(), Strings{stored.substr(0, 255)});
        EndDialog(s.dialog(), 0);
    });
    s.run();
}

}  // namespace
}  // namespace glimra::testing
