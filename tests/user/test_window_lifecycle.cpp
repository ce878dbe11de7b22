// Creating and destroying windows: the messages in their order, and what a window
// leaves behind.
#include <cstring>

#include "user_fixture.h"

namespace glimra::testing {
namespace {

// Checks which messages windows receive while they are made, shown, moved and destroyed, and what
// their handles still answer afterwards. Windows come mostly from the fixture's popup and child
// helpers, whose class records its messages in log_; a test then compares the trace with a literal
// list, so a missing, extra or misplaced message fails it. Handlers set with log_.on or
// log_.answer decide the window procedure's reply, which is how a test refuses a creation. Where
// only a later step matters, the log is cleared after the set-up, because creating the windows has
// already filled it.
class WindowLifecycle : public UserTest {};

TEST_F(WindowLifecycle, HiddenWindowGetsCreationMessagesOnly) {
    HWND w = popup(10, 20, 30, 40, WS_POPUP);
    ASSERT_NE(w, 0);
    EXPECT_EQ(log_.trace(w),
              (std::vector<std::string>{"WM_NCCREATE", "WM_CREATE", "WM_SIZE", "WM_MOVE"}));
    auto size = log_.of(w, WM_SIZE);
    // A WS_POPUP window has no frame, so its client size equals the requested size. Width and x go
    // in the low word, height and y in the high one: 30 and 40 here, 10 and 20 for the move below.
    EXPECT_EQ(size[0].lParam, MAKELPARAM(30, 40));
    auto move = log_.of(w, WM_MOVE);
    EXPECT_EQ(move[0].lParam, MAKELPARAM(10, 20));
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_EQ(GetActiveWindow(), 0);
}

TEST_F(WindowLifecycle, CreateStructCarriesTheArguments) {
    int marker = 0;
    CREATESTRUCT seen{};
    std::string name;
    // The structure is copied inside the handler because the pointer in lParam is good only while
    // the message is handled; the title gets its own string for the same reason. Returning 0 lets
    // the creation go on, where -1 would end it.
    log_.on(WM_CREATE, [&](HWND, UINT, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        seen = *reinterpret_cast<CREATESTRUCT*>(l);
        name = seen.lpszName;
        return 0;
    });
    // Called directly, as popup() passes an empty title and a null creation parameter, and both
    // are under test here.
    HWND w = CreateWindowEx(WS_EX_TOPMOST, "Logged", "Title", WS_POPUP, 5, 6, 70, 80, 0, 0,
                            instance(), &marker);
    ASSERT_NE(w, 0);
    EXPECT_EQ(seen.lpCreateParams, &marker);
    EXPECT_EQ(seen.hInstance, instance());
    EXPECT_EQ(seen.x, 5);
    EXPECT_EQ(seen.y, 6);
    EXPECT_EQ(seen.cx, 70);
    EXPECT_EQ(seen.cy, 80);
    EXPECT_EQ(static_cast<DWORD>(seen.style), WS_POPUP);
    EXPECT_EQ(seen.dwExStyle, WS_EX_TOPMOST);
    EXPECT_EQ(name, "Title");
    char text[16];
    // The count leaves out the terminating null: five letters for "Title".
    EXPECT_EQ(GetWindowText(w, text, sizeof text), 5);
    EXPECT_STREQ(text, "Title");
}

// A saver-like window: a visible topmost popup over the whole screen, the cursor resting
// inside it.
TEST_F(WindowLifecycle, VisibleTopLevelWindowIsShownErasedAndActivatedBeforeTheLoop) {
    HWND w = popup(0, 0, 640, 480, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    ASSERT_NE(w, 0);
    // All of this is sent from within CreateWindowEx, before any message is fetched. The first
    // four are those of a hidden window; then come showing and erasing, activation, focus, and
    // last the hit test and cursor message for the cursor resting inside.
    EXPECT_EQ(log_.trace(w),
              (std::vector<std::string>{"WM_NCCREATE", "WM_CREATE", "WM_SIZE", "WM_MOVE",
                                        "WM_SHOWWINDOW 1", "WM_ERASEBKGND", "WM_ACTIVATEAPP 1",
                                        "WM_NCACTIVATE 1", "WM_ACTIVATE 1", "WM_SETFOCUS",
                                        "WM_NCHITTEST", "WM_SETCURSOR"}));
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_EQ(GetFocus(), w);
    EXPECT_TRUE(IsWindowVisible(w));

    auto setCursor = log_.of(w, WM_SETCURSOR);
    EXPECT_EQ(setCursor[0].wParam, w);
    // The low word is the hit-test code, the high word the mouse message that caused it. Hit-test
    // codes are signed (HTERROR is -2), hence the INT16.
    EXPECT_EQ(static_cast<INT16>(LOWORD(static_cast<DWORD>(setCursor[0].lParam))), HTCLIENT);
    EXPECT_EQ(HIWORD(static_cast<DWORD>(setCursor[0].lParam)), WM_MOUSEMOVE);

    // The move that goes with it waits in the queue, at the resting cursor.
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.hwnd, w);
    EXPECT_EQ(msg.message, WM_MOUSEMOVE);
    // The window starts at 0,0, so client and screen coordinates agree: 320,240 is the middle of
    // the 640 x 480 screen.
    EXPECT_EQ(msg.lParam, MAKELPARAM(320, 240));
}

TEST_F(WindowLifecycle, WindowAwayFromTheCursorGetsNoCursorMessages) {
    HWND w = popup(0, 0, 100, 100);
    ASSERT_NE(w, 0);
    EXPECT_TRUE(log_.of(w, WM_SETCURSOR).empty());
    MSG msg;
    // With the same message as both ends of the range, the peek looks for mouse moves alone and
    // other queued messages cannot satisfy it.
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
}

TEST_F(WindowLifecycle, TheHostMovingATopLevelWindowIsAMoveOfIt) {
    HWND w = popup(10, 10, 50, 40);
    HWND c = child(w, 5, 5, 10, 10);
    drain();
    log_.clear();
    struct Case {
        const char* what;
        HWND window;
        int x, y;
        std::vector<std::string> trace;  // of the top-level window
        RECT rect;
    };
    // The cases run in order on one window that is never put back. The second repeats the first
    // position and so expects no message; the last two expect the rectangle the third left. Sizes
    // stay 50 x 40: 30 + 50 = 80 and 25 + 40 = 65, and likewise -20 + 50 = 30 and -5 + 40 = 35.
    const Case cases[] = {
        {"to a new place", w, 30, 25, {"WM_MOVE"}, {30, 25, 80, 65}},
        {"to where it is", w, 30, 25, {}, {30, 25, 80, 65}},
        {"off the screen's top-left", w, -20, -5, {"WM_MOVE"}, {-20, -5, 30, 35}},
        {"a child, which the host does not show apart", c, 0, 0, {}, {-20, -5, 30, 35}},
        {"a window that is gone", 0x7777, 1, 1, {}, {-20, -5, 30, 35}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        InputEvent moved{InputEvent::Kind::WindowMoved};
        moved.window = k.window;
        moved.x = k.x;
        moved.y = k.y;
        queue(moved);
        drain();
        // Size, erase and paint are in the filter although no case expects them: a move by the
        // host must cause none of the three.
        EXPECT_EQ(log_.trace(w, {WM_MOVE, WM_SIZE, WM_ERASEBKGND, WM_PAINT}), k.trace);
        // Without this guard, the cases that expect no move would index an empty list. For the
        // negative position each half is cut to 16 bits, so -20 becomes 0xFFEC and -5 becomes
        // 0xFFFB.
        if (!k.trace.empty()) {
            EXPECT_EQ(log_.of(w, WM_MOVE)[0].lParam, MAKELPARAM(k.x, k.y));
        }
        RECT r{};
        GetWindowRect(w, &r);
        EXPECT_EQ(Rect::from(r), Rect::from(k.rect));
        log_.clear();
    }
}

TEST_F(WindowLifecycle, MinusOneFromCreateDestroysTheWindow) {
    HWND made = 0;
    // popup() returns 0 when the creation is refused, so the handler is the one place where the
    // handle can be learned.
    log_.on(WM_CREATE, [&](HWND w, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
        made = w;
        return -1;
    });
    EXPECT_EQ(popup(0, 0, 640, 480), 0);
    ASSERT_NE(made, 0);
    EXPECT_FALSE(IsWindow(made));
    // Size and move are missing because the refusal comes before them. The window did get
    // WM_CREATE, so it is also sent WM_DESTROY, unlike one refused at WM_NCCREATE.
    EXPECT_EQ(log_.trace(made),
              (std::vector<std::string>{"WM_NCCREATE", "WM_CREATE", "WM_DESTROY", "WM_NCDESTROY"}));
    EXPECT_EQ(GetActiveWindow(), 0);
}

TEST_F(WindowLifecycle, FalseFromNcCreateFailsTheCreation) {
    log_.answer(WM_NCCREATE, FALSE);
    EXPECT_EQ(popup(0, 0, 50, 50), 0);
    std::vector<std::string> names;
    // No handle comes back to filter by, so the whole log is read; it holds nothing but this one
    // attempt.
    for (const auto& m : log_.all()) names.push_back(MessageName(m.message));
    EXPECT_EQ(names, (std::vector<std::string>{"WM_NCCREATE", "WM_NCDESTROY"}));
}

// Four failures that come before the window procedure is called: one forced in the platform, an
// unknown class, a child without a parent, and a child whose parent handle names no window.
TEST_F(WindowLifecycle, CreationFailsWithoutAnyMessage) {
    platform_.failures().failNext(Service::CreateWindow);
    EXPECT_EQ(popup(0, 0, 50, 50), 0);
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 5, 5, 0, 0, instance(), nullptr),
              0);
    EXPECT_EQ(CreateWindowEx(0, "Logged", "", WS_CHILD, 0, 0, 5, 5, 0, 0, instance(), nullptr), 0);
    EXPECT_EQ(CreateWindowEx(0, "Logged", "", WS_CHILD, 0, 0, 5, 5, 0x1234, 0, instance(), nullptr),
              0);
    EXPECT_TRUE(log_.all().empty());
    // The switch was for one call only.
    EXPECT_NE(popup(0, 0, 50, 50), 0);
}

TEST_F(WindowLifecycle, ClassRegistration) {
    WNDCLASS wc{};
    wc.lpfnWndProc = &MessageLog::Proc;
    wc.hInstance = instance();
    wc.lpszClassName = "logged";  // the same name in another letter case
    // Class names are compared without regard to case, so this collides with the "Logged" that
    // SetUp registered for the same instance.
    EXPECT_EQ(RegisterClass(&wc), 0);
    wc.lpszClassName = "Other";
    platform_.failures().failNext(Service::RegisterClass);
    // A failed registration must leave nothing behind, or the identical call that follows would be
    // refused as a duplicate.
    EXPECT_EQ(RegisterClass(&wc), 0);
    ATOM atom = RegisterClass(&wc);
    EXPECT_NE(atom, 0);
    EXPECT_NE(CreateWindowEx(0, "OTHER", "", WS_POPUP, 0, 0, 5, 5, 0, 0, instance(), nullptr), 0);
    // The atom stands in for the name when wrapped by MAKEINTRESOURCE.
    EXPECT_NE(CreateWindowEx(0, MAKEINTRESOURCE(atom), "", WS_POPUP, 0, 0, 5, 5, 0, 0, instance(),
                             nullptr),
              0);
    // A class whose windows live stays registered.
    EXPECT_FALSE(UnregisterClass("Other", instance()));
    wc.lpszClassName = "Unused";
    ASSERT_NE(RegisterClass(&wc), 0);
    EXPECT_TRUE(UnregisterClass("Unused", instance()));
    EXPECT_EQ(CreateWindowEx(0, "Unused", "", WS_POPUP, 0, 0, 5, 5, 0, 0, instance(), nullptr), 0);
}

TEST_F(WindowLifecycle, DestroyingSendsDestroyToParentsFirstAndNcDestroyToChildrenFirst) {
    HWND parent = popup(0, 0, 200, 200, WS_POPUP);
    HWND first = child(parent, 0, 0, 50, 50, 1);
    HWND grandchild = child(first, 0, 0, 10, 10, 3);
    HWND second = child(parent, 60, 0, 50, 50, 2);
    // Labels prefix the trace lines, so the messages of several windows can be compared as one
    // sequence.
    log_.label(parent, "parent");
    log_.label(first, "first");
    log_.label(grandchild, "grandchild");
    log_.label(second, "second");
    log_.clear();
    EXPECT_TRUE(DestroyWindow(parent));
    // Destruction walks the tree depth first: WM_DESTROY on the way down, WM_NCDESTROY on the way
    // back up. The whole subtree of "first" is finished before "second" hears anything.
    EXPECT_EQ(log_.trace({WM_DESTROY, WM_NCDESTROY}),
              (std::vector<std::string>{"parent WM_DESTROY", "first WM_DESTROY",
                                        "grandchild WM_DESTROY", "grandchild WM_NCDESTROY",
                                        "first WM_NCDESTROY", "second WM_DESTROY",
                                        "second WM_NCDESTROY", "parent WM_NCDESTROY"}));
    for (HWND w : {parent, first, grandchild, second}) EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(WindowLifecycle, OwnedWindowsGoBeforeTheirOwner) {
    HWND owner = popup(0, 0, 100, 100, WS_POPUP);
    HWND owned = popup(10, 10, 50, 50, WS_POPUP, 0, owner);
    log_.label(owner, "owner");
    log_.label(owned, "owned");
    log_.clear();
    DestroyWindow(owner);
    // An owned window is not a child: both of its messages precede the owner's WM_DESTROY, where a
    // child's would fall between its parent's two.
    EXPECT_EQ(log_.trace({WM_DESTROY, WM_NCDESTROY}),
              (std::vector<std::string>{"owned WM_DESTROY", "owned WM_NCDESTROY",
                                        "owner WM_DESTROY", "owner WM_NCDESTROY"}));
}

TEST_F(WindowLifecycle, ActiveWindowDestroyedIsDeactivatedFirstAndActivationPassesOn) {
    HWND below = popup(0, 0, 100, 100);
    HWND above = popup(0, 0, 100, 100);
    log_.label(below, "below");
    log_.label(above, "above");
    ASSERT_EQ(GetActiveWindow(), above);
    // Refusing the deactivation does not keep a window that is going.
    log_.answer(WM_NCACTIVATE, 0, above);
    log_.clear();
    DestroyWindow(above);
    // WM_ACTIVATEAPP is in the filter but not in the list, as activation passes between windows of
    // the same application. Focus has moved on before WM_DESTROY arrives.
    EXPECT_EQ(
        log_.trace(
            {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_DESTROY, WM_KILLFOCUS, WM_SETFOCUS}),
        (std::vector<std::string>{"above WM_NCACTIVATE 0", "above WM_ACTIVATE 0",
                                  "below WM_NCACTIVATE 1", "below WM_ACTIVATE 1",
                                  "above WM_KILLFOCUS", "below WM_SETFOCUS", "above WM_DESTROY"}));
    EXPECT_EQ(GetActiveWindow(), below);
    EXPECT_EQ(GetFocus(), below);
}

TEST_F(WindowLifecycle, LastWindowDestroyedTakesTheActivationWithIt) {
    HWND only = popup(0, 0, 100, 100);
    log_.clear();
    DestroyWindow(only);
    // With no window left to take over, WM_ACTIVATEAPP 0 is sent too, and the focus is lost
    // without anyone gaining it.
    EXPECT_EQ(log_.trace(only),
              (std::vector<std::string>{"WM_NCACTIVATE 0", "WM_ACTIVATE 0", "WM_ACTIVATEAPP 0",
                                        "WM_KILLFOCUS", "WM_DESTROY", "WM_NCDESTROY"}));
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
}

TEST_F(WindowLifecycle, DestroyedWindowLeavesNoTimerCaptureOrQueuedMessage) {
    HWND w = popup(0, 0, 100, 100);
    UINT timer = SetTimer(w, 7, 10, nullptr);
    ASSERT_EQ(timer, 7);
    SetCapture(w);
    PostMessage(w, WM_USER, 1, 2);
    DestroyWindow(w);
    EXPECT_FALSE(KillTimer(w, timer));
    EXPECT_EQ(GetCapture(), 0);
    // As this post is refused, the peek below can only find the message posted before the
    // destruction, which must have left the queue with its window.
    EXPECT_FALSE(PostMessage(w, WM_USER, 1, 2));
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
}

TEST_F(WindowLifecycle, WindowLongsAndWords) {
    HWND owner = popup(0, 0, 100, 100, WS_POPUP);
    HWND w = popup(0, 0, 10, 10, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST, owner);
    HWND c = child(w, 1, 1, 5, 5, 42);
    // WS_POPUP is the top bit, which makes the LONG negative; the cast to DWORD lets it compare
    // with the unsigned style constants.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(w, GWL_STYLE)), WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(w, GWL_EXSTYLE)), WS_EX_TOPMOST);
    // The same index gives the owner of a popup, the parent of a child, and 0 for a top-level
    // window without an owner.
    EXPECT_EQ(GetWindowWord(w, GWW_HWNDPARENT), owner);
    EXPECT_EQ(GetWindowWord(c, GWW_HWNDPARENT), w);
    EXPECT_EQ(GetWindowWord(owner, GWW_HWNDPARENT), 0);
    EXPECT_EQ(GetWindowWord(c, GWW_ID), 42);
    EXPECT_EQ(GetWindowWord(w, GWW_HINSTANCE), instance());
    EXPECT_EQ(GetParent(c), w);
    EXPECT_EQ(GetParent(w), owner);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(c, GWL_STYLE)) & WS_CHILD, WS_CHILD);
    EnableWindow(c, FALSE);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(c, GWL_STYLE)) & WS_DISABLED, WS_DISABLED);
    EXPECT_EQ(GetWindowLong(0x7777, GWL_STYLE), 0);
}

