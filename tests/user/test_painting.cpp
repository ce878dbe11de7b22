// Update regions, the background erase, WM_PAINT, and where windows draw.
#include "case_name.h"
#include "platform.h"
#include "user/user_system.h"
#include "user_fixture.h"

namespace glimra::testing {
namespace {

// The cursor rests at the centre; these windows stay clear of it unless a test wants it.
class Painting : public UserTest {
protected:
    int erases(HWND w) const { return static_cast<int>(log_.of(w, WM_ERASEBKGND).size()); }

    // Looks without removing and only at this window's WM_PAINT, so asking does not change what a
    // later paintOnce finds.
    bool paintPending(HWND w) {
        MSG msg;
        return PeekMessage(&msg, w, WM_PAINT, WM_PAINT, PM_NOREMOVE) != 0;
    }

    // Dispatches the WM_PAINT that the queue hands out next.
    void paintOnce() {
        MSG msg;
        // There is no filter, so any other message still queued ahead of the paint fails the check
        // below instead of being skipped.
        ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
        ASSERT_EQ(msg.message, WM_PAINT);
        DispatchMessage(&msg);
    }

    // From now on every WM_PAINT begins and ends painting; `seen_` keeps the last one's.
    void recordPaints() {
        log_.on(WM_PAINT, [this](HWND w, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
            BeginPaint(w, &seen_);
            EndPaint(w, &seen_);
            return 0;
        });
    }

