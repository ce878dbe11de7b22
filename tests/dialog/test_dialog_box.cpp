// DialogBox from a template to its result: creation, WM_INITDIALOG and the focus, the
// modal loop and its owner, ending, the message result, and the message-filter hook.
#include "dialog_fixture.h"
#include "user/window_tree.h"

namespace glimra::testing {
namespace {

using DialogBoxTest = DialogTest;

// The cases go straight to DialogBox because run() takes only a numeric template id, while one of
// them passes a name that is plain text. None may reach WM_INITDIALOG or leave a window behind.
TEST_F(DialogBoxTest, AnswersMinusOneWhenNoDialogCanBeMade) {
    struct Case {
        const char* what;
        LPCSTR name;
        bool failSwitch;
    };
    const Case cases[] = {
        {"unknown id", MAKEINTRESOURCE(555), false},
        {"failure switch", MAKEINTRESOURCE(ProbeDialog), true},
        {"control of an unknown class", MAKEINTRESOURCE(BrokenDialog), false},
        {"name not a number", "PROBE", false},
    };
    for (const Case& c : cases) {
        // The failure is armed for the next DialogBox call only, so it has to be set immediately
        // before the call of its own case; armed earlier, it would hit a different case.
        if (c.failSwitch) platform_.failures().failNext(Service::DialogBox);
        EXPECT_EQ(DialogBox(instance(), c.name, 0, &DialogTest::Procedure), -1) << c.what;
        EXPECT_TRUE(callsOf(WM_INITDIALOG).empty()) << c.what;
        // BrokenDialog matters most here: its first item is a valid ProbeButton and only the
        // second names an unregistered class. The empty z-order shows that a half-built dialog is
        // taken down again.
        EXPECT_TRUE(platform_.platform().user().tree().zOrder().empty()) << c.what;
    }
}

// "#101" spells EmptyDialog's id as text. The result 7 comes from endAt by way of the fixture's
// own timer handling, as no handler is added here.
TEST_F(DialogBoxTest, FindsATemplateByNumberText) {
    endAt(10, 7);
    EXPECT_EQ(DialogBox(instance(), "#101", 0, &DialogTest::Procedure), 7);
}

TEST_F(DialogBoxTest, SetsTheFontAndInitialisesWithTheFirstTabStop) {
    endAt(10, 1);
    int firstSeen = 0;
    HFONT dialogFont = 0;
    on(WM_INITDIALOG, [&](HWND dialog, UINT, WPARAM wParam, LPARAM) -> std::optional<BOOL> {
        // The wParam of WM_INITDIALOG is the handle of the control due to get the focus. NameLabel
        // comes first in the template but has no WS_TABSTOP, so the expected id is NameEdit.
        firstSeen = GetDlgCtrlID(wParam);
        dialogFont = static_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
        EXPECT_EQ(GetFocus(), 0) << "the focus moves after WM_INITDIALOG";
        EXPECT_FALSE(IsWindowVisible(dialog)) << "shown after WM_INITDIALOG";
        return std::nullopt;
    });
    run(ProbeDialog);
    std::vector<UINT> order;
    for (const DialogCall& c : calls_)
        if (c.message == WM_SETFONT || c.message == WM_INITDIALOG) order.push_back(c.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_SETFONT, WM_INITDIALOG}));
    EXPECT_EQ(firstSeen, NameEdit);
    EXPECT_NE(dialogFont, 0);
    // Every control was given the dialog's font.
    std::size_t controls = std::size(ProbeItems);
    std::size_t fonts = 0;
    // Messages to the dialog itself land in calls_, those to the probes in log_. Counting in log_
    // therefore gives one WM_SETFONT for each of the twelve items, hidden and disabled ones
    // included.
    for (const LoggedMessage& m : log_.all())
        if (m.message == WM_SETFONT && m.wParam == dialogFont) ++fonts;
    EXPECT_EQ(fonts, controls);
}

TEST_F(DialogBoxTest, WithoutSetFontNoControlGetsAFont) {
    endAt(10, 1);
    run(PlainDialog);
    EXPECT_TRUE(callsOf(WM_SETFONT).empty());
    for (const LoggedMessage& m : log_.all()) EXPECT_NE(m.message, WM_SETFONT);
}

