/*
 * Drives a horizontal scroll bar with scripted mouse and key input and checks the WM_HSCROLL
 * requests that come out of it. SetUp creates the bar, gives it a range and a position, and
 * installs a handler that appends a request to requests_ and its tick count to times_ at the same
 * index. The input tests queue their events first and then call run, so the recorded vectors are
 * read only afterwards. The handler never moves the bar, which is why requests other than the
 * thumb ones keep reporting 50.
 */
#include <string>
#include <vector>

#include "scroll_fixture.h"

namespace glimra::testing {
namespace {

// A bar as the setup dialog has them: 117 x 19 pixels, so arrows and thumb are 19 square
// and the thumb travels 60 pixels; at 50 in 1..100 it spans x 49..67.
class ScrollBarTest : public ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        bar_ = make("SCROLLBAR", SBS_HORZ, 0, 0, 117, 19);
        ASSERT_NE(bar_, 0);
        SetScrollRange(bar_, SB_CTL, 1, 100, FALSE);
        SetScrollPos(bar_, SB_CTL, 50, TRUE);
        // The request code travels in wParam, while lParam packs the position in its low word and
        // the bar's handle in its high word. Returning a value of 0 answers the message here.
        log_.on(WM_HSCROLL, [this](HWND, UINT, WPARAM request, LPARAM lParam) {
            requests_.push_back({request, LOWORD(static_cast<DWORD>(lParam))});
            times_.push_back(GetTickCount());
            EXPECT_EQ(HIWORD(static_cast<DWORD>(lParam)), bar_);
            return std::optional<LRESULT>(0);
        });
    }

    struct Request {
        WPARAM code;
        WORD position;
        // EXPECT_EQ on vectors of requests needs this comparison.
        bool operator==(const Request&) const = default;
    };

    // Each case's request, and the SB_ENDSCROLL that follows it, at the untouched position.
    template <typename Cases>
    static std::vector<Request> eachThenEnd(const Cases& cases) {
        std::vector<Request> expected;
        for (const auto& c : cases) {
            expected.push_back({c.request, 50});
            expected.push_back({SB_ENDSCROLL, 50});
        }
        return expected;
    }

    HWND bar_ = 0;
    std::vector<Request> requests_;
    std::vector<DWORD> times_;
};

TEST_F(ScrollBarTest, EachClickPlaceAsksItsRequestThenEnds) {
    struct Case {
        int x;
        WPARAM request;
    };
    // One x per zone: the left arrow covers 0..18, the left shaft 19..48, the right shaft 68..97
    // and the right arrow 98..116.
    const Case cases[] = {
        {5, SB_LINELEFT}, {30, SB_PAGELEFT}, {90, SB_PAGERIGHT}, {110, SB_LINERIGHT}};
    std::uint32_t t = 10;
    for (const Case& c : cases) {
        clickAt(t, c.x, 9);
        t += 50;
    }
    run(t + 100);
    EXPECT_EQ(requests_, eachThenEnd(cases));
    EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 50) << "the bar leaves its position to the parent";
}