// A procedure's address does not fit a LONG on this host: it travels as a number that
// CallWindowProc and SetWindowLong understand.
TEST_F(WindowLifecycle, WindowProcedureTravelsThroughItsLong) {
    HWND w = popup(0, 0, 10, 10, WS_POPUP);
    LONG proc = GetWindowLong(w, GWL_WNDPROC);
    ASSERT_NE(proc, 0);
    log_.clear();
    WNDPROC back = reinterpret_cast<WNDPROC>(static_cast<std::intptr_t>(proc));
    log_.answer(WM_USER, 99);
    EXPECT_EQ(CallWindowProc(back, w, WM_USER, 1, 2), 99);
    EXPECT_EQ(log_.trace(w), (std::vector<std::string>{"0x0400"}));
    EXPECT_EQ(SetWindowLong(w, GWL_WNDPROC, 12345), 0);  // not a procedure: refused
    // The return value is the previous procedure. Getting proc back shows that the refused 12345
    // changed nothing.
    EXPECT_EQ(SetWindowLong(w, GWL_WNDPROC, proc), proc);
    EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 99);
}

TEST_F(WindowLifecycle, RectanglesAndCoordinatesOfNestedWindows) {
    HWND top = popup(100, 50, 200, 150, WS_POPUP);
    HWND c = child(top, 10, 20, 80, 60);
    HWND inner = child(c, 5, 6, 10, 10);
    RECT r;
    GetWindowRect(inner, &r);
    // Offsets add up through the parents: 100 + 10 + 5 = 115 and 50 + 20 + 6 = 76, then 10 more
    // each way for the far corner.
    EXPECT_EQ(r, Rect(115, 76, 125, 86));
    GetClientRect(c, &r);
    EXPECT_EQ(r, Rect(0, 0, 80, 60));
    POINT p{1, 2};
    ClientToScreen(inner, &p);
    // 1,2 from the inner corner at 115,76 gives 116,78; taking off the top window's 100,50 then
    // leaves 16,28.
    EXPECT_EQ(p, Point(116, 78));
    ScreenToClient(top, &p);
    EXPECT_EQ(p, Point(16, 28));
    // ShowWindow answers whether the window was visible before.
    EXPECT_FALSE(ShowWindow(top, SW_SHOWNA));
    EXPECT_TRUE(ShowWindow(top, SW_HIDE));
    EXPECT_FALSE(ShowWindow(top, SW_HIDE));
}

