// The clipboard's calls, each stated as one behaviour and checked by what the calls
// answer: who may open it, what it keeps, whose it is, and which blocks it frees.
#include <functional>
#include <ostream>

#include "case_name.h"
#include "clipboard_fixture.h"
#include "clipboard_probe.h"
#include "kernel/kernel.h"

namespace glimra::testing {
namespace {

// The tests open the clipboard as one of two windows, set or read blocks, and check the calls'
// answers along with the live global blocks and the WM_DESTROYCLIPBOARD notices. A block belongs
// to the caller until SetClipboardData accepts it; after that the clipboard frees it when it is
// emptied or the format is set again, and a refused block stays with the caller. Changing the
// contents goes by open, empty, set and close, and it is the emptying that makes the opener the
// owner. The table-driven fixtures below build on this class and its put helper.
class ClipboardTest : public ClipboardWindows {
protected:
    // Puts each format's block on the clipboard as `window`, after emptying it.
    void put(HWND window, const std::vector<std::pair<UINT, std::string>>& data) {
        // The order counts: emptying drops the earlier data and makes the window the owner, and a
        // block can be set only while the clipboard is open. A failed ASSERT leaves this helper
        // only, not the test that called it.
        ASSERT_TRUE(OpenClipboard(window));
        ASSERT_TRUE(EmptyClipboard());
        for (const auto& [format, text] : data) {
            HGLOBAL block = TextBlock(text);
            ASSERT_EQ(SetClipboardData(format, block), block);
        }
        ASSERT_TRUE(CloseClipboard());
    }

    // Tests compare this with a count taken earlier, since the kernel may hold blocks that have
    // nothing to do with the clipboard.
    std::size_t liveBlocks() { return platform_.platform().kernel().liveGlobalBlocks(); }
    std::size_t destroyNotices(HWND window) const {
        return log_.of(window, WM_DESTROYCLIPBOARD).size();
    }
};

// The calls return a BOOL, a handle or a format number. Wrapped as LRESULT they can share one
// check, because each reports failure as 0.
struct ClosedCall {
    const char* name;
    std::function<LRESULT()> call;
};

TEST_F(ClipboardTest, EveryCallThatNeedsItOpenFailsWhileItIsClosed) {
    const ClosedCall calls[] = {
        {"CloseClipboard", [] { return CloseClipboard(); }},
        {"EmptyClipboard", [] { return EmptyClipboard(); }},
        {"GetClipboardData", [] { return GetClipboardData(CF_TEXT); }},
        {"EnumClipboardFormats", [] { return EnumClipboardFormats(0); }},
        {"GetOpenClipboardWindow", [] { return GetOpenClipboardWindow(); }},
    };
    // With text already held, a 0 from GetClipboardData or EnumClipboardFormats comes from the
    // clipboard being closed and not from its being empty.
    put(a_, {{CF_TEXT, "held"}});
    for (const ClosedCall& c : calls) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), 0);
    }
    // The block offered stays the caller's, to use or free.
    HGLOBAL block = TextBlock("offered");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), 0);
    EXPECT_EQ(BlockText(block), "offered");
    EXPECT_EQ(GlobalFree(block), 0);
    EXPECT_EQ(ClipboardText(), "held");
}

// The two function pointers choose a handle from the windows passed in, so a row names a role such
// as WindowA. Close steps make no use of who.
struct OpenStep {
    enum Call { Open, Close } call;
    HWND (*who)(HWND a, HWND b);
    BOOL result;
    HWND (*openAfter)(HWND a, HWND b);
};
HWND WindowA(HWND a, HWND) { return a; }
HWND WindowB(HWND, HWND b) { return b; }
HWND NoWindow(HWND, HWND) { return 0; }