TEST_F(DialogBoxTest, InitDialogAnswerDecidesTheFocus) {
    struct Case {
        BOOL answer;
        int focusedByProcedure;  // 0: none
        int expected;
    };
    const Case cases[] = {
        {TRUE, 0, NameEdit},
        {FALSE, CheckBox, CheckBox},
        {TRUE, CheckBox, NameEdit},  // TRUE: the first tab stop, whatever was focused
    };
    std::uint32_t end = 0;
    for (const Case& c : cases) {
        calls_.clear();
        // The handlers of the previous pass hold references to locals that are gone by now, so
        // they must be dropped before new ones are added.
        handlers_.clear();
        focusIds_.clear();
        // Offsets count from the start of the platform's clock, which runs on from one dialog to
        // the next. The ends are therefore 50, 100 and 150. An offset must lie ahead of the clock,
        // since Procedure subtracts the elapsed time without a sign.
        endAt(end += 50, 1);
        int focusAtStart = -1;
        on(WM_INITDIALOG, [&](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
            if (c.focusedByProcedure != 0) SetFocus(GetDlgItem(dialog, c.focusedByProcedure));
            return c.answer;
        });
        // Procedure asks handlers before it acts on EndTimer itself, so this one replaces the
        // built-in ending and has to call EndDialog. The focus is read first, while the dialog is
        // still running. Other timers get no answer and pass through.
        on(WM_TIMER, [&](HWND dialog, UINT, WPARAM id, LPARAM) -> std::optional<BOOL> {
            if (id != EndTimer) return std::nullopt;
            focusAtStart = GetDlgCtrlID(GetFocus());
            EndDialog(dialog, 1);
            return TRUE;
        });
        run(ProbeDialog);
        EXPECT_EQ(focusAtStart, c.expected) << "answer " << c.answer;
    }
}

// With the sizes expected here a horizontal unit is 6/4 pixel and a vertical one 13/8: 200 * 6 / 4
// = 300, 80 * 13 / 8 = 130, 20 * 6 / 4 = 30 and 16 * 13 / 8 = 26. The owner is a bare popup, so
// its client area starts at its own corner, (30, 40).
TEST_F(DialogBoxTest, ShowsTheDialogPlacedInDialogUnitsFromTheOwner) {
    HWND owner = CreateWindow("Owner", "", WS_POPUP | WS_VISIBLE, 30, 40, 500, 400, 0, 0,
                              instance(), nullptr);
    ASSERT_NE(owner, 0);
    endAt(10, 3);
    RECT client{};
    POINT origin{0, 0};
    bool visible = false;
    on(WM_TIMER, [&](HWND dialog, UINT, WPARAM id, LPARAM) -> std::optional<BOOL> {
        if (id != EndTimer) return std::nullopt;
        visible = IsWindowVisible(dialog) != FALSE;
        GetClientRect(dialog, &client);
        // The point goes in as the client area's (0, 0) and comes out as that corner's place on
        // the screen, so it must still be zero at this call.
        ClientToScreen(dialog, &origin);
        EndDialog(dialog, 3);
        return TRUE;
    });
    EXPECT_EQ(run(ProbeDialog, owner), 3);
    EXPECT_TRUE(visible) << "shown though the template has no WS_VISIBLE";
    // 200 x 80 units at (20, 16): 300 x 130 pixels, 30 and 26 in from the owner's client area.
    EXPECT_EQ(client, Rect(0, 0, 300, 130));
    EXPECT_EQ(origin, Point(30 + 30, 40 + 26));
}

// On a desktop of the user's own windows the screen is a monitor: a dialog without an
// owner opens in its middle, an owned one where its template puts it over the owner.
class DesktopDialogTest : public DialogTest {
protected:
    DesktopDialogTest() : DialogTest(Options()) {}
    // It is static because the constructor calls it to build the argument for the base class,
    // before the object's own base exists.
    static TestPlatformOptions Options() {
        TestPlatformOptions options;
        options.width = 1920;
        options.height = 1080;
        options.desktopWindows = true;
        return options;
    }
    // The dialog's client area on the screen, as it shows.
    RECT placeOfRun(HWND owner) {
        RECT place{};
        endAt(10, 3);
        on(WM_TIMER, [&](HWND dialog, UINT, WPARAM id, LPARAM) -> std::optional<BOOL> {
            if (id != EndTimer) return std::nullopt;
            GetClientRect(dialog, &place);
            POINT origin{0, 0};
            ClientToScreen(dialog, &origin);
            // GetClientRect leaves left and top at 0, so right and bottom are the width and
            // height. The new rectangle is complete before it is assigned, which lets place stand
            // on both sides.
            place = Rect(origin.x, origin.y, origin.x + place.right, origin.y + place.bottom);
            EndDialog(dialog, 3);
            return TRUE;
        });
        EXPECT_EQ(run(ProbeDialog, owner), 3);
        return place;
    }
};