TEST_F(ScrollBarTest, FocusedBarTurnsKeysIntoRequests) {
    struct Case {
        WPARAM vk;
        WPARAM request;
    };
    const Case cases[] = {{VK_LEFT, SB_LINEUP},   {VK_UP, SB_LINEUP},    {VK_RIGHT, SB_LINEDOWN},
                          {VK_DOWN, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN},
                          {VK_HOME, SB_TOP},      {VK_END, SB_BOTTOM}};
    SetFocus(bar_);
    std::uint32_t t = 10;
    // t grows before it is used, so the keys go in at 20, 30 and so on up to 90, each at its own
    // time.
    for (const Case& c : cases) keyAt(t += 10, c.vk);
    run(t + 100);
    EXPECT_EQ(requests_, eachThenEnd(cases));
    // DLGC_WANTARROWS tells the dialog manager to leave the arrow keys to the bar instead of
    // moving the focus with them.
    EXPECT_EQ(SendMessage(bar_, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

// The press at 10 asks at once, the first repeat comes 400 later at 410, and the rest follow every
// 100 up to 910. The next would fall at 1010, after the release at 1000, so seven line requests
// are expected.
TEST_F(ScrollBarTest, HeldArrowRepeatsAfter400ThenEvery100) {
    moveAt(10, 110, 9);
    button(10, true);
    button(1000, false);
    run(1200);
    // The loop below reads times_ by an index taken from requests_, so both must have the same
    // length.
    ASSERT_EQ(requests_.size(), times_.size());
    std::vector<DWORD> lineTimes;
    for (std::size_t i = 0; i < requests_.size(); ++i)
        if (requests_[i].code == SB_LINERIGHT) lineTimes.push_back(times_[i]);
    EXPECT_EQ(lineTimes, (std::vector<DWORD>{10, 410, 510, 610, 710, 810, 910}));
    EXPECT_EQ(requests_.back(), (Request{SB_ENDSCROLL, 50}));
    EXPECT_EQ(times_.back(), 1000u);
}

// The press asks at 10 and the first repeat at 410. From 450 the cursor is at x 60, inside the
// thumb's 49..67, so the repeat due at 510 and those after it are missing, yet the release still
// ends the scroll.
TEST_F(ScrollBarTest, HeldArrowStopsRepeatingOnceTheCursorLeavesIt) {
    moveAt(10, 110, 9);
    button(10, true);
    moveAt(450, 60, 9);  // onto the thumb
    button(1000, false);
    run(1200);
    EXPECT_EQ(requests_,
              (std::vector<Request>{{SB_LINERIGHT, 50}, {SB_LINERIGHT, 50}, {SB_ENDSCROLL, 50}}));
}

// The grip stays 9 pixels into the thumb. Cursor 68 puts the thumb at 59, which is 40 of 60
// pixels, so the position is 1 + 40 * 99 / 60 = 67. Cursor 200 is held at the end, 100. Cursor 88
// puts the thumb at 79, again the end, and an unchanged position sends no second SB_THUMBTRACK.
// The closing SB_ENDSCROLL carries 50, the position the bar still holds.
TEST_F(ScrollBarTest, DraggedThumbTracksTheCursorAndEndsWithItsPlace) {
    moveAt(10, 58, 9);  // 9 pixels into the thumb
    button(10, true);
    moveAt(20, 68, 9);   // thumb at 59: 40 of 60 pixels
    moveAt(30, 200, 9);  // past the end
    moveAt(40, 88, 9);
    button(50, false);
    run(200);
    EXPECT_EQ(requests_, (std::vector<Request>{{SB_THUMBTRACK, 67},
                                               {SB_THUMBTRACK, 100},
                                               {SB_THUMBPOSITION, 100},
                                               {SB_ENDSCROLL, 50}}));
    EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 50);
}

LRESULT RecordFilter(int code, WPARAM, LPARAM lParam);
// A hook is a plain function with no context argument, so the list it fills is reached through
// this pointer. It must be set while the hook is installed, because RecordFilter does not check
// it.
std::vector<std::pair<int, UINT>>* filtered = nullptr;
LRESULT RecordFilter(int code, WPARAM, LPARAM lParam) {
    filtered->push_back({code, reinterpret_cast<const MSG*>(lParam)->message});
    // Zero lets the tracking loop go on and handle the message itself.
    return 0;
}

TEST_F(ScrollBarTest, TrackingLoopShowsItsMessagesToTheFilterHook) {
    std::vector<std::pair<int, UINT>> seen;
    filtered = &seen;
    SetWindowsHook(WH_MSGFILTER, RecordFilter);
    moveAt(10, 58, 9);
    button(10, true);
    moveAt(20, 70, 9);
    button(30, false);
    run(100);
    // The hook goes before the pointer is cleared; the other way round, a late call would write
    // through null.
    UnhookWindowsHook(WH_MSGFILTER, RecordFilter);
    filtered = nullptr;
    std::vector<std::pair<int, UINT>> mouse;
    // Other messages may pass through the loop as well, so only mouse moves and releases are
    // compared. The first move and the press come before tracking starts and are not expected.
    for (auto& s : seen)
        if (s.second == WM_MOUSEMOVE || s.second == WM_LBUTTONUP) mouse.push_back(s);
    EXPECT_EQ(mouse, (std::vector<std::pair<int, UINT>>{{MSGF_SCROLLBAR, WM_MOUSEMOVE},
                                                        {MSGF_SCROLLBAR, WM_LBUTTONUP}}));
}

TEST_F(ScrollBarTest, PositionStaysInsideTheRange) {
    struct Case {
        int set;
        int previous;
        int after;
    };
    SetScrollRange(bar_, SB_CTL, 1, 30, FALSE);
    EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 30) << "a narrower range pulls the position in";
    // The cases form a chain: each `previous` is the `after` of the case before, starting from the
    // 30 left by the narrowed range. Reordering them breaks the expectations.
    const Case cases[] = {{45, 30, 30}, {-3, 30, 1}, {12, 1, 12}, {30, 12, 30}, {1, 30, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(SetScrollPos(bar_, SB_CTL, c.set, TRUE), c.previous) << c.set;
        EXPECT_EQ(GetScrollPos(bar_, SB_CTL), c.after) << c.set;
    }
    // Values outside the expected result show whether GetScrollRange really wrote both.
    int low = -1, high = -1;
    GetScrollRange(bar_, SB_CTL, &low, &high);
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(1, 30));
    // A window's own bars are not kept: they read as nothing and take nothing.
    EXPECT_EQ(SetScrollPos(bar_, SB_HORZ, 5, FALSE), 0);
    GetScrollRange(bar_, SB_VERT, &low, &high);
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(0, 0));
    // The last case left 1, so the 5 offered to SB_HORZ has not reached the control's own
    // position.
    EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 1);
}

}  // namespace
}  // namespace glimra::testing
