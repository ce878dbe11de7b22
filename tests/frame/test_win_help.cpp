// WinHelp: the help window with the topic asked for, or a line that says what is missing;
// HELP_QUIT closes it; the failure switch makes it answer 0.
#include <fstream>
#include <string>
#include <vector>

#include "frame_fixture.h"
#include "user/help/help_file.h"
#include "user/window_text.h"

namespace glimra::testing {
namespace {

// Opens help windows through WinHelp and checks them from outside, by their title, pixels, scroll
// position and the keys or clicks that close them. A test usually writes a help file into the
// platform's config folder, asks for a topic by number, then searches the top-level windows for
// the result. FindHelpTopic and LookUpHelp are also called directly, to test the parsing by itself
// and to learn which file or failure lies behind a window. Tests that loop close the window in
// each pass, because a window left open would be found again by the next one.
class WinHelpTest : public FrameTest {
protected:
    // Gives 0 when no such window is open, so tests use it to prove absence as well as presence.
    // The match is by exact title, so a test must not open another window called "Help".
    HWND helpWindow() {
        for (HWND top : Platform::current().user().topLevelWindows())
            if (TextOf(top) == "Help") return top;
        return 0;
    }
    void writeHelp(const std::string& name, const std::string& text) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // WinHelp can read the file. Writing the same name again replaces the old contents.
        std::ofstream(platform_.configDir() / name) << text;
    }
};

TEST(HelpFile, TopicsAreFoundByTheirNumber) {
    const std::string file =
        "# comment\nstray line\n[topic 1]\nTitle: One\nfirst\n[topic 9000]\nTitle:  Password \n"
        "Line one.\n\nLine three.  \n\n[topic 9000]\nTitle: Second copy\n";
    auto topic = FindHelpTopic(file, 9000);
    ASSERT_TRUE(topic);
    EXPECT_EQ(topic->title, "Password");
    // The empty line inside the text stays, while the blanks after "Line three." and the empty
    // line before the next header are dropped.
    EXPECT_EQ(topic->text, "Line one.\n\nLine three.");
    EXPECT_EQ(FindHelpTopic(file, 1)->text, "first");
    EXPECT_FALSE(FindHelpTopic(file, 2));
    // A header without a valid number must not pass for topic 0.
    EXPECT_FALSE(FindHelpTopic("[topic x]\nTitle: bad\n", 0));
}

TEST_F(WinHelpTest, ContextOpensTheTopicAndQuitClosesIt) {
    // The shipped control.hlp has a topic 9000 too, so finding this title shows that the config
    // folder's file is preferred.
    writeHelp("control.hlp", "[topic 9000]\nTitle: From the config folder\nText.\n");
    HWND owner = framed();
    EXPECT_NE(WinHelp(owner, "control.hlp", HELP_CONTEXT, 9000), 0);
    HWND help = helpWindow();
    ASSERT_NE(help, 0);
    EXPECT_TRUE(IsWindowVisible(help));
    auto found = LookUpHelp("control.hlp", 9000);
    EXPECT_EQ(found.status, HelpLookup::Found);
    EXPECT_EQ(found.topic.title, "From the config folder");
    // A second request reuses the window; the call does not block.
    EXPECT_NE(WinHelp(owner, "control.hlp", HELP_CONTEXT, 9000), 0);
    EXPECT_EQ(helpWindow(), help);
    EXPECT_NE(WinHelp(owner, "control.hlp", HELP_QUIT, 0), 0);
    EXPECT_FALSE(IsWindow(help));
    EXPECT_NE(WinHelp(owner, "control.hlp", HELP_QUIT, 0), 0);  // nothing open: still fine
}

TEST_F(WinHelpTest, TheShippedFileHasThePasswordTopic) {
    // No file is written first, so this lookup has to reach the shipped one.
    auto found = LookUpHelp("control.hlp", 9000);
    ASSERT_EQ(found.status, HelpLookup::Found);
    for (const char* word : {"password", "CONTROL.INI", "all screen savers", "scrambled"})
        EXPECT_NE(found.topic.text.find(word), std::string::npos) << word;
}

TEST_F(WinHelpTest, MissingFileOrTopicStillOpensTheWindow) {
    writeHelp("other.hlp", "[topic 1]\nTitle: One\n");
    struct MissCase {
        const char* file;
        DWORD context;
        HelpLookup status;
    };
    for (MissCase c : {MissCase{"nowhere.hlp", 9000, HelpLookup::NoFile},
                       MissCase{"other.hlp", 9000, HelpLookup::NoTopic}}) {
        SCOPED_TRACE(c.file);
        EXPECT_NE(WinHelp(0, c.file, HELP_CONTEXT, c.context), 0);
        EXPECT_NE(helpWindow(), 0);
        // WinHelp answers non-zero for both misses; only the lookup's status tells a missing file
        // from a missing topic.
        EXPECT_EQ(LookUpHelp(c.file, c.context).status, c.status);
        WinHelp(0, c.file, HELP_QUIT, 0);
        EXPECT_EQ(helpWindow(), 0);
    }
}

// The help window's client pixels above its Close button.
std::vector<COLORREF> TextArea(HWND help) {
    RECT client;
    GetClientRect(help, &client);
    RECT button = {};
    GetWindowRect(GetDlgItem(help, IDCANCEL), &button);
    POINT origin{0, 0};
    ClientToScreen(help, &origin);
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(help);
    // The button's top is in screen coordinates, so the client origin is taken off, and 10 more
    // rows are left out above the button. The scroll bar's column is skipped as well, otherwise a
    // moved thumb alone would make two captures differ.
    for (int y = 0; y < button.top - origin.y - 10; ++y)
        for (int x = 0; x < client.right - GetSystemMetrics(SM_CXVSCROLL); ++x)
            pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(help, dc);
    return pixels;
}

HWND ScrollBarOf(HWND help) {
    // Takes the first child that is not the Close button, which holds only while the scroll bar is
    // the one other child.
    for (HWND child = GetWindow(help, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT))
        if (child != GetDlgItem(help, IDCANCEL)) return child;
    return 0;
}

// However long a topic is, its window fits the screen with Close in sight; a topic taller
// than the screen scrolls down to its end, and Close still closes it. (Past 2,048 lines of
// this font the height no longer fits in 16 bits.)
TEST_F(WinHelpTest, ATopicOfAnyLengthFitsTheScreenScrollsAndCloses) {
    struct Case {
        int lines;
        bool scrolls;
    };
    // 3 and 25 lines fit without scrolling and 40 do not. 2400 and 2600 lie past the 16-bit height
    // limit, and 70000 has more lines than the largest scroll position, 0x7FFF or 32767.
    for (Case c : {Case{3, false}, Case{25, false}, Case{40, true}, Case{2400, true},
                   Case{2600, true}, Case{70000, true}}) {
        SCOPED_TRACE(c.lines);
        std::string file = "[topic 7]\nTitle: A long topic\n";
        for (int i = 1; i <= c.lines; ++i) file += "Line " + std::to_string(i) + "\n";
        writeHelp("long.hlp", file);
        ASSERT_NE(WinHelp(0, "long.hlp", HELP_CONTEXT, 7), 0);
        HWND help = helpWindow();
        ASSERT_NE(help, 0);
        drain();
        EXPECT_TRUE(IsWindowVisible(help));

        RECT window;
        GetWindowRect(help, &window);
        EXPECT_GE(window.left, 0);
        EXPECT_GE(window.top, 0);
        EXPECT_LE(window.right, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_LE(window.bottom, GetSystemMetrics(SM_CYSCREEN));
        RECT client;
        GetClientRect(help, &client);
        POINT origin{0, 0};
        ClientToScreen(help, &origin);
        HWND close = GetDlgItem(help, IDCANCEL);
        ASSERT_NE(close, 0);
        RECT button;
        GetWindowRect(close, &button);
        // GetWindowRect gives screen coordinates and GetClientRect starts at 0, so the client's
        // origin is added before the two are compared.
        EXPECT_GE(button.top, origin.y);
        EXPECT_LE(button.bottom, origin.y + client.bottom) << "Close is out of sight";
        EXPECT_GE(button.left, origin.x);
        EXPECT_LE(button.right, origin.x + client.right);

        HWND bar = ScrollBarOf(help);
        // A bar that exists but is hidden counts as no bar.
        EXPECT_EQ(bar != 0 && IsWindowVisible(bar), c.scrolls);
        if (c.scrolls && bar != 0) {
            int least = -1;
            int most = -1;
            GetScrollRange(bar, SB_CTL, &least, &most);
            EXPECT_EQ(least, 0);
            EXPECT_GT(most, 0);
            EXPECT_LE(most, 0x7FFF);
            auto atTop = TextArea(help);
            SendMessage(help, WM_VSCROLL, SB_LINEDOWN, MAKELPARAM(0, bar));
            drain();
            // With 70000 lines in a range of at most 32767, one position stands for more than two
            // lines, so a single line down still reads as position 0. The shorter topics move to
            // 1.
            EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.lines < 0x7FFF ? 1 : 0);
            SendMessage(help, WM_VSCROLL, SB_BOTTOM, MAKELPARAM(0, bar));
            drain();
            EXPECT_EQ(GetScrollPos(bar, SB_CTL), most);
            auto atBottom = TextArea(help);
            EXPECT_NE(atBottom, atTop) << "the text did not move";
            // The end stays the end; the keys move the text too.
            SendMessage(help, WM_VSCROLL, SB_LINEDOWN, MAKELPARAM(0, bar));
            drain();
            EXPECT_EQ(TextArea(help), atBottom);
            // The key goes to the help window itself, not to the bar, and must bring back both the
            // position and the very pixels captured at the start.
            SendMessage(help, WM_KEYDOWN, VK_HOME, 0);
            drain();
            EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
            EXPECT_EQ(TextArea(help), atTop);
        }

        clickAt((button.left + button.right) / 2, (button.top + button.bottom) / 2);
        drain();
        EXPECT_FALSE(IsWindow(help)) << "Close did not close";
        // If Close failed, this keeps the old window from being reused in the next pass; with
        // nothing open it does no harm.
        WinHelp(0, "long.hlp", HELP_QUIT, 0);
    }
}

TEST_F(WinHelpTest, ReturnAndEscapeCloseIt) {
    writeHelp("control.hlp", "[topic 1]\nTitle: One\nText.\n");
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        ASSERT_NE(WinHelp(0, "control.hlp", HELP_CONTEXT, 1), 0);
        HWND help = helpWindow();
        ASSERT_NE(help, 0);
        // SendMessage returns after the key has been handled, so the window can be checked without
        // drain().
        SendMessage(help, WM_KEYDOWN, key, 0);
        EXPECT_FALSE(IsWindow(help)) << key;
    }
}

TEST_F(WinHelpTest, FailureSwitchAnswersZero) {
    // The switch covers one call only: the next WinHelp fails and leaves no window, and the same
    // request after it succeeds.
    platform_.failures().failNext(Service::WinHelp);
    EXPECT_EQ(WinHelp(0, "control.hlp", HELP_CONTEXT, 9000), 0);
    EXPECT_EQ(helpWindow(), 0);
    EXPECT_NE(WinHelp(0, "control.hlp", HELP_CONTEXT, 9000), 0);
}

}  // namespace
}  // namespace glimra::testing