TEST_F(DesktopDialogTest, ADialogOfItsOwnOpensInTheMiddleOfTheScreen) {
    RECT place = placeOfRun(0);
    // 300 x 130 pixels of client area inside its frame, centred within a pixel.
    EXPECT_EQ(place.right - place.left, 300);
    EXPECT_EQ(place.bottom - place.top, 130);
    // 960 and 540 are half of 1920 and 1080. The client area's middle is not quite the whole
    // window's: the caption takes room at the top only and pushes it down, so the vertical check
    // allows more slack.
    EXPECT_LE(std::abs((place.left + place.right) / 2 - 960), 8);
    EXPECT_LE(std::abs((place.top + place.bottom) / 2 - 540), 16);
}

TEST_F(DesktopDialogTest, AnOwnedDialogKeepsItsPlaceOverItsOwner) {
    HWND owner = CreateWindow("Owner", "", WS_POPUP | WS_VISIBLE, 700, 400, 500, 400, 0, 0,
                              instance(), nullptr);
    ASSERT_NE(owner, 0);
    EXPECT_EQ(placeOfRun(owner), Rect(700 + 30, 400 + 26, 700 + 30 + 300, 400 + 26 + 130));
}

// This is the counterpart of the desktop case: without desktopWindows and without an owner, the
// template's (20, 16) counts from the corner of the screen, which gives (30, 26).
TEST_F(DialogBoxTest, ADialogOfItsOwnOpensWhereItsTemplateSaysOnTheEmulatedScreen) {
    endAt(10, 3);
    POINT origin{0, 0};
    on(WM_TIMER, [&](HWND dialog, UINT, WPARAM id, LPARAM) -> std::optional<BOOL> {
        if (id != EndTimer) return std::nullopt;
        ClientToScreen(dialog, &origin);
        EndDialog(dialog, 3);
        return TRUE;
    });
    EXPECT_EQ(run(ProbeDialog, 0), 3);
    EXPECT_EQ(origin, Point(30, 26));
}

TEST_F(DialogBoxTest, ShownAfterInitDialogWithOrWithoutVisibleInTheTemplate) {
    for (WORD id : {EmptyDialog, QuietDialog}) {
        handlers_.clear();
        bool visibleInInit = true;
        bool visibleLater = false;
        on(WM_INITDIALOG, [&](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
            visibleInInit = IsWindowVisible(dialog) != FALSE;
            // The command is posted, not sent, so that it waits in the queue until the modal loop
            // runs. A sent one would reach the handler inside WM_INITDIALOG, while the dialog is
            // still hidden.
            PostMessage(dialog, WM_COMMAND, IDOK, 0);
            return TRUE;
        });
        on(WM_COMMAND, [&](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
            visibleLater = IsWindowVisible(dialog) != FALSE;
            EndDialog(dialog, 0);
            return TRUE;
        });
        run(id);
        EXPECT_FALSE(visibleInInit) << id;
        EXPECT_TRUE(visibleLater) << id;
    }
}

TEST_F(DialogBoxTest, OwnerHearsThatTheDialogWaitsUnlessTheTemplateSaysNot) {
    HWND owner =
        CreateWindow("Owner", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, instance(), nullptr);
    struct Case {
        WORD dialog;
        bool hears;
    };
    for (Case c : {Case{EmptyDialog, true}, Case{QuietDialog, false}}) {
        log_.clear();
        // The second dialog starts at the time the first one ended, so the end is reckoned from
        // the present time. The 50 ms without input give the loop a spell with an empty queue,
        // which is when WM_ENTERIDLE is due.
        endAt(platform_.now() + 50, 0);
        run(c.dialog, owner);
        auto idle = log_.of(owner, WM_ENTERIDLE);
        EXPECT_EQ(!idle.empty(), c.hears) << c.dialog;
        for (const LoggedMessage& m : idle) {
            EXPECT_EQ(m.wParam, static_cast<WPARAM>(MSGF_DIALOGBOX));
            EXPECT_EQ(m.lParam, static_cast<LPARAM>(dialog_));
        }
    }
}