    // Still readable after EndPaint, but by then its hdc is only a value to compare and no longer
    // a context to draw with.
    PAINTSTRUCT seen_{};
};

struct EraseCase {
    const char* name;
    LRESULT answer;        // what the window answers WM_ERASEBKGND
    int erasesAfterPaint;  // counting the one during the creation
    bool paintErases;      // PAINTSTRUCT.fErase: the erase was still pending
};

class EraseAnswer : public Painting, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(EraseAnswer, DecidesWhetherBeginPaintSendsItAgain) {
    const EraseCase& c = GetParam();
    // Set before the window is made, because the first erase is sent during the creation.
    log_.answer(WM_ERASEBKGND, c.answer);
    recordPaints();
    HWND w = popup(0, 0, 100, 80);
    EXPECT_EQ(erases(w), 1);  // during the creation, before any loop
    paintOnce();
    // An answer of 0 leaves the erase pending, so BeginPaint sends it again: two in all, and
    // fErase stays set because the second answer is 0 too. An answer of 1 settles it at the first.
    EXPECT_EQ(erases(w), c.erasesAfterPaint);
    EXPECT_EQ(seen_.fErase != FALSE, c.paintErases);
    EXPECT_EQ(seen_.rcPaint, Rect(0, 0, 100, 80));
    // The paint has emptied the update region, even where the erase was never answered as done.
    EXPECT_FALSE(paintPending(w));
}

INSTANTIATE_TEST_SUITE_P(Painting, EraseAnswer,
                         ::testing::Values(EraseCase{"ZeroStaysPending", 0, 2, true},
                                           EraseCase{"NonZeroIsDone", 1, 1, false}),
                         CaseName{});

TEST_F(Painting, DefaultEraseFillsTheClientAreaWithTheClassBrush) {
    ASSERT_NE(MessageLog::RegisterLoggedClass("White", instance(), 0, GetStockObject(WHITE_BRUSH)),
              0);
    HWND w = popup(0, 0, 40, 30, WS_POPUP | WS_VISIBLE, 0, 0, "White");
    ASSERT_NE(w, 0);
    HDC dc = GetDC(w);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    // The last pixel of the 40 x 30 client area, so a fill that falls one short shows up.
    EXPECT_EQ(GetPixel(dc, 39, 29), RGB(255, 255, 255));
    ReleaseDC(w, dc);
    // It answered 1: the erase is done, and painting does not erase again.
    paintOnce();
    EXPECT_EQ(erases(w), 1);
}

// The erase while showing and BeginPaint take device contexts of USER's own: a GetDC
// failure a test set is still there for the module's next GetDC, and only that one.
TEST_F(Painting, UsersOwnDeviceContextsLeaveTheModulesGetDcFailure) {
    // Set before the window exists, so that both the erase on showing and BeginPaint run while the
    // failure is waiting. The module's first GetDC must use it up, and the second must work again.
    platform_.failures().failNext(Service::GetDC);
    recordPaints();
    HWND w = popup(0, 0, 40, 30);
    ASSERT_NE(w, 0);
    EXPECT_EQ(erases(w), 1);
    paintOnce();
    EXPECT_NE(seen_.hdc, 0);
    EXPECT_EQ(GetDC(w), 0);
    HDC dc = GetDC(w);
    EXPECT_NE(dc, 0);
    ReleaseDC(w, dc);
}

TEST_F(Painting, NewWindowPixelsStartAtZeroAndNothingPaintsOverThemUnasked) {
    // The window claims to have erased but draws nothing, so any pixel that changes later was
    // changed by USER itself.
    log_.answer(WM_ERASEBKGND, 1);
    HWND w = popup(0, 0, 20, 20);
    auto target = Platform::current().user().drawTarget(w, false);
    ASSERT_TRUE(target);
    ASSERT_NE(target->surface, nullptr);
    EXPECT_EQ(target->surface->width(), 20);
    EXPECT_EQ(target->surface->height(), 20);
    target->surface->set(5, 5, 77);
    drain();
    InvalidateRect(w, nullptr, TRUE);
    drain();
    EXPECT_EQ(target->surface->at(5, 5), 77u);
    EXPECT_EQ(target->surface->at(0, 0), 0u);
}

TEST_F(Painting, InvalidatedRectanglesAddUpToTheirBoundingRectangle) {
    log_.answer(WM_ERASEBKGND, 1);
    HWND w = popup(0, 0, 100, 100);
    drain();
    log_.clear();
    recordPaints();
    RECT a{10, 10, 20, 20};
    RECT b{50, 5, 60, 15};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    RECT outside{200, 200, 300, 300};
    // Asks for an erase, yet adds nothing to the region; the count of 0 erases below shows that
    // the request is dropped along with the rectangle.
    InvalidateRect(w, &outside, TRUE);  // nothing of it lies in the window
    paintOnce();
    // The smallest rectangle around both: left 10 and bottom 20 come from the first, top 5 and
    // right 60 from the second.
    EXPECT_EQ(seen_.rcPaint, Rect(10, 5, 60, 20));
    EXPECT_EQ(erases(w), 0);
    EXPECT_FALSE(paintPending(w));
}

TEST_F(Painting, ValidateRectTakesOffWhatItCovers) {
    log_.answer(WM_ERASEBKGND, 1);
    HWND w = popup(0, 0, 100, 100);
    drain();
    recordPaints();
    RECT all{0, 0, 100, 100};
    InvalidateRect(w, &all, FALSE);
    // As wide as the whole region and along its upper edge, so cutting it off leaves a rectangle,
    // from 0, 40 to 100, 100.
    RECT top{0, 0, 100, 40};
    ValidateRect(w, &top);
    RECT middle{30, 50, 60, 70};  // inside: the bounding rectangle cannot shrink
    ValidateRect(w, &middle);
    paintOnce();
    EXPECT_EQ(seen_.rcPaint, Rect(0, 40, 100, 100));

    InvalidateRect(w, &top, TRUE);
    ValidateRect(w, nullptr);
    EXPECT_FALSE(paintPending(w));
}

TEST_F(Painting, HiddenWindowsAreNotPaintedAndShowingPaintsTheWhole) {
    log_.answer(WM_ERASEBKGND, 1);
    HWND w = popup(0, 0, 50, 50, WS_POPUP);
    InvalidateRect(w, nullptr, TRUE);
    EXPECT_FALSE(paintPending(w));
    ShowWindow(w, SW_SHOWNA);
    // The one erase comes from showing: the window was created hidden, and invalidating it then
    // sent none.
    EXPECT_EQ(erases(w), 1);
    EXPECT_TRUE(paintPending(w));
    EXPECT_EQ(GetActiveWindow(), 0);  // SW_SHOWNA leaves the activation alone
}

TEST_F(Painting, ParentPaintsBeforeTheChildrenOverIt) {
    log_.answer(WM_ERASEBKGND, 1);
    HWND parent = popup(0, 0, 100, 100);
    HWND over = child(parent, 10, 10, 20, 20, 1);
    HWND elsewhere = child(parent, 60, 60, 20, 20, 2);
    log_.label(parent, "parent");
    log_.label(over, "over");
    log_.label(elsewhere, "elsewhere");
    drain();
    log_.clear();
    // Covers the child at 10, 10 entirely and stops short of the one at 60, 60, which must
    // therefore get no message at all.
    RECT part{0, 0, 40, 40};
    InvalidateRect(parent, &part, TRUE);
    drain();
    // Each erase follows its own WM_PAINT because it is sent while that paint is being handled.
    EXPECT_EQ(log_.trace({WM_PAINT, WM_ERASEBKGND}),
              (std::vector<std::string>{"parent WM_PAINT", "parent WM_ERASEBKGND", "over WM_PAINT",
                                        "over WM_ERASEBKGND"}));
}

TEST_F(Painting, HidingAChildHasItsParentPaintWhatItCovered) {
    log_.answer(WM_ERASEBKGND, 1);
    HWND parent = popup(0, 0, 100, 100);
    HWND c = child(parent, 10, 20, 30, 40);
    drain();
    recordPaints();
    ShowWindow(c, SW_HIDE);
    paintOnce();
    // The child's rectangle in the parent's client coordinates: 30 x 40 at 10, 20 ends at 40, 60.
    EXPECT_EQ(seen_.rcPaint, Rect(10, 20, 40, 60));
}

TEST_F(Painting, UpdateWindowPaintsAtOnce) {
    log_.answer(WM_ERASEBKGND, 1);
    HWND w = popup(0, 0, 50, 50);
    log_.clear();
    UpdateWindow(w);
    // No queue is read here, so the paint was sent directly. No erase goes with it, as the one
    // during the creation was already answered with 1.
    EXPECT_EQ(log_.trace(w), (std::vector<std::string>{"WM_PAINT"}));
    UpdateWindow(w);  // nothing left to paint
    EXPECT_EQ(log_.trace(w).size(), 1u);
}

TEST_F(Painting, ChildDrawsIntoItsTopLevelWindowClippedByEveryParent) {
    HWND top = popup(100, 50, 200, 100, WS_POPUP);
    HWND c = child(top, 10, 20, 50, 40);
    HWND grandchild = child(c, 40, 30, 30, 30);
    UserSystem& user = Platform::current().user();
    auto topTarget = user.drawTarget(top, false);
    auto target = user.drawTarget(grandchild, false);
    ASSERT_TRUE(topTarget && target);
    EXPECT_EQ(target->surface, topTarget->surface);
    // Origins add up within the top-level window's surface, 10 + 40 and 20 + 30. The window's own
    // place on the screen, 100, 50, does not enter.
    EXPECT_EQ(target->originX, 50);
    EXPECT_EQ(target->originY, 50);
    // The grandchild covers 50 to 80 both ways, but its parent ends at 60, which cuts the clip to
    // 10 x 10.
    EXPECT_EQ(target->clip, Rect(50, 50, 60, 60));

    // A hidden parent does not take the target away; it leaves a clip with nothing in it. Only the
    // desktop and destroyed windows have no target.
    ShowWindow(c, SW_HIDE);
    target = user.drawTarget(grandchild, false);
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->clip.right <= target->clip.left || target->clip.bottom <= target->clip.top);
    EXPECT_FALSE(user.drawTarget(GetDesktopWindow(), false));
    DestroyWindow(top);
    EXPECT_FALSE(user.drawTarget(c, false));
}

TEST_F(Painting, ResizedWindowKeepsWhatFitsOfItsPixels) {
    log_.answer(WM_ERASEBKGND, 1);
    HWND w = popup(0, 0, 20, 20);
    UserSystem& user = Platform::current().user();
    user.drawTarget(w, false)->surface->set(3, 4, 9);
    log_.clear();
    MoveWindow(w, 5, 5, 40, 10, TRUE);
    // Asked for anew after the resize. The pixel at 3, 4 fits both sizes and is kept, while 30, 5
    // lies beyond the old width of 20 and starts at zero.
    auto target = user.drawTarget(w, false);
    EXPECT_EQ(target->surface->width(), 40);
    EXPECT_EQ(target->surface->height(), 10);
    EXPECT_EQ(target->surface->at(3, 4), 9u);
    EXPECT_EQ(target->surface->at(30, 5), 0u);
    EXPECT_EQ(log_.trace(w), (std::vector<std::string>{"WM_MOVE", "WM_SIZE", "WM_ERASEBKGND"}));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.right, 45);
    auto layers = user.screenLayers();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].screenX, 5);
    EXPECT_EQ(layers[0].screenY, 5);
}

}  // namespace
}  // namespace glimra::testing
