/*
 * Sends a sorted drop-down combo box messages, keys and clicks, then checks its entries,
 * selection, field text and the notifications it raised. The fixture builds a new control for each
 * test and hooks WM_COMMAND on the parent, so codes_ collects the notification codes in order of
 * arrival. Scheduled input has no effect until run() pumps the virtual clock, so tests schedule,
 * run and then assert; plain SendMessage calls take effect at once.
 */
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "combo_entries.h"
#include "gdi/gdi.h"
#include "platform.h"
#include "runtime/recording/png_writer.h"
#include "scroll_fixture.h"
#include "user/window_text.h"

namespace glimra::testing {
namespace {

class ComboTest : public ScrollTest {
protected:
    void SetUp() override {
        // The base goes first because make() needs the parent window it creates.
        ScrollTest::SetUp();
        // For a drop-down combo box the height of 214 includes the opened list; the closed control
        // is only as tall as its field.
        combo_ =
            make("COMBOBOX", CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 10, 10, 255, 214);
        ASSERT_NE(combo_, 0);
        log_.on(WM_COMMAND, [this](HWND, UINT, WPARAM id, LPARAM lParam) {
            // The high word of lParam is the notification code, the low word the control's handle.
            // 7 is the default id in make().
            if (id == 7) codes_.push_back(HIWORD(static_cast<DWORD>(lParam)));
            return std::optional<LRESULT>(0);
        });
    }
    void add(const char* text) {
        SendMessage(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    std::vector<std::string> entries() { return ComboEntries(combo_); }
    std::string field() { return TextOf(combo_); }
    LRESULT find(int after, const char* text) {
        // Keeping the low 16 bits as a signed number makes a miss equal CB_ERR (-1) even if it
        // arrives as 0xFFFF.
        return static_cast<INT16>(SendMessage(combo_, CB_FINDSTRING, static_cast<WPARAM>(after),
                                              reinterpret_cast<LPARAM>(text)));
    }
    int selection() { return static_cast<INT16>(SendMessage(combo_, CB_GETCURSEL, 0, 0)); }
    bool dropped() { return SendMessage(combo_, CB_GETDROPPEDSTATE, 0, 0) != 0; }
    // The presets go in unsorted, so the indices in the tests depend on CBS_SORT: Default is added
    // first but ends at index 2.
    void addPresets() {
        for (const char* t :
             {"Default ..... [50,30,15,30,15,1,4]", "Color Blast ..... [100,34,1,22,14,1,2]",
              "Crawler ..... [1,100,30,22,14,0,0]", "Electric ..... [36,100,6,22,14,0,0]",
              "Pulse ..... [24,70,6,22,1,0,1]", "Transition ..... [62,34,1,22,1,1,3]"})
            add(t);
    }
    int count(WORD code) {
        return static_cast<int>(std::count(codes_.begin(), codes_.end(), code));
    }

    HWND combo_ = 0;
    std::vector<WORD> codes_;
};

TEST_F(ComboTest, SortedInsertionPutsANewEntryAfterThoseEqualToIt) {
    add("beta");
    add("Alpha");
    add("BETA");
    add("alpha");
    add("Beta");
    add("gamma");
    EXPECT_EQ(entries(),
              (std::vector<std::string>{"Alpha", "alpha", "beta", "BETA", "Beta", "gamma"}));
    // "b" is shorter than "beta" and sorts before it, so it lands just after the two alphas, at
    // index 2.
    EXPECT_EQ(SendMessage(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b")), 2);
}

TEST_F(ComboTest, PrefixSearchIsCaseBlindAndWrapsFromTheEntryAfterTheStart) {
    addPresets();  // Color Blast, Crawler, Default, Electric, Pulse, Transition
    struct Case {
        int after;
        const char* prefix;
        LRESULT found;
    };
    // The search begins at after + 1 and examines the start entry last. From 1, "c" finds nothing
    // in 2 to 5 and wraps to 0; from 4, "PULSE" goes full circle back to 4. A start of -1 begins
    // at the top.
    const Case cases[] = {
        {-1, "cr", 1},   {-1, "CO", 0},   {0, "c", 1},       {1, "c", 0},
        {5, "pulse", 4}, {4, "PULSE", 4}, {-1, "x", CB_ERR}, {-1, "Crawler ..... [1", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(find(c.after, c.prefix), c.found) << c.after << " " << c.prefix;
}

TEST_F(ComboTest, DeleteAndSelectionKeepTheirEntries) {
    addPresets();
    SendMessage(combo_, CB_SETCURSEL, 3, 0);
    EXPECT_EQ(field(), "Electric ..... [36,100,6,22,14,0,0]");
    EXPECT_TRUE(codes_.empty()) << "CB_SETCURSEL notifies nothing";
    // The result is the number of entries left, 5 of 6. Removing index 0 shifts Electric from 3 to
    // 2.
    EXPECT_EQ(SendMessage(combo_, CB_DELETESTRING, 0, 0), 5);
    EXPECT_EQ(selection(), 2) << "the selection stays on its entry";
    // This deletes the selected entry itself, which leaves no selection.
    SendMessage(combo_, CB_DELETESTRING, 2, 0);
    EXPECT_EQ(selection(), CB_ERR);
    EXPECT_EQ(SendMessage(combo_, CB_DELETESTRING, 9, 0), CB_ERR);
    EXPECT_EQ(entries(),
              (std::vector<std::string>{
                  "Crawler ..... [1,100,30,22,14,0,0]", "Default ..... [50,30,15,30,15,1,4]",
                  "Pulse ..... [24,70,6,22,1,0,1]", "Transition ..... [62,34,1,22,1,1,3]"}));
    // The length leaves out the terminating zero: 14 characters up to the bracket and 20 from it
    // on.
    EXPECT_EQ(SendMessage(combo_, CB_GETLBTEXTLEN, 0, 0), 34);
}

TEST_F(ComboTest, UpAndDownWithTheListClosedMoveTheSelectionIntoTheField) {
    addPresets();
    SetFocus(combo_);
    // With nothing selected, the first Down picks entry 0, the second 1, and Up returns to 0:
    // three selection changes.
    keyAt(10, VK_DOWN);
    keyAt(20, VK_DOWN);
    keyAt(30, VK_UP);
    run(100);
    EXPECT_FALSE(dropped());
    EXPECT_EQ(selection(), 0);
    EXPECT_EQ(field(), "Color Blast ..... [100,34,1,22,14,1,2]");
    EXPECT_EQ(count(CBN_SELCHANGE), 3);
    EXPECT_EQ(count(CBN_EDITCHANGE), 0) << "the combo box's own text is no edit";
}

TEST_F(ComboTest, F4AndAltDownOpenTheListAndKeysMoveInIt) {
    addPresets();
    SetFocus(combo_);
    keyAt(10, VK_F4);
    run(50);
    EXPECT_TRUE(dropped());
    // These keys fall after the 50 ms already pumped, so Down moves within the open list and F4
    // closes it.
    keyAt(60, VK_DOWN);
    keyAt(70, VK_F4);
    run(100);
    EXPECT_FALSE(dropped());
    EXPECT_EQ(field(), "Color Blast ..... [100,34,1,22,14,1,2]");
    keyAt(200, VK_DOWN, true);
    run(100);
    EXPECT_TRUE(dropped());
    EXPECT_EQ(
        (std::vector<WORD>(codes_.begin(), codes_.end())),
        (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_CLOSEUP, CBN_DROPDOWN}));
}

TEST_F(ComboTest, ClickingAnEntryOfTheDroppedListChoosesItAndClosesTheList) {
    addPresets();
    RECT r;
    GetWindowRect(combo_, &r);
    clickAt(10, r.right - 5, (r.top + r.bottom) / 2);  // the button
    run(50);
    ASSERT_TRUE(dropped());
    // The third row of the list, which starts just below the field.
    TEXTMETRIC tm{};
    HDC dc = GetDC(combo_);
    GetTextMetrics(dc, &tm);
    ReleaseDC(combo_, dc);
    // The extra pixel steps over the list's border; two whole rows and a half then reach the
    // middle of row index 2. With a text height of 16 that is 40 pixels below the first row's top.
    clickAt(100, r.left + 20, r.bottom + 1 + tm.tmHeight * 2 + tm.tmHeight / 2);
    run(100);
    EXPECT_FALSE(dropped());
    EXPECT_EQ(selection(), 2);
    EXPECT_EQ(field(), "Default ..... [50,30,15,30,15,1,4]");
    EXPECT_EQ(count(CBN_SELCHANGE), 1);
    EXPECT_EQ(count(CBN_CLOSEUP), 1);
}

TEST_F(ComboTest, ClickOutsideTheDroppedListClosesItWithoutChoosing) {
    addPresets();
    SendMessage(combo_, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(dropped());
    // The point is inside the 400 by 300 parent but clear of the combo box and its list.
    clickAt(10, 390, 290);
    run(50);
    EXPECT_FALSE(dropped());
    EXPECT_EQ(selection(), CB_ERR);
    EXPECT_EQ(count(CBN_SELCHANGE), 0);
}

TEST_F(ComboTest, OpenListSnapshot) {
    for (const char* t :
         {"Default ..... [50,30,15,30,15,1,4]", "Color Blast ..... [100,34,1,22,14,1,2]",
          "Crawler ..... [1,100,30,22,14,0,0]", "Electric ..... [36,100,6,22,14,0,0]",
          "Pulse ..... [24,70,6,22,1,0,1]", "Transition ..... [62,34,1,22,1,1,3]",
          "Mine ..... [5,5,5,5,5,0,1]", "Zebra ..... [9,9,9,9,9,1,0]",
          "Quiet ..... [2,2,2,2,2,0,3]"})
        add(t);
    HWND bar = make("SCROLLBAR", SBS_HORZ, 280, 20, 117, 19, 8);
    SetScrollRange(bar, SB_CTL, 1, 100, FALSE);
    SetScrollPos(bar, SB_CTL, 30, TRUE);
    // Sorted, the nine entries begin Color Blast, Crawler, Default, so index 2 is Default in the
    // third row.
    SendMessage(combo_, CB_SETCURSEL, 2, 0);
    SendMessage(combo_, CB_SHOWDROPDOWN, TRUE, 0);
    // Pumping lets pending paint messages draw before the pixels are copied.
    run(30);
    Screen& screen = Platform::current().gdi().screen();
    std::vector<std::uint8_t> rgb;
    screen.toRgb(rgb);
    if (const char* dir = std::getenv("GLIMRA_SNAPSHOT_DIR"))
        WritePngFile(std::string(dir) + "/scroll.png", screen.width(), screen.height(), rgb);
    // The list lies open below the field, its selected third row in the highlight colour.
    RECT r;
    GetWindowRect(combo_, &r);
    TEXTMETRIC tm{};
    HDC dc = GetDC(combo_);
    GetTextMetrics(dc, &tm);
    ReleaseDC(combo_, dc);
    ASSERT_TRUE(dropped());
    auto colourAt = [&](int x, int y) {
        // Pixels are stored row by row, three bytes each with no padding: at width 640, point (10,
        // 2) starts at byte (2 * 640 + 10) * 3 = 3870.
        std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.width()) +
                         static_cast<std::size_t>(x)) *
                        3;
        return RGB(rgb[i], rgb[i + 1], rgb[i + 2]);
    };
    // One pixel below the third row's top edge, the sample should meet background rather than
    // lettering; one text height higher is the unselected second row.
    int rowY = r.bottom + 1 + tm.tmHeight * 2 + 1;
    EXPECT_EQ(colourAt(r.left + 3, rowY), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(colourAt(r.left + 3, rowY - tm.tmHeight), GetSysColor(COLOR_WINDOW));
}

}  // namespace
}  // namespace glimra::testing