TEST_F(DialogBoxTest, ControlsArePlacedInDialogUnits) {
    endAt(10, 1);
    RECT box{};
    POINT at{0, 0};
    on(WM_TIMER, [&](HWND dialog, UINT, WPARAM id, LPARAM) -> std::optional<BOOL> {
        if (id != EndTimer) return std::nullopt;
        HWND edit = GetDlgItem(dialog, NameEdit);
        GetClientRect(edit, &box);
        // The edit box's corner goes through screen coordinates and back into the dialog's client
        // area, which yields its place inside the dialog wherever the dialog stands.
        ClientToScreen(edit, &at);
        ScreenToClient(dialog, &at);
        EndDialog(dialog, 1);
        return TRUE;
    });
    run(ProbeDialog);
    // (50, 4) sized 100 x 12: 75, 6 and 150 x 19 (19.5 truncated).
    EXPECT_EQ(at, Point(75, 6));
    EXPECT_EQ(box, Rect(0, 0, 150, 19));
}

TEST_F(DialogBoxTest, OwnerIsDisabledWhileTheDialogRunsAndActiveAfter) {
    HWND owner =
        CreateWindow("Owner", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, instance(), nullptr);
    ASSERT_EQ(GetActiveWindow(), owner);
    log_.label(owner, "owner");
    endAt(20, 9);
    bool ownerEnabledInside = true;
    HWND activeInside = 0;
    on(WM_TIMER, [&](HWND dialog, UINT, WPARAM id, LPARAM) -> std::optional<BOOL> {
        if (id != EndTimer) return std::nullopt;
        ownerEnabledInside = IsWindowEnabled(owner) != FALSE;
        activeInside = GetActiveWindow();
        EndDialog(dialog, 9);
        // This is checked inside the handler because the order matters: the owner has to be
        // enabled before the dialog goes away, or it could not take the activation back.
        EXPECT_TRUE(IsWindowEnabled(owner)) << "EndDialog enables the owner at once";
        return TRUE;
    });
    EXPECT_EQ(run(ProbeDialog, owner), 9);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_EQ(activeInside, dialog_);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_FALSE(IsWindow(dialog_));
    // The first WM_ACTIVATE 1 comes from creating the owner. The next two messages belong to the
    // dialog opening and the last two to its ending, with WM_ENABLE 1 ahead of the activation.
    EXPECT_EQ(log_.trace(owner, {WM_ENABLE, WM_ACTIVATE}),
              (std::vector<std::string>{"WM_ACTIVATE 1", "WM_ENABLE 0", "WM_ACTIVATE 0",
                                        "WM_ENABLE 1", "WM_ACTIVATE 1"}));
}

TEST_F(DialogBoxTest, ModalLoopKeepsOtherWindowsTimersRunning) {
    HWND owner =
        CreateWindow("Owner", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, instance(), nullptr);
    ASSERT_NE(SetTimer(owner, 5, 100, nullptr), 0);
    int ticks = 0;
    log_.on(WM_TIMER, [&](HWND window, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The owner's timer is dispatched by the dialog's own loop. Ticks come at 100, 200, 300
        // and 400 ms, and the fourth posts the command that ends the dialog, hence the clock
        // reading of 400 below. No endAt is set, so nothing else would end it.
        if (window == owner && ++ticks == 4) PostMessage(dialog_, WM_COMMAND, IDOK, 0);
        return 0;
    });
    on(WM_COMMAND, [](HWND dialog, UINT, WPARAM id, LPARAM) -> std::optional<BOOL> {
        if (id == IDOK) EndDialog(dialog, 42);
        return TRUE;
    });
    EXPECT_EQ(run(ProbeDialog, owner), 42);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(platform_.now(), 400u);
}