TEST_F(ClipboardTest, OneWindowAtATimeHasItOpen) {
    const OpenStep steps[] = {
        {OpenStep::Open, WindowA, TRUE, WindowA},
        {OpenStep::Open, WindowB, FALSE, WindowA},    // another window waits
        {OpenStep::Open, NoWindow, FALSE, WindowA},   // so does the program as a whole
        {OpenStep::Open, WindowA, TRUE, WindowA},     // the opener may open it again
        {OpenStep::Close, NoWindow, TRUE, NoWindow},  // and one close ends it
        {OpenStep::Close, NoWindow, FALSE, NoWindow},
        {OpenStep::Open, WindowB, TRUE, WindowB},
        {OpenStep::Close, NoWindow, TRUE, NoWindow},
        {OpenStep::Open, NoWindow, TRUE, NoWindow},
        {OpenStep::Open, WindowA, FALSE, NoWindow},
    };
    int n = 0;
    // The steps share one clipboard, and each starts from the state the one before it left. In the
    // last two GetOpenClipboardWindow answers 0 although the clipboard is open, because it was
    // opened for no window; only the refusal of window A shows that it is held.
    for (const OpenStep& s : steps) {
        SCOPED_TRACE(::testing::Message() << "step " << n++);
        BOOL got = s.call == OpenStep::Open ? OpenClipboard(s.who(a_, b_)) : CloseClipboard();
        EXPECT_EQ(got, s.result);
        EXPECT_EQ(GetOpenClipboardWindow(), s.openAfter(a_, b_));
    }
}

TEST_F(ClipboardTest, OpenRefusesAHandleThatNamesNoWindow) {
    HWND gone = popup(0, 0, 10, 10, WS_POPUP);
    DestroyWindow(gone);
    EXPECT_FALSE(OpenClipboard(gone));
    EXPECT_FALSE(OpenClipboard(0x7FF0));
    EXPECT_EQ(GetOpenClipboardWindow(), 0);
    // A refused open must leave nothing behind, or this valid one would fail.
    EXPECT_TRUE(OpenClipboard(a_));
}

TEST_F(ClipboardTest, TextComesBackAsItWasSetAndAsOemText) {
    ASSERT_TRUE(OpenClipboard(a_));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = TextBlock("Hello, world");
    ASSERT_EQ(SetClipboardData(CF_TEXT, block), block);
    ASSERT_TRUE(CloseClipboard());

    ASSERT_TRUE(OpenClipboard(b_));
    EXPECT_EQ(GetClipboardData(CF_TEXT), block);
    // The text formats share one block: asking for CF_OEMTEXT gives back the very handle set as
    // CF_TEXT, not a converted copy.
    EXPECT_EQ(GetClipboardData(CF_OEMTEXT), block);
    EXPECT_EQ(BlockText(GetClipboardData(CF_OEMTEXT)), "Hello, world");
    EXPECT_EQ(GetClipboardData(2), 0);  // CF_BITMAP: nothing of the kind is held
    EXPECT_TRUE(CloseClipboard());
}

// The order in set matters. Held formats are listed first, in the order they were set, and then
// the text format that can be made from them: setting only CF_OEMTEXT lists CF_OEMTEXT, CF_TEXT.
struct FormatCase {
    const char* name;
    std::vector<UINT> set;
    std::vector<UINT> listed;  // what EnumClipboardFormats walks through, in order
};
std::ostream& operator<<(std::ostream& out, const FormatCase& c) { return out << c.name; }

class ClipboardFormats : public ClipboardTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ClipboardFormats, ListsWhatIsHeldThenTheTextMadeFromIt) {
    const FormatCase& c = GetParam();
    std::vector<std::pair<UINT, std::string>> data;
    for (UINT f : c.set) data.emplace_back(f, "text");
    put(a_, data);

    // The count includes the format made from the held one, so a single text block counts as 2.
    // This and the availability check work on a closed clipboard; the walk further down needs it
    // open.
    EXPECT_EQ(CountClipboardFormats(), static_cast<int>(c.listed.size()));
    for (UINT format : {CF_TEXT, CF_OEMTEXT, UINT{2}}) {
        bool listed = std::find(c.listed.begin(), c.listed.end(), format) != c.listed.end();
        EXPECT_EQ(IsClipboardFormatAvailable(format), listed ? TRUE : FALSE) << format;
    }
    ASSERT_TRUE(OpenClipboard(b_));
    std::vector<UINT> walked;
    // Each call answers the format after the one given, with 0 both starting and ending the walk.
    // For the Text case it goes 0, CF_TEXT, CF_OEMTEXT, 0. The limit of 8 ends the loop if the
    // formats ever led back to each other.
    for (UINT f = EnumClipboardFormats(0); f != 0 && walked.size() < 8; f = EnumClipboardFormats(f))
        walked.push_back(f);
    EXPECT_EQ(walked, c.listed);
    EXPECT_EQ(EnumClipboardFormats(2), 0u);  // a format not held has no next one
    CloseClipboard();
}

