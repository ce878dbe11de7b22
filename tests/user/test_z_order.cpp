// The z-order of top-level windows and the screen layers GDI composes from it.
#include "user/window_tree.h"
#include "user_fixture.h"

namespace glimra::testing {
namespace {

// Makes overlapping popups and child windows and checks which lies on top, through several views
// that must agree. order() reads the window tree from the top down, while layers() reads the
// surfaces to be composed from the bottom up, so one is the reverse of the other when all windows
// are visible. GetWindow and WindowFromPoint give the same order as a program sees it.
class ZOrder : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        log_.answer(WM_ERASEBKGND, 1);
    }

    std::vector<HWND> order() const { return Platform::current().user().tree().zOrder(); }

    std::vector<const Surface*> layers() const {
        std::vector<const Surface*> out;
        for (const ScreenLayer& l : Platform::current().user().screenLayers())
            out.push_back(l.surface);
        return out;
    }

    const Surface* surfaceOf(HWND w) const {
        return Platform::current().user().drawTarget(w, false)->surface;
    }
};

TEST_F(ZOrder, TopmostWindowsStayAboveTheOthers) {
    HWND topmost = popup(0, 0, 50, 50, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    HWND plain = popup(0, 0, 50, 50);
    // Made last, the plain window takes the activation, yet it stays below: being active does not
    // lift it over a topmost one.
    EXPECT_EQ(GetActiveWindow(), plain);
    EXPECT_EQ(order(), (std::vector<HWND>{topmost, plain}));
    EXPECT_EQ(WindowFromPoint(POINT{10, 10}), topmost);
}

TEST_F(ZOrder, OwnedWindowsStayAboveTheirOwnerAlsoATopmostOne) {
    HWND saver = popup(0, 0, 640, 480, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    HWND dialog = popup(100, 100, 50, 50, WS_POPUP | WS_VISIBLE, 0, saver);
    HWND other = popup(0, 0, 10, 10, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    // The dialog has no WS_EX_TOPMOST of its own; its owner's place carries it. The later topmost
    // window goes above both.
    EXPECT_EQ(order(), (std::vector<HWND>{other, dialog, saver}));
    // Activating the owner brings its owned window along, above it.
    SetActiveWindow(saver);
    auto now = order();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[0], dialog);
    EXPECT_EQ(now[1], saver);
    EXPECT_EQ(now[2], other);
    EXPECT_EQ(layers(),
              (std::vector<const Surface*>{surfaceOf(other), surfaceOf(saver), surfaceOf(dialog)}));
}

TEST_F(ZOrder, LayersHoldOnlyVisibleWindowsBottomToTopAtTheirPlaces) {
    HWND a = popup(10, 20, 30, 30);
    HWND hidden = popup(0, 0, 30, 30, WS_POPUP);
    HWND b = popup(40, 50, 30, 30);
    auto all = Platform::current().user().screenLayers();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].surface, surfaceOf(a));
    EXPECT_EQ(all[0].screenX, 10);
    EXPECT_EQ(all[0].screenY, 20);
    EXPECT_EQ(all[1].surface, surfaceOf(b));
    (void)hidden;
    // The hidden window has no layer but keeps its place in the order: b, hidden, a, newest first.
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), hidden);
    EXPECT_EQ(GetWindow(hidden, GW_HWNDNEXT), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), 0);
}

TEST_F(ZOrder, ChildrenKeepCreationOrderFirstOnTop) {
    HWND parent = popup(0, 0, 100, 100);
    HWND first = child(parent, 0, 0, 50, 50, 1);
    HWND second = child(parent, 0, 0, 50, 50, 2);
    // Unlike popups, a later child goes below its elder siblings. Both cover the same 50 x 50
    // area, so only their order decides the hit at (10, 10).
    EXPECT_EQ(GetWindow(parent, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDPREV), first);
    EXPECT_EQ(WindowFromPoint(POINT{10, 10}), first);
    EXPECT_TRUE(IsChild(parent, second));
    EXPECT_FALSE(IsChild(second, parent));
}

}  // namespace
}  // namespace glimra::testing