TEST_F(DialogBoxTest, EndDialogLetsTheHandlerFinish) {
    bool aliveAfterEnd = false;
    bool visibleAfterEnd = false;
    on(WM_INITDIALOG, [](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
        PostMessage(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
    });
    on(WM_COMMAND, [&](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
        // EndDialog only marks the dialog as finished. The window and its controls last until the
        // handler has returned to the modal loop, so the calls after it still work on live
        // windows.
        EndDialog(dialog, 5);
        aliveAfterEnd = IsWindow(dialog) != FALSE;
        visibleAfterEnd = IsWindowVisible(dialog) != FALSE;
        SetDlgItemText(dialog, NameEdit, "after");
        return TRUE;
    });
    EXPECT_EQ(run(ProbeDialog), 5);
    EXPECT_TRUE(aliveAfterEnd);
    EXPECT_TRUE(visibleAfterEnd);
    EXPECT_EQ(callsOf(WM_COMMAND).size(), 1u);
}

TEST_F(DialogBoxTest, EndDialogInInitDialogNeverShowsIt) {
    HWND owner =
        CreateWindow("Owner", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, instance(), nullptr);
    on(WM_INITDIALOG, [](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
        EndDialog(dialog, 11);
        return TRUE;
    });
    EXPECT_EQ(run(ProbeDialog, owner), 11);
    EXPECT_TRUE(callsOf(WM_SHOWWINDOW).empty());
    EXPECT_TRUE(IsWindowEnabled(owner));
    // An enabled owner alone would also fit one that was disabled and enabled again; the absence
    // of any WM_ENABLE rules that out.
    EXPECT_TRUE(log_.trace(owner, {WM_ENABLE}).empty()) << "the owner was never disabled";
}

TEST_F(DialogBoxTest, QuitEndsTheDialogAndIsPostedAgain) {
    on(WM_INITDIALOG, [](HWND, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
        PostQuitMessage(17);
        return TRUE;
    });
    run(ProbeDialog);
    EXPECT_FALSE(IsWindow(dialog_));
    MSG msg{};
    // The modal loop takes WM_QUIT out of the queue to stop itself, so it has to post it anew for
    // the caller's loop, with the exit code 17 kept in wParam.
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 17);
}

TEST_F(DialogBoxTest, CloseIsCancel) {
    on(WM_INITDIALOG, [](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
        PostMessage(dialog, WM_CLOSE, 0, 0);
        return TRUE;
    });
    LPARAM cancelParam = 0;
    HWND cancel = 0;
    on(WM_COMMAND, [&](HWND dialog, UINT, WPARAM id, LPARAM lParam) -> std::optional<BOOL> {
        // The handle is fetched while the dialog exists, for comparison after the run. WM_COMMAND
        // packs the control's handle in the low word of lParam and the notification code in the
        // high word.
        cancel = GetDlgItem(dialog, IDCANCEL);
        cancelParam = lParam;
        EndDialog(dialog, static_cast<int>(id));
        return TRUE;
    });
    EXPECT_EQ(run(ProbeDialog), IDCANCEL);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(cancelParam)), cancel);
    EXPECT_EQ(HIWORD(static_cast<DWORD>(cancelParam)), BN_CLICKED);
}

TEST_F(DialogBoxTest, SenderGetsTheMessageResultOfAHandledMessage) {
    constexpr UINT Ask = WM_USER + 50;
    LRESULT setAndHandled = -1;
    LRESULT handledOnly = -1;
    LRESULT notHandled = -1;
    LRESULT nested = -1;
    on(Ask, [](HWND dialog, UINT, WPARAM which, LPARAM) -> std::optional<BOOL> {
        if (which == 0) {
            SetWindowLong(dialog, DWL_MSGRESULT, 1234);
            return TRUE;
        }
        if (which == 1) return TRUE;
        if (which == 3) {
            SetWindowLong(dialog, DWL_MSGRESULT, 77);
            SendMessage(dialog, Ask, 1, 0);  // a nested message leaves 77 in place
            return TRUE;
        }
        // FALSE is still an answer: the optional holds a value, so Procedure returns it at once.
        // Only nullopt would let it look at older handlers.
        return FALSE;
    });
    on(WM_INITDIALOG, [&](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
        setAndHandled = SendMessage(dialog, Ask, 0, 0);
        // This comes directly after a message that stored 1234, so the expected 0 also shows that
        // a result does not carry over to the next message. The variables start at -1 so that a 0
        // must come from the call.
        handledOnly = SendMessage(dialog, Ask, 1, 0);
        notHandled = SendMessage(dialog, Ask, 2, 0);
        nested = SendMessage(dialog, Ask, 3, 0);
        EndDialog(dialog, 0);
        return TRUE;
    });
    run(EmptyDialog);
    EXPECT_EQ(setAndHandled, 1234);
    EXPECT_EQ(handledOnly, 0);
    EXPECT_EQ(notHandled, 0);
    EXPECT_EQ(nested, 77);
}