TEST_F(WindowLifecycle, DesktopIsAWindowCoveringTheScreen) {
    HWND desktop = GetDesktopWindow();
    ASSERT_TRUE(IsWindow(desktop));
    RECT r;
    GetWindowRect(desktop, &r);
    EXPECT_EQ(r, Rect(0, 0, 640, 480));
    EXPECT_FALSE(DestroyWindow(desktop));
    // No other window exists in this test, so the desktop is what lies under the point.
    EXPECT_EQ(WindowFromPoint(POINT{5, 5}), desktop);
}

TEST_F(WindowLifecycle, WindowTextIsSetAndReadThroughMessagesAndTruncated) {
    HWND w = popup(0, 0, 10, 10, WS_POPUP);
    log_.clear();
    SetWindowText(w, "Glimmer");
    char buffer[5];
    // Five bytes hold four letters and the terminating null. The length asked for below is still
    // that of the full text, 7.
    EXPECT_EQ(GetWindowText(w, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "Glim");
    EXPECT_EQ(GetWindowTextLength(w), 7);
    EXPECT_EQ(log_.trace(w),
              (std::vector<std::string>{"WM_SETTEXT", "WM_GETTEXT", "WM_GETTEXTLENGTH"}));
}

}  // namespace
}  // namespace glimra::testing
