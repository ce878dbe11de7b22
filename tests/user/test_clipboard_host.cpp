// The clipboard beside the host's: what it sends there when it is closed, what it takes
// from there when the host's text changed, and how line breaks cross between the two.
// The headless backend keeps the host's text in the process; a test plays the other
// program by setting it.
#include <ostream>

#include "case_name.h"
#include "clipboard_fixture.h"
#include "clipboard_probe.h"

namespace glimra::testing {
namespace {

// These tests pass text between the program's clipboard and the host's, setting the host's text
// directly to stand for another program. Text goes out when a changed clipboard is closed, whether
// by CloseClipboard or by the destruction of its opener. It comes in when a clipboard call finds
// that the host's text has changed, and then it replaces the held blocks, notifies the old owner
// and leaves no owner. Line breaks are converted on both crossings.
class ClipboardHost : public ClipboardWindows {
protected:
    Backend& host() { return platform_.platform().backend(); }
};

struct LinesCase {
    const char* name;
    std::string windows;  // as CF_TEXT holds it
    std::string host;     // as the host holds it
};
std::ostream& operator<<(std::ostream& out, const LinesCase& c) { return out << c.name; }

class ClipboardLines : public ClipboardHost, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(ClipboardLines, TextSentToTheHostEndsItsLinesTheHostsWay) {
    ASSERT_TRUE(PutClipboardText(a_, GetParam().windows));
    EXPECT_EQ(host().hostClipboardText(), GetParam().host);
}

TEST_P(ClipboardLines, TextTakenFromTheHostEndsItsLinesTheWindowsWay) {
    host().setHostClipboardText(GetParam().host);
    EXPECT_EQ(ClipboardText(), GetParam().windows);
}

// Each row is run in both directions, so its two texts must convert into each other exactly. Only
// the pair \r\n counts as a Windows line break: a lone \r crosses unchanged, as do the bytes above
// 0x7F.
const LinesCase LinesCases[] = {
    {"OneLine", "plain", "plain"},         {"TwoLines", "one\r\ntwo", "one\ntwo"},
    {"TrailingBreak", "end\r\n", "end\n"}, {"EmptyLines", "\r\n\r\n", "\n\n"},
    {"LoneReturnStays", "a\rb", "a\rb"},   {"WindowsCharacters", "caf\xe9 \x80", "caf\xe9 \x80"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ClipboardLines, ::testing::ValuesIn(LinesCases), CaseName{});

TEST_F(ClipboardHost, HostTextWithABreakItAlreadyEndsTheWindowsWayKeepsIt) {
    host().setHostClipboardText("one\r\ntwo");
    // A \n that already follows a \r gets no second one; otherwise this would read "one\r\r\ntwo".
    EXPECT_EQ(ClipboardText(), "one\r\ntwo");
}

TEST_F(ClipboardHost, HostTextEndsAtAZero) {
    // The length of 7 counts the zero and the three letters after it. Without it the string would
    // end at the zero before reaching the host.
    host().setHostClipboardText(std::string("cut\0off", 7));
    EXPECT_EQ(ClipboardText(), "cut");
}

TEST_F(ClipboardHost, ChangedHostTextTakesThePlaceOfWhatTheClipboardHeld) {
    ASSERT_TRUE(PutClipboardText(a_, "ours"));
    ASSERT_TRUE(OpenClipboard(b_));
    HGLOBAL ours = GetClipboardData(CF_TEXT);
    CloseClipboard();
    log_.clear();
    host().setHostClipboardText("theirs");
    // The clipboard is not opened here; the query alone brings the new text in, with the notice
    // and the freeing checked below.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));  // a look while closed sees it
    EXPECT_EQ(log_.of(a_, WM_DESTROYCLIPBOARD).size(), 1u);
    EXPECT_EQ(GetClipboardOwner(), 0);
    EXPECT_EQ(GlobalSize(ours), 0u);
    EXPECT_EQ(ClipboardText(), "theirs");
    EXPECT_EQ(CountClipboardFormats(), 2);
}

TEST_F(ClipboardHost, UnchangedHostTextLeavesTheClipboardAlone) {
    ASSERT_TRUE(PutClipboardText(a_, "ours"));
    ASSERT_TRUE(OpenClipboard(b_));
    HGLOBAL ours = GetClipboardData(CF_TEXT);
    CloseClipboard();
    ASSERT_TRUE(OpenClipboard(b_));
    // The text sent out by the first close must not count as a change by the host. If it did, this
    // block would be replaced and the first window would lose the ownership.
    EXPECT_EQ(GetClipboardData(CF_TEXT), ours);
    CloseClipboard();
    EXPECT_EQ(GetClipboardOwner(), a_);
}

TEST_F(ClipboardHost, HostWithNoTextLeavesTheClipboardEmpty) {
    ASSERT_TRUE(PutClipboardText(a_, "ours"));
    host().setHostClipboardText("");
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(ClipboardText(), std::nullopt);
}

TEST_F(ClipboardHost, OnlyAClipboardThatChangedIsSent) {
    ASSERT_TRUE(PutClipboardText(a_, "ours"));
    ASSERT_TRUE(OpenClipboard(b_));
    host().setHostClipboardText("copied meanwhile");  // by another program, while open
    // The clipboard was opened but neither emptied nor set, so closing it sends nothing. Sending
    // "ours" again would wipe out the newer text.
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(host().hostClipboardText(), "copied meanwhile");
    EXPECT_EQ(ClipboardText(), "copied meanwhile");
}

TEST_F(ClipboardHost, EmptyingSendsTheHostNoText) {
    ASSERT_TRUE(PutClipboardText(a_, "ours"));
    ASSERT_TRUE(OpenClipboard(b_));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    // Emptying counts as a change even with nothing set after it, so the host's copy of "ours" is
    // cleared too.
    EXPECT_EQ(host().hostClipboardText(), "");
}

TEST_F(ClipboardHost, OemTextAloneIsSentAsText) {
    ASSERT_TRUE(OpenClipboard(a_));
    EmptyClipboard();
    SetClipboardData(CF_OEMTEXT, TextBlock("oem\r\n"));
    CloseClipboard();
    EXPECT_EQ(host().hostClipboardText(), "oem\n");
}

TEST_F(ClipboardHost, WhatADestroyedOpenerSetReachesTheHost) {
    ASSERT_TRUE(OpenClipboard(a_));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, TextBlock("left behind"));
    // Destroying the opener closes the clipboard, and that close sends the new text as an explicit
    // one would.
    DestroyWindow(a_);
    EXPECT_EQ(GetOpenClipboardWindow(), 0);
    EXPECT_EQ(host().hostClipboardText(), "left behind");
}

}  // namespace
}  // namespace glimra::testing