TEST_F(DialogBoxTest, HandlingNcActivateRefusesTheDeactivation) {
    // This window is not the dialog's owner, so it stays enabled and could take the activation if
    // the dialog did not refuse.
    HWND other = CreateWindow("Owner", "", WS_POPUP | WS_VISIBLE, 300, 300, 50, 50, 0, 0,
                              instance(), nullptr);
    on(WM_NCACTIVATE, [](HWND, UINT, WPARAM active, LPARAM) -> std::optional<BOOL> {
        if (active == FALSE) return TRUE;  // result 0: stay active
        return std::nullopt;
    });
    HWND activeAfter = 0;
    endAt(10, 0);
    on(WM_TIMER, [&](HWND dialog, UINT, WPARAM id, LPARAM) -> std::optional<BOOL> {
        if (id != EndTimer) return std::nullopt;
        SetActiveWindow(other);
        activeAfter = GetActiveWindow();
        EndDialog(dialog, 0);
        return TRUE;
    });
    run(EmptyDialog);
    EXPECT_EQ(activeAfter, dialog_);
}

// The hook sees each message of the loop with MSGF_DIALOGBOX before the dialog acts on it.
HOOKPROC previousFilter = nullptr;
// A hook is a plain function that cannot capture anything, so what it sees is kept at namespace
// scope. Entries at the same index in the two vectors belong to the same call; another test using
// the hook would have to clear both first.
std::vector<MSG> filtered;
std::vector<int> filterCodes;

// For this hook lParam points to the message about to be handled, which is copied because the
// pointer is only good during the call. A nonzero return consumes the message; here that is the F1
// press alone, not its release.
LRESULT FilterHook(int code, WPARAM, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    filtered.push_back(*msg);
    filterCodes.push_back(code);
    return msg->message == WM_KEYDOWN && msg->wParam == VK_F1 ? 1 : 0;
}

TEST_F(DialogBoxTest, MessageFilterSeesEveryMessageAndCanConsumeOne) {
    previousFilter = SetWindowsHook(WH_MSGFILTER, FilterHook);
    key(10, VK_F1);
    key(20, VK_TAB);
    endAt(30, 0);
    run(ProbeDialog);
    // The hook comes off before the checks, since a failing ASSERT leaves the test at once and
    // would otherwise leave it installed.
    UnhookWindowsHook(WH_MSGFILTER, FilterHook);

    ASSERT_FALSE(filtered.empty());
    for (int code : filterCodes) EXPECT_EQ(code, MSGF_DIALOGBOX);
    auto saw = [&](UINT message, WPARAM wParam) {
        for (const MSG& m : filtered)
            if (m.message == message && m.wParam == wParam) return true;
        return false;
    };
    EXPECT_TRUE(saw(WM_KEYDOWN, VK_F1));
    EXPECT_TRUE(saw(WM_KEYUP, VK_F1));
    EXPECT_TRUE(saw(WM_KEYDOWN, VK_TAB));
    EXPECT_TRUE(saw(WM_TIMER, EndTimer));
    // The F1 press never reached the focused edit box; its release and Tab did their part.
    for (const LoggedMessage& m : log_.all())
        EXPECT_FALSE(m.message == WM_KEYDOWN && m.wParam == VK_F1);
    // Tab moves on from NameEdit to Alpha, the next item with WS_TABSTOP.
    EXPECT_EQ(focusHistory(), (std::vector<int>{NameEdit, Alpha}));
}

TEST_F(DialogBoxTest, DefaultIdIsTheFirstDefaultButtonAndCanBeSet) {
    LONG initial = 0;
    LONG afterSet = 0;
    LONG plain = -1;
    on(WM_INITDIALOG, [&](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
        initial = static_cast<LONG>(SendMessage(dialog, DM_GETDEFID, 0, 0));
        SendMessage(dialog, DM_SETDEFID, HelpButton, 0);
        afterSet = static_cast<LONG>(SendMessage(dialog, DM_GETDEFID, 0, 0));
        EndDialog(dialog, 0);
        return TRUE;
    });
    run(ProbeDialog);
    // The reply holds the id in its low word and DC_HASDEFID in its high word. IDOK is the only
    // BS_DEFPUSHBUTTON in the template; HelpButton is an ordinary push button until DM_SETDEFID
    // names it.
    EXPECT_EQ(initial, MAKELONG(IDOK, DC_HASDEFID));
    EXPECT_EQ(afterSet, MAKELONG(HelpButton, DC_HASDEFID));

    handlers_.clear();
    on(WM_INITDIALOG, [&](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
        plain = static_cast<LONG>(SendMessage(dialog, DM_GETDEFID, 0, 0));
        EndDialog(dialog, 0);
        return TRUE;
    });
    run(PlainDialog);
    EXPECT_EQ(plain, 0) << "no default push button: no default id";
}

}  // namespace
}  // namespace glimra::testing
