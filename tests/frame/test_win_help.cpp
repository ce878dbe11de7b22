// WinHelp: the help window with the topic asked for, or a line that says what is missing;
// HELP_QUIT closes it; the failure switch makes it answer 0.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "frame_fixture.h"
#include "kernel/host_file.h"
#include "user/help/help_file.h"
#include "user/look/look.h"
#include "user/window_text.h"
#include "user/window_tree.h"

namespace glimra::testing {
namespace {

class WinHelpTest : public FrameTest {
protected:
    HWND helpWindow() {
        for (HWND top : Platform::current().user().tree().zOrder())
            if (TextOf(top) == "Help") return top;
        return 0;
    }
    void writeHelp(const std::string& name, const std::string& text) {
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
    writeHelp("control.hlp", "[topic 9000]\nTitle: From the config folder\nText.\n");
    HWND owner = framed();
    EXPECT_NE(WinHelp(owner, "control.hlp", HELP_CONTEXT, 9000), 0);
    HWND help = helpWindow();
    ASSERT_NE(help, 0);
    EXPECT_TRUE(IsWindowVisible(help));
    auto found = LookUpHelp(platform_.configDir(), "control.hlp", 9000);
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
    auto found = LookUpHelp(platform_.configDir(), "control.hlp", 9000);
    ASSERT_EQ(found.status, HelpLookup::Found);
    for (const char* word : {"password", "CONTROL.INI", "all screen savers", "scrambled"})
        EXPECT_NE(found.topic.text.find(word), std::string::npos) << word;
}

TEST_F(WinHelpTest, MissingFileOrTopicStillOpensTheWindow) {
    writeHelp("other.hlp", "[topic 1]\nTitle: One\n");
    // Beyond the bound of every file a user may point anywhere: not read at all.
    writeHelp("huge.hlp", "[topic 9000]\nTitle: Huge\n");
    std::filesystem::resize_file(platform_.configDir() / "huge.hlp", HostFileLimit + 1);
    struct MissCase {
        const char* file;
        DWORD context;
        HelpLookup status;
    };
    for (MissCase c : {MissCase{"nowhere.hlp", 9000, HelpLookup::NoFile},
                       MissCase{"huge.hlp", 9000, HelpLookup::NoFile},
                       MissCase{"other.hlp", 9000, HelpLookup::NoTopic}}) {
        SCOPED_TRACE(c.file);
        EXPECT_NE(WinHelp(0, c.file, HELP_CONTEXT, c.context), 0);
        EXPECT_NE(helpWindow(), 0);
        EXPECT_EQ(LookUpHelp(platform_.configDir(), c.file, c.context).status, c.status);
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

// Whether each pixel of the rectangle is black, row by row.
std::vector<bool> InkMap(HWND window, const RECT& r) {
    HDC dc = GetDC(window);
    std::vector<bool> ink;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) ink.push_back(GetPixel(dc, x, y) == RGB(0, 0, 0));
    ReleaseDC(window, dc);
    return ink;
}

// Black pixels inside `r` of the window's client area.
int InkIn(HWND window, const RECT& r) {
    const std::vector<bool> ink = InkMap(window, r);
    return static_cast<int>(std::count(ink.begin(), ink.end(), true));
}

// A platform whose screen is `width` x `height`.
TestPlatformOptions ScreenOptions(int width, int height) {
    TestPlatformOptions options;
    options.width = width;
    options.height = height;
    return options;
}

struct Screen {
    int width;
    int height;
};

class HelpOnScreen : public UserTest, public ::testing::WithParamInterface<Screen> {
protected:
    HelpOnScreen() : UserTest(ScreenOptions(GetParam().width, GetParam().height)) {}
};

// Every paragraph wraps inside the window, on every screen: the text area holds exactly
// the ink DrawText gives the paragraphs broken at its width, so no line runs past the edge
// and is cut there, and the window lies on the screen.
TEST_P(HelpOnScreen, ParagraphsWrapInsideTheWindow) {
    std::string words;
    for (int i = 0; i < 30; ++i) words += " wrapping words";
    const std::string text = "First" + words + ".\n\nSecond" + words + ".";
    std::ofstream(platform_.configDir() / "wrap.hlp") << "[topic 1]\n" << text << "\n";
    ASSERT_NE(WinHelp(0, "wrap.hlp", HELP_CONTEXT, 1), 0);
    HWND help = 0;
    for (HWND top : Platform::current().user().tree().zOrder())
        if (TextOf(top) == "Help") help = top;
    ASSERT_NE(help, 0);
    drain();

    RECT window;
    GetWindowRect(help, &window);
    EXPECT_GE(window.left, 0);
    EXPECT_GE(window.top, 0);
    EXPECT_LE(window.right, GetParam().width);
    EXPECT_LE(window.bottom, GetParam().height);

    RECT client;
    GetClientRect(help, &client);
    RECT button;
    GetWindowRect(GetDlgItem(help, IDCANCEL), &button);
    POINT origin{0, 0};
    ClientToScreen(help, &origin);
    const int margin = 10;
    RECT area{0, 0, client.right, static_cast<INT16>(button.top - origin.y)};
    const RECT wrapWidth{0, 0, static_cast<INT16>(client.right - 2 * margin), 0};
    RECT laidOut = wrapWidth;
    HWND scratch =
        CreateWindowEx(0, "Logged", "", WS_POPUP, 0, 0, 10, 10, 0, 0, instance(), nullptr);
    HDC dc = GetDC(scratch);
    SelectObject(dc, look::DialogFont());
    const UINT format = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;
    const int height = DrawText(dc, text.c_str(), -1, &laidOut, format | DT_CALCRECT);
    ReleaseDC(scratch, dc);
    ASSERT_GE(height, 6 * 13) << "each paragraph takes lines";
    ASSERT_LE(height + 2 * margin, area.bottom) << "the test's text fits without scrolling";
    // The same text drawn by DrawText in a popup of the window's size.
    HWND reference = CreateWindowEx(0, "Logged", "", WS_POPUP | WS_VISIBLE, 0, 0, 2000, 2000, 0, 0,
                                    instance(), nullptr);
    dc = GetDC(reference);
    RECT white{0, 0, 2000, 2000};
    FillRect(dc, &white, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc, look::DialogFont());
    SetBkMode(dc, TRANSPARENT);
    RECT target{margin, margin, static_cast<INT16>(margin + wrapWidth.right),
                static_cast<INT16>(margin + height)};
    DrawText(dc, text.c_str(), -1, &target, format);
    ReleaseDC(reference, dc);
    const int expected = InkIn(reference, {0, 0, 2000, 2000});
    DestroyWindow(reference);
    EXPECT_GT(expected, 0);
    EXPECT_EQ(InkIn(help, area), expected);
    WinHelp(0, "wrap.hlp", HELP_QUIT, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, HelpOnScreen,
                         ::testing::Values(Screen{640, 480}, Screen{800, 600}, Screen{1024, 768},
                                           Screen{1920, 1080}));

struct ScrollScreen {
    int width;
    int height;
    bool scrolls;
};

class HelpScrolls : public UserTest, public ::testing::WithParamInterface<ScrollScreen> {
protected:
    HelpScrolls() : UserTest(ScreenOptions(GetParam().width, GetParam().height)) {}

    // Opens a topic of two long paragraphs, with no title, and notes where its text lies.
    void open() {
        std::string words;
        for (int i = 0; i < 30; ++i) words += " wrapping words";
        text_ = "First" + words + ".\n\nSecond" + words + ".";
        std::ofstream(platform_.configDir() / "wrap.hlp") << "[topic 1]\n" << text_ << "\n";
        ASSERT_NE(WinHelp(0, "wrap.hlp", HELP_CONTEXT, 1), 0);
        for (HWND top : Platform::current().user().tree().zOrder())
            if (TextOf(top) == "Help") help_ = top;
        ASSERT_NE(help_, 0);
        drain();
        for (HWND c = GetWindow(help_, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT))
            if (c != GetDlgItem(help_, IDCANCEL) && IsWindowVisible(c)) bar_ = c;
        RECT client;
        GetClientRect(help_, &client);
        POINT origin{0, 0};
        ClientToScreen(help_, &origin);
        RECT button;
        GetWindowRect(GetDlgItem(help_, IDCANCEL), &button);
        EXPECT_LE(button.bottom, origin.y + client.bottom) << "Close is out of sight";
        // The text runs beside the bar, down to where the bar ends.
        textRight_ = client.right - Margin;
        viewBottom_ = button.top - origin.y;
        if (bar_ != 0) {
            RECT bar;
            GetWindowRect(bar_, &bar);
            textRight_ = bar.left - origin.x - Margin;
            viewBottom_ = bar.bottom - origin.y;
            barRect_ = bar;
        }
        HWND scratch =
            CreateWindowEx(0, "Logged", "", WS_POPUP, 0, 0, 10, 10, 0, 0, instance(), nullptr);
        HDC dc = GetDC(scratch);
        SelectObject(dc, look::DialogFont());
        TEXTMETRIC metrics{};
        GetTextMetrics(dc, &metrics);
        lineHeight_ = metrics.tmHeight;
        RECT laidOut{0, 0, static_cast<INT16>(textRight_ - Margin), 0};
        lines_ = DrawText(dc, text_.c_str(), -1, &laidOut, Format | DT_CALCRECT) / lineHeight_;
        ReleaseDC(scratch, dc);
        DestroyWindow(scratch);
    }

    // The ink of the text area as DrawText lays the text out, `skipped` lines scrolled away.
    std::vector<bool> expectedInk(int skipped) {
        HWND reference = CreateWindowEx(0, "Logged", "", WS_POPUP | WS_VISIBLE, 0, 0, 2000, 2000, 0,
                                        0, instance(), nullptr);
        HDC dc = GetDC(reference);
        RECT white{0, 0, 2000, 2000};
        FillRect(dc, &white, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SelectObject(dc, look::DialogFont());
        SetBkMode(dc, TRANSPARENT);
        RECT target{Margin, static_cast<INT16>(Margin - skipped * lineHeight_),
                    static_cast<INT16>(textRight_), 2000};
        DrawText(dc, text_.c_str(), -1, &target, Format);
        // Lines scrolled away above the text's margin, and below its area, are not shown.
        RECT above{0, 0, 2000, Margin};
        RECT below{0, static_cast<INT16>(viewBottom_), 2000, 2000};
        FillRect(dc, &above, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        FillRect(dc, &below, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ReleaseDC(reference, dc);
        auto ink = InkMap(reference, textArea());
        DestroyWindow(reference);
        return ink;
    }

    RECT textArea() const {
        return {0, 0, static_cast<INT16>(textRight_ + Margin), static_cast<INT16>(viewBottom_)};
    }

    // How many lines the window shows scrolled away: the one offset whose DrawText ink it
    // shows exactly; -1 when none matches.
    int shownOffset() {
        auto shown = InkMap(help_, textArea());
        for (int skipped = 0; skipped <= lines_; ++skipped)
            if (expectedInk(skipped) == shown) return skipped;
        return -1;
    }

    // The offset that shows the last line whole at the view's foot.
    int lastOffset() const {
        int inView = (viewBottom_ - Margin) / lineHeight_;
        return std::max(0, lines_ - inView);
    }

    void clickAt(int x, int y) {
        queue(ClickAt(x, y));
        drain();
    }

    static constexpr int Margin = 10;
    static constexpr UINT Format = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;
    std::string text_;
    HWND help_ = 0;
    HWND bar_ = 0;
    RECT barRect_{};
    int textRight_ = 0;
    int viewBottom_ = 0;
    int lineHeight_ = 1;
    int lines_ = 0;
};

// A bar stands beside the text only when the text is taller than its area; the keys of the
// active window, the wheel and the bar's arrows, page areas and thumb move the text by whole
// lines of DrawText's layout, from its first line to its last.
TEST_P(HelpScrolls, TheTextScrollsOnlyWhenTallerThanItsArea) {
    open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(bar_ != 0, GetParam().scrolls);
    EXPECT_EQ(shownOffset(), 0);
    if (!GetParam().scrolls) {
        EXPECT_LE(Margin + lines_ * lineHeight_, viewBottom_) << "the whole text is in view";
        for (WPARAM key : {VK_NEXT, VK_END, VK_DOWN}) queue(KeyStroke(key));
        queue(WheelTurn(-WHEEL_DELTA));
        drain();
        EXPECT_EQ(shownOffset(), 0) << "a text in view does not move";
        WinHelp(0, "wrap.hlp", HELP_QUIT, 0);
        return;
    }
    ASSERT_GT(lastOffset(), 3);
    const int last = lastOffset();
    auto keys = [&](std::initializer_list<WPARAM> vks) {
        for (WPARAM vk : vks) queue(KeyStroke(vk));
        drain();
        return shownOffset();
    };
    EXPECT_EQ(keys({VK_DOWN}), 1);
    EXPECT_EQ(keys({VK_DOWN, VK_UP, VK_UP}), 0) << "the first line is the top";
    EXPECT_EQ(keys({VK_END}), last);
    EXPECT_EQ(keys({VK_DOWN, VK_NEXT}), last) << "the last line is the end";
    EXPECT_EQ(keys({VK_HOME}), 0);
    int paged = keys({VK_NEXT});
    EXPECT_GT(paged, 1);
    EXPECT_EQ(keys({VK_PRIOR}), 0);
    for (int i = 0; i <= lines_; ++i) queue(KeyStroke(VK_NEXT));
    EXPECT_EQ(keys({}), last) << "PageDown reaches the last line";

    // The wheel: a notch towards the user moves the text up, away moves it down.
    EXPECT_EQ(keys({VK_HOME}), 0);
    queue(WheelTurn(-WHEEL_DELTA));
    drain();
    int notch = shownOffset();
    EXPECT_GT(notch, 0);
    for (int i = 0; i <= lines_; ++i) queue(WheelTurn(-WHEEL_DELTA));
    drain();
    EXPECT_EQ(shownOffset(), last) << "the wheel reaches the last line";
    queue(WheelTurn(WHEEL_DELTA));
    drain();
    EXPECT_EQ(shownOffset(), last - notch);
    EXPECT_EQ(keys({VK_HOME}), 0);
    // A fine wheel's half notches add up to a notch.
    queue(WheelTurn(-WHEEL_DELTA / 2));
    drain();
    EXPECT_EQ(shownOffset(), 0);
    queue(WheelTurn(-WHEEL_DELTA / 2));
    drain();
    EXPECT_EQ(shownOffset(), notch);
    EXPECT_EQ(keys({VK_HOME}), 0);

    // The mouse on the bar: the arrows, the page area under the thumb, the thumb dragged.
    const int barX = (barRect_.left + barRect_.right) / 2;
    const int arrow = barRect_.right - barRect_.left;
    clickAt(barX, barRect_.bottom - arrow / 2);
    EXPECT_EQ(shownOffset(), 1) << "the down arrow";
    clickAt(barX, barRect_.top + arrow / 2);
    EXPECT_EQ(shownOffset(), 0) << "the up arrow";
    clickAt(barX, barRect_.bottom - arrow - 2);
    EXPECT_EQ(shownOffset(), paged) << "the page area below the thumb";
    EXPECT_EQ(keys({VK_HOME}), 0) << "the keys still move the text after a click on the bar";
    queue(MouseMove(barX, barRect_.top + arrow + 2));
    queue(ButtonDown());
    queue(MouseMove(barX, barRect_.bottom - arrow + 20));
    queue(ButtonUp());
    drain();
    EXPECT_EQ(shownOffset(), last) << "the thumb dragged to the end";

    // The bar, clicked, leaves the keyboard to the window: Escape still closes it.
    queue(KeyStroke(VK_ESCAPE));
    drain();
    EXPECT_FALSE(IsWindow(help_));
}

INSTANTIATE_TEST_SUITE_P(Screens, HelpScrolls,
                         ::testing::Values(ScrollScreen{320, 240, true},
                                           ScrollScreen{640, 480, false},
                                           ScrollScreen{1920, 1080, false}),
                         [](const ::testing::TestParamInfo<ScrollScreen>& screen) {
                             return std::to_string(screen.param.width) + "x" +
                                    std::to_string(screen.param.height);
                         });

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