const FormatCase FormatCases[] = {
    {"Nothing", {}, {}},
    {"Text", {CF_TEXT}, {CF_TEXT, CF_OEMTEXT}},
    {"OemText", {CF_OEMTEXT}, {CF_OEMTEXT, CF_TEXT}},
    {"BothInTheOrderSet", {CF_OEMTEXT, CF_TEXT}, {CF_OEMTEXT, CF_TEXT}},
};
INSTANTIATE_TEST_SUITE_P(Cases, ClipboardFormats, ::testing::ValuesIn(FormatCases), CaseName{});

TEST_F(ClipboardTest, EmptyFreesTheDataTellsTheOwnerAndMakesTheOpenerTheOwner) {
    std::size_t before = liveBlocks();
    put(a_, {{CF_TEXT, "old"}});
    EXPECT_EQ(GetClipboardOwner(), a_);
    EXPECT_EQ(liveBlocks(), before + 1);  // the clipboard's block
    ASSERT_TRUE(OpenClipboard(b_));
    // The handle is fetched before the emptying so that the test can ask about it afterwards; a
    // size of 0 then shows that the block is gone.
    HGLOBAL old = GetClipboardData(CF_TEXT);
    log_.clear();
    ASSERT_TRUE(EmptyClipboard());
    // The notice goes to the window that owned the data until now. The opener becomes owner
    // through this same call but is not told of it; its own notice comes with the next emptying.
    EXPECT_EQ(destroyNotices(a_), 1u);
    EXPECT_EQ(destroyNotices(b_), 0u);
    EXPECT_EQ(GlobalSize(old), 0u);
    EXPECT_EQ(liveBlocks(), before);
    EXPECT_EQ(GetClipboardOwner(), b_);
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0);
    // The owner is told even when it empties the clipboard itself.
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(destroyNotices(b_), 1u);
    CloseClipboard();
    EXPECT_EQ(CountClipboardFormats(), 0);
}

TEST_F(ClipboardTest, OpenedForTheProgramItHasNoOwnerOnceEmptied) {
    put(a_, {{CF_TEXT, "a's"}});
    // Opened for no window, the clipboard has nobody to make its owner when it is emptied. The
    // former owner is still told.
    ASSERT_TRUE(OpenClipboard(0));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), 0);
    EXPECT_EQ(destroyNotices(a_), 1u);
    CloseClipboard();
}

TEST_F(ClipboardTest, SettingAFormatAgainFreesTheBlockItHeld) {
    ASSERT_TRUE(OpenClipboard(a_));
    EmptyClipboard();
    HGLOBAL first = TextBlock("first");
    HGLOBAL second = TextBlock("second");
    ASSERT_EQ(SetClipboardData(CF_TEXT, first), first);
    ASSERT_EQ(SetClipboardData(CF_TEXT, second), second);
    EXPECT_EQ(GlobalSize(first), 0u);
    // Setting a format normally frees the block it held. When the same handle is offered again
    // that must not happen, or the clipboard would be left holding a dead block.
    ASSERT_EQ(SetClipboardData(CF_TEXT, second), second);  // the same block is kept
    EXPECT_EQ(BlockText(GetClipboardData(CF_TEXT)), "second");
    CloseClipboard();
    // One block is held, and the second format is the CF_OEMTEXT made from it.
    EXPECT_EQ(CountClipboardFormats(), 2);
}

struct RefusedCase {
    const char* name;
    UINT format;
    enum Block { Null, Freed, Fresh, AlreadyHeld } block;
};
std::ostream& operator<<(std::ostream& out, const RefusedCase& c) { return out << c.name; }

