// MessageBox: a centred box sized to its wrapped text, with an icon, OK by Return and by
// a click, its loop under the message-filter hook as a dialog's.
#include <string>
#include <vector>

#include "frame_fixture.h"
#include "win31/controls.h"

namespace glimra::testing {
namespace {

std::vector<int> gFilterCodes;
std::vector<RECT> gBoxRects;
LRESULT RecordFilter(int code, WPARAM, LPARAM lParam) {
    gFilterCodes.push_back(code);
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    HWND box = GetActiveWindow();
    if (msg != nullptr && box != 0 && gBoxRects.empty()) {
        RECT r;
        GetWindowRect(box, &r);
        gBoxRects.push_back(r);
    }
    return 0;
}

class MessageBoxTest : public FrameTest {
protected:
    void TearDown() override { UnhookWindowsHook(WH_MSGFILTER, RecordFilter); }
};

TEST_F(MessageBoxTest, ReturnAnswersOkAndTheBoxIsCentredAndFiltered) {
    HWND owner = framed();
    SetWindowsHook(WH_MSGFILTER, RecordFilter);
    press(VK_RETURN);
    EXPECT_EQ(MessageBox(owner, "Short text.", "Caption", MB_OK | MB_ICONHAND), IDOK);
    ASSERT_FALSE(gFilterCodes.empty());
    for (int code : gFilterCodes) EXPECT_EQ(code, MSGF_DIALOGBOX);
    ASSERT_EQ(gBoxRects.size(), 1u);
    const RECT& r = gBoxRects[0];
    EXPECT_LE(std::abs((r.left + r.right) / 2 - 320), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) / 2 - 240), 1);
    // The owner is usable and active again.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(MessageBoxTest, LongTextWrapsLineFeedsStayAndTheIconTakesItsPlace) {
    SetWindowsHook(WH_MSGFILTER, RecordFilter);
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "word ";
    press(VK_ESCAPE);  // OK alone: Escape answers OK
    EXPECT_EQ(MessageBox(0, longText.c_str(), "Wrapped", MB_OK), IDOK);
    ASSERT_EQ(gBoxRects.size(), 1u);
    RECT wide = gBoxRects[0];
    EXPECT_LE(wide.right - wide.left, 640 * 5 / 8 + 40);  // wrapped, not one long line

    gBoxRects.clear();
    press(VK_RETURN);
    EXPECT_EQ(MessageBox(0, "One\n\nThree\nFour", "Lines", MB_OK | MB_ICONEXCLAMATION), IDOK);
    ASSERT_EQ(gBoxRects.size(), 1u);
    RECT lines = gBoxRects[0];

    gBoxRects.clear();
    press(VK_RETURN);
    EXPECT_EQ(MessageBox(0, "One", "Lines", MB_OK), IDOK);
    RECT one = gBoxRects[0];
    // Four lines make a taller box than one; the icon makes it wider.
    EXPECT_GT(lines.bottom - lines.top, one.bottom - one.top + 20);
    EXPECT_GT(lines.right - lines.left, one.right - one.left);
}

TEST_F(MessageBoxTest, ClickOnOkOrCancelAnswersThem) {
    // The buttons of a two-button box stand at the bottom, OK left of the middle.
    struct ClickCase {
        int dx;  // from the box's centre
        int answer;
    };
    for (ClickCase c : {ClickCase{-36, IDOK}, ClickCase{36, IDCANCEL}}) {
        SCOPED_TRACE(c.answer);
        // Where the box will stand is learnt from a first box closed by Return.
        gBoxRects.clear();
        SetWindowsHook(WH_MSGFILTER, RecordFilter);
        press(VK_RETURN);
        ASSERT_EQ(MessageBox(0, "Choose.", "Ask", MB_OKCANCEL | MB_ICONQUESTION), IDOK);
        UnhookWindowsHook(WH_MSGFILTER, RecordFilter);
        RECT r = gBoxRects.at(0);
        clickAt((r.left + r.right) / 2 + c.dx, r.bottom - 4 - 12 - 11);
        EXPECT_EQ(MessageBox(0, "Choose.", "Ask", MB_OKCANCEL | MB_ICONQUESTION), c.answer);
    }
}

TEST_F(MessageBoxTest, AnswersZeroWhenTheBoxCannotBeMade) {
    platform_.failures().failNext(Service::CreateWindow);
    EXPECT_EQ(MessageBox(0, "text", "caption", MB_OK), 0);
}

}  // namespace
}  // namespace glimra::testing