class ClipboardRefusals : public ClipboardTest,
                          public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ClipboardRefusals, RefusedDataLeavesTheClipboardAsItWas) {
    const RefusedCase& c = GetParam();
    ASSERT_TRUE(OpenClipboard(a_));
    EmptyClipboard();
    HGLOBAL held = TextBlock("held");
    ASSERT_EQ(SetClipboardData(CF_TEXT, held), held);
    HGLOBAL offered = 0;
    // Null keeps the 0 set above. Freed offers a handle that did name a block once, and
    // AlreadyHeld offers a live block that the clipboard already has under CF_TEXT.
    switch (c.block) {
    case RefusedCase::Null: break;
    case RefusedCase::Freed:
        offered = TextBlock("gone");
        GlobalFree(offered);
        break;
    case RefusedCase::Fresh: offered = TextBlock("offered"); break;
    case RefusedCase::AlreadyHeld: offered = held; break;
    }
    EXPECT_EQ(SetClipboardData(c.format, offered), 0);
    EXPECT_EQ(GetClipboardData(CF_TEXT), held);
    EXPECT_EQ(BlockText(held), "held");
    // Only the fresh block is the caller's own and still alive, so only here can the test show
    // that a refusal did not free it.
    if (c.block == RefusedCase::Fresh) {
        EXPECT_EQ(BlockText(offered), "offered");
    }
    CloseClipboard();
    // Still 2 after a refused CF_OEMTEXT, since that format is made from the held CF_TEXT and not
    // from the offer.
    EXPECT_EQ(CountClipboardFormats(), 2);
}

const RefusedCase RefusedCases[] = {
    {"NullHandle", CF_OEMTEXT, RefusedCase::Null},  // no rendering on request
    {"FreedHandle", CF_OEMTEXT, RefusedCase::Freed},
    {"FormatThatIsNotText", 2, RefusedCase::Fresh},
    {"PrivateFormat", 0xC000, RefusedCase::Fresh},
    {"BlockHeldForAnotherFormat", CF_OEMTEXT, RefusedCase::AlreadyHeld},
};
INSTANTIATE_TEST_SUITE_P(Cases, ClipboardRefusals, ::testing::ValuesIn(RefusedCases), CaseName{});

TEST_F(ClipboardTest, DataOutlivesTheOwnerWindow) {
    put(a_, {{CF_TEXT, "kept"}});
    DestroyWindow(a_);
    // The ownership ends with the window, but the block does not: the data belongs to the
    // clipboard.
    EXPECT_EQ(GetClipboardOwner(), 0);
    EXPECT_EQ(ClipboardText(), "kept");
    // Nobody is left to tell when it goes.
    ASSERT_TRUE(OpenClipboard(b_));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), b_);
    CloseClipboard();
}

TEST_F(ClipboardTest, AnOpenerDestroyedWithoutClosingLeavesItClosedWithItsData) {
    ASSERT_TRUE(OpenClipboard(a_));
    EmptyClipboard();
    HGLOBAL block = TextBlock("left behind");
    SetClipboardData(CF_TEXT, block);
    DestroyWindow(a_);
    EXPECT_EQ(GetOpenClipboardWindow(), 0);
    // Destroying the opener has closed the clipboard already, so there is nothing left to close.
    EXPECT_FALSE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(b_));
    EXPECT_EQ(GetClipboardData(CF_TEXT), block);
    CloseClipboard();
}

TEST_F(ClipboardTest, TheOwnerToldOfTheEmptyingFindsItEmptyAndOpenElsewhere) {
    // An owner that answers WM_DESTROYCLIPBOARD by looking finds the clipboard emptied
    // and still open to the window that emptied it.
    put(a_, {{CF_TEXT, "a's"}});
    // Both start at values the test does not accept, so it fails if the handler never runs.
    int seenFormats = -1;
    BOOL reopened = TRUE;
    log_.on(WM_DESTROYCLIPBOARD, [&](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
        seenFormats = CountClipboardFormats();
        // The first window is refused because the second still has the clipboard open while the
        // notice is being handled. The data is already gone by then, hence the count of 0.
        reopened = OpenClipboard(a_);
        return 0;
    });
    ASSERT_TRUE(OpenClipboard(b_));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(seenFormats, 0);
    EXPECT_FALSE(reopened);
    EXPECT_EQ(GetOpenClipboardWindow(), b_);
    CloseClipboard();
}

}  // namespace
}  // namespace glimra::testing
