// A dialog of every standard control kind, made from the platform's own classes: the
// dialog manager's rules over real buttons, statics, edit boxes, a scroll bar and a
// combo box, and the picture they make.
#include <array>
#include <cstdlib>
#include <filesystem>

#include "dialog_fixture.h"
#include "gdi/gdi.h"
#include "gdi/screen.h"
#include "runtime/recording/png_writer.h"

namespace glimra::testing {
namespace {

// Runs modal dialogs on an emulated platform and checks what the dialog manager and the real
// control classes do with them. Static templates and one icon are registered as a module, and the
// fixture's constructor loads it and installs handlers that fill the controls and end the dialog.
// Each test adds handlers, most also queue keys or an end at set milliseconds, and run() then
// blocks until the dialog ends. The handlers only collect focus, text, styles or screen pixels
// into the test's locals, and most expectations follow once run() has returned. Keys fall between
// the sampling ticks, so each sample sees a settled state.
enum : INT16 {
    Plasma = 30,
    Ripple = 31,
    Fade = 32,
    SpeedLabel = 33,
    Speed = 34,
    SpeedRange = 35,
    NameText = 37,
    Secret = 38,
    Notes = 39,
    Scheme = 40,
    Help = 41,
    Picture = 42,
};

constexpr WORD EveryControlDialog = 200;
// The picture control's text "#7" names this resource by number, so the two must change together.
constexpr WORD TestIcon = 7;

constexpr DWORD Tab = WS_TABSTOP;
constexpr DWORD Group = WS_GROUP;

// The order is part of the tests: it sets the tab order, and a label's mnemonic sends the focus to
// the control that follows it, so "&Speed:" must stand right before the scroll bar. Group on
// Plasma and again on Fade closes the radio pair, which keeps the arrow keys between Plasma and
// Ripple. Ripple has no Tab, so Tab passes it by. The mnemonic letters are all different; a
// repeated one would make an Alt key ambiguous.
const DIALOGITEM EveryItem[] = {
    {-1, "BUTTON", "&Pattern", Child | BS_GROUPBOX, 6, 4, 84, 44},
    {Plasma, "BUTTON", "P&lasma", Child | BS_AUTORADIOBUTTON | Tab | Group, 12, 16, 70, 10},
    {Ripple, "BUTTON", "&Ripple", Child | BS_AUTORADIOBUTTON, 12, 30, 70, 10},
    {Fade, "BUTTON", "&Fade in and out", Child | BS_AUTOCHECKBOX | Tab | Group, 6, 52, 84, 10},
    {SpeedLabel, "STATIC", "&Speed:", Child | SS_LEFT, 100, 6, 40, 8},
    {Speed, "SCROLLBAR", nullptr, Child | SBS_HORZ | Tab | Group, 100, 16, 100, 10},
    {SpeedRange, "STATIC", "Slow to fast", Child | SS_RIGHT, 100, 28, 100, 8},
    {Picture, "STATIC", "#7", Child | SS_ICON, 210, 8, 0, 0},
    {-1, "STATIC", "&Name:", Child | SS_LEFT, 6, 68, 40, 8},
    {NameText, "EDIT", "", Child | WS_BORDER | ES_AUTOHSCROLL | Tab | Group, 50, 66, 90, 12},
    {-1, "STATIC", "Pass&word:", Child | SS_LEFT, 6, 84, 40, 8},
    {Secret, "EDIT", "", Child | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL | Tab, 50, 82, 90, 12},
    {Notes, "EDIT", "Read only notes\r\non two lines",
     Child | WS_BORDER | ES_MULTILINE | ES_READONLY | Tab, 150, 66, 90, 28},
    {-1, "STATIC", "S&cheme:", Child | SS_LEFT, 6, 100, 40, 8},
    {Scheme, "COMBOBOX", "", Child | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | Tab, 50, 98, 90, 60},
    {IDOK, "BUTTON", "OK", Child | BS_DEFPUSHBUTTON | Tab | Group, 150, 100, 40, 14},
    {IDCANCEL, "BUTTON", "Cancel", Child | BS_PUSHBUTTON | Tab, 200, 100, 40, 14},
    {Help, "BUTTON", "&Help", Child | BS_PUSHBUTTON | Tab, 200, 118, 40, 14},
};

// clang-format off
const DIALOGRESOURCE EveryTemplate = {
    EveryControlDialog, DialogStyle | DS_SETFONT, 16, 12, 248, 138, "Every Control", 8,
    "MS Sans Serif", EveryItem, static_cast<int>(std::size(EveryItem))};
// clang-format on

// A 32 x 32 icon: a diamond of rings in four colours on a transparent ground.
struct IconData {
    std::array<BYTE, 32 * 32> pixels{};
    std::array<BYTE, 32 * 32> mask{};
    // Rings by distance from (15, 15), counted in steps along rows and columns. Distances 0 to 3
    // give colour 1, 4 to 7 give 2, 8 to 11 give 3, and 12 to 15 give 1 again. Beyond 15 the mask
    // is 1 and the colour 0, so row 31 and column 31 are wholly transparent.
    IconData() {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                int d = std::abs(x - 15) + std::abs(y - 15);
                auto at = static_cast<std::size_t>(y * 32 + x);
                mask[at] = d > 15 ? 1 : 0;
                pixels[at] = static_cast<BYTE>(d > 15 ? 0 : 1 + (d / 4) % 3);
            }
    }
};
// Defined before IconImage, which keeps bare pointers into it: objects in one source file are
// initialised in the order they are defined.
const IconData iconData;
const DWORD IconPalette[16] = {0x000000, 0x0000FF, 0xFFFF00, 0xFF0000};
const ICONIMAGE IconImage = {32, 32, 16, IconPalette, iconData.pixels.data(), iconData.mask.data()};
const ICONRESOURCE IconResource = {TestIcon, &IconImage, 1};
const ICONRESOURCE* const Icons[] = {&IconResource};

// A notice that shows itself while it initialises, over a dialog that opens it.
constexpr WORD NoticeDialog = 201;
// The button's place matters to the early-show test, which takes its ground colour from a point to
// the left of it.
const DIALOGITEM NoticeItems[] = {
    {-1, "STATIC", "Shown early", Child | SS_LEFT, 40, 3, 130, 20},
    {IDOK, "BUTTON", "OK", Child | BS_DEFPUSHBUTTON | WS_TABSTOP, 70, 50, 40, 14},
};
// clang-format off
const DIALOGRESOURCE NoticeTemplate = {
    NoticeDialog, DialogStyle | DS_SETFONT, 8, 16, 174, 79, "Notice", 8, "MS Sans Serif",
    NoticeItems, static_cast<int>(std::size(NoticeItems))};
// clang-format on

const DIALOGRESOURCE* const EveryDialogs[] = {&EveryTemplate, &NoticeTemplate};
// The counts 2 and 1 are written by hand and must follow the lengths of EveryDialogs and Icons.
const MODULERESOURCES EveryModule = {&TestDefinition, nullptr, 0, EveryDialogs, 2, Icons, 1};

// Fixture whose handlers are in place before a test body runs, so a test only adds what differs,
// or clears them and starts afresh.
class EveryControlTest : public DialogTest {
public:
    EveryControlTest() {
        instance_ = platform_.platform().loadModule(EveryModule);
        on(WM_INITDIALOG, [](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
            for (LPCSTR s : {"Waves", "aurora", "Borealis"})
                SendDlgItemMessage(dialog, Scheme, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
            // The combo box sorts its strings, so index 1 counts in sorted order and not in the
            // order of adding: with case ignored that is "Borealis", between "aurora" and "Waves".
            SendDlgItemMessage(dialog, Scheme, CB_SETCURSEL, 1, 0);
            // The range goes first because a position is held within the current range.
            SetScrollRange(GetDlgItem(dialog, Speed), SB_CTL, 0, 10, FALSE);
            SetScrollPos(GetDlgItem(dialog, Speed), SB_CTL, 4, FALSE);
            // Clears the radio buttons with ids from Plasma to Ripple and checks Plasma, which
            // needs the ids of the group to be consecutive.
            CheckRadioButton(dialog, Plasma, Ripple, Plasma);
            // TRUE leaves the first focus to the dialog manager, which is why the focus tests
            // begin at Plasma.
            return TRUE;
        });
        on(WM_COMMAND, [](HWND dialog, UINT, WPARAM id, LPARAM) -> std::optional<BOOL> {
            // The button's id becomes the result of run(), so a test can tell from it which button
            // ended the dialog.
            if (id == IDOK || id == IDCANCEL) EndDialog(dialog, id);
            return TRUE;
        });
    }

    // The dialog's control that holds the focus (a combo box for its edit box).
    static int FocusedControl(HWND dialog) {
        // Climbs from the focused window to the direct child of the dialog, since a combo box's
        // inner edit box holds the focus in its stead. The result is 0 when nothing has the focus
        // or the climb runs out of parents.
        HWND f = GetFocus();
        while (f != 0 && GetParent(f) != dialog) f = GetParent(f);
        return f == 0 ? 0 : GetDlgCtrlID(f);
    }

    // Samples `sample` every 10 ms from the start, until the dialog ends.
    void every10ms(std::function<void(HWND)> sample) {
        // Takes over WM_INITDIALOG to start the timer, then calls the first registered handler,
        // the constructor's, so the controls are still filled. A test that clears handlers_ first
        // can't use it.
        on(WM_INITDIALOG, [sample, this](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
            SetTimer(dialog, 1, 10, nullptr);
            return handlers_.front().second(dialog, WM_INITDIALOG, 0, 0);
        });
        on(WM_TIMER, [sample](HWND dialog, UINT, WPARAM id, LPARAM) -> std::optional<BOOL> {
            // Only timer 1 belongs to the sampler; other timers, such as the one that ends the
            // dialog, are declined here.
            if (id != 1) return std::nullopt;
            sample(dialog);
            return TRUE;
        });
    }
};

TEST_F(EveryControlTest, EveryKindIsMadeWithTheDialogFont) {
    std::vector<std::string> missing;
    std::vector<int> fontless;
    on(WM_INITDIALOG, [&](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
        auto font = static_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
        EXPECT_NE(font, 0);
        int index = 0;
        // A scroll bar has no text, and no font.
        for (HWND c = GetWindow(dialog, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT), ++index)
            if (c != GetDlgItem(dialog, Speed) && SendMessage(c, WM_GETFONT, 0, 0) != font)
                fontless.push_back(index);
        for (const DIALOGITEM& item : EveryItem)
            if (item.id != -1 && GetDlgItem(dialog, item.id) == 0)
                missing.push_back(item.text ? item.text : "?");
        EndDialog(dialog, 5);
        return TRUE;
    });
    // Checked first because both lists would also be empty if the dialog had not been made; 5
    // proves that the handler ran to its end.
    ASSERT_EQ(run(EveryControlDialog), 5);
    EXPECT_TRUE(missing.empty());
    // The message is evaluated only on failure, when the list has an entry, so front() is valid
    // there.
    EXPECT_TRUE(fontless.empty()) << "first control without the font: " << fontless.front();
}

TEST_F(EveryControlTest, TabGoesRoundTheTabStopsOfEveryKind) {
    std::vector<int> focus;
    every10ms([&](HWND dialog) { focus.push_back(FocusedControl(dialog)); });
    // Ten Tabs at 15, 25 and so on to 105 lie between the samples at 10 to 110. The first sample
    // sees the initial focus and the eleventh sees it back at Plasma.
    for (std::uint32_t t = 15; t <= 105; t += 10) key(t, VK_TAB);
    endAt(115, 0);
    run(EveryControlDialog);
    EXPECT_EQ(focus, (std::vector<int>{Plasma, Fade, Speed, NameText, Secret, Notes, Scheme, IDOK,
                                       IDCANCEL, Help, Plasma}));
}

TEST_F(EveryControlTest, KeysReachTheRealControls) {
    struct Seen {
        int checkedRadio = 0;
        UINT fade = 0;
        int focus = 0;
        std::string name;
        WPARAM okStyle = 0;
        WPARAM cancelStyle = 0;
    };
    // Sample i is taken at 10 * (i + 1) ms, so seen[6] is the state at 70 and seen[11] the state
    // at 120.
    std::vector<Seen> seen;
    every10ms([&](HWND dialog) {
        Seen s;
        s.checkedRadio = IsDlgButtonChecked(dialog, Ripple)   ? Ripple
                         : IsDlgButtonChecked(dialog, Plasma) ? Plasma
                                                              : 0;
        s.fade = IsDlgButtonChecked(dialog, Fade);
        s.focus = FocusedControl(dialog);
        char text[32];
        GetDlgItemText(dialog, NameText, text, sizeof text);
        s.name = text;
        // The low four bits hold the button's kind, which the dialog manager changes as the
        // default button moves.
        s.okStyle = static_cast<DWORD>(GetWindowLong(GetDlgItem(dialog, IDOK), GWL_STYLE)) & 0x0F;
        s.cancelStyle =
            static_cast<DWORD>(GetWindowLong(GetDlgItem(dialog, IDCANCEL), GWL_STYLE)) & 0x0F;
        seen.push_back(s);
    });
    key(15, VK_DOWN);                // 20: Ripple clicked by the arrow
    keyWith(25, VK_MENU, 'F', 'f');  // 30: Alt+F toggles the check box
    keyWith(35, VK_MENU, 'S', 's');  // 40: the label sends the focus to the scroll bar
    key(45, VK_RIGHT);               // 50: the scroll bar keeps the arrow, and tells
    keyWith(55, VK_MENU, 'N', 'n');  // 60: to the name box
    typeChar(65, 'o');               // 70: typed into it, not a mnemonic
    typeChar(66, 'k');
    // Five Tabs lead from the name box over Secret, Notes, Scheme and OK to Cancel.
    for (std::uint32_t t = 75; t <= 115; t += 10) key(t, VK_TAB);  // ... to Cancel at 120
    key(125, VK_RETURN);                                           // presses the focused Cancel
    int result = run(EveryControlDialog);
    // Guards the indexes below, the highest of which is 11.
    ASSERT_GE(seen.size(), 12u);
    EXPECT_EQ(seen[1].checkedRadio, Ripple);
    EXPECT_EQ(seen[2].fade, 1u);
    EXPECT_EQ(seen[3].focus, Speed);
    EXPECT_EQ(seen[4].focus, Speed);
    std::vector<WPARAM> scrolls;
    for (const DialogCall& c : callsOf(WM_HSCROLL)) scrolls.push_back(c.wParam);
    // One arrow press gives two notifications: the step and the end of scrolling.
    EXPECT_EQ(scrolls, (std::vector<WPARAM>{SB_LINERIGHT, SB_ENDSCROLL}));
    EXPECT_EQ(seen[5].focus, NameText);
    EXPECT_EQ(seen[6].name, "ok");
    EXPECT_EQ(seen[6].focus, NameText);
    // With the focus in an edit box, OK is still the default button. Once Cancel has the focus the
    // default goes with it, and OK becomes a plain push button.
    EXPECT_EQ(seen[6].okStyle, BS_DEFPUSHBUTTON);
    EXPECT_EQ(seen[11].focus, IDCANCEL);
    EXPECT_EQ(seen[11].cancelStyle, BS_DEFPUSHBUTTON);
    EXPECT_EQ(seen[11].okStyle, BS_PUSHBUTTON);
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(EveryControlTest, EveryControlPaintsOnTheDialogGround) {
    std::vector<std::uint8_t> rgb;
    RECT client{};
    POINT origin{0, 0};
    key(10, VK_TAB);
    keyWith(20, VK_MENU, 'N', 'n');
    for (unsigned char c : {'K', 'e', 's', 't', 'r', 'e', 'l'}) typeChar(30, c);
    key(40, VK_TAB);
    for (unsigned char c : {'s', 'e', 'c', 'r', 'e', 't'}) typeChar(50, c);
    on(WM_TIMER, [&](HWND dialog, UINT, WPARAM id, LPARAM) -> std::optional<BOOL> {
        if (id != EndTimer) return std::nullopt;
        // Makes any pending paint of the dialog happen now, before the screen is copied; the copy
        // in turn must come before EndDialog takes the window away.
        UpdateWindow(dialog);
        GetClientRect(dialog, &client);
        ClientToScreen(dialog, &origin);
        platform_.platform().gdi().screen().toRgb(rgb);
        EndDialog(dialog, 0);
        return TRUE;
    });
    endAt(100, 0);
    run(EveryControlDialog);
    ASSERT_EQ(rgb.size(), 640u * 480u * 3u);
    if (const char* folder = std::getenv("GLIMRA_PICTURE_DIR"))
        WritePngFile(std::filesystem::path(folder) / "dialog.png", 640, 480, rgb);

    auto pixel = [&](int x, int y) {
        auto at = static_cast<std::size_t>((y * 640 + x) * 3);
        return (DWORD{rgb[at]} << 16) | (DWORD{rgb[at + 1]} << 8) | rgb[at + 2];
    };
    DWORD window = GetSysColor(COLOR_WINDOW);
    // A system colour keeps red in its low byte and pixel() keeps it in the high one, so the outer
    // bytes swap: 0x0000FF becomes 0xFF0000.
    DWORD windowRgb = ((window & 0xFF) << 16) | (window & 0xFF00) | ((window >> 16) & 0xFF);
    // The dialog's own ground, in a corner no control covers.
    EXPECT_EQ(pixel(origin.x + client.right - 3, origin.y + 3), windowRgb);
    // Every control drew something other than the ground inside its box.
    for (const DIALOGITEM& item : EveryItem) {
        // The icon's template size is 0 x 0, which leaves no box to search.
        if (item.cx == 0) continue;
        // Dialog units to pixels for a font cell of 6 x 13: x * 6 / 4 and y * 13 / 8. OK at (150,
        // 100) lands at (225, 162) from the client corner.
        int left = origin.x + item.x * 3 / 2;
        int top = origin.y + item.y * 13 / 8;
        int right = left + item.cx * 3 / 2;
        // The combo box's height of 60 units, 97 pixels, includes its closed list, so the search
        // stops after 24 rows.
        int bottom = top + std::min(item.cy * 13 / 8, 24);
        bool drawn = false;
        for (int y = top; y < bottom && !drawn; ++y)
            for (int x = left; x < right && !drawn; ++x) drawn = pixel(x, y) != windowRgb;
        EXPECT_TRUE(drawn) << (item.text != nullptr ? item.text : "scroll bar");
    }
}

TEST_F(EveryControlTest, ADialogThatShowsItselfEarlyStillGetsItsControlsPainted) {
    std::vector<std::uint8_t> rgb;
    RECT ok{};
    POINT origin{0, 0};
    // Both dialogs share one procedure, and the constructor's handlers would look for controls
    // that the notice lacks.
    handlers_.clear();
    // The first dialog opens the notice at 100 ms; the notice is looked at 100 ms later.
    on(WM_INITDIALOG, [](HWND dialog, UINT, WPARAM, LPARAM) -> std::optional<BOOL> {
        // Tells the dialogs apart by title length: "Notice" has 6 characters, "Every Control" 13.
        if (GetWindowTextLength(dialog) == 6) {  // the notice
            ShowWindow(dialog, SW_SHOWNORMAL);
            SetTimer(dialog, 2, 100, nullptr);
        } else {
            SetTimer(dialog, 1, 100, nullptr);
        }
        return TRUE;
    });
    on(WM_TIMER, [&](HWND dialog, UINT, WPARAM id, LPARAM) -> std::optional<BOOL> {
        // Stopped before anything else because DialogBox runs a message loop of its own, in which
        // a timer 1 still running would open further notices.
        KillTimer(dialog, id);
        if (id == 1) {
            // Returns only when the notice has ended itself on timer 2, so the outer dialog ends
            // after it.
            DialogBox(instance(), MAKEINTRESOURCE(NoticeDialog), dialog, &DialogTest::Procedure);
            EndDialog(dialog, 0);
        } else {
            GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
            ClientToScreen(dialog, &origin);
            // No paint is forced first: the picture holds just what the message loop painted by
            // itself.
            platform_.platform().gdi().screen().toRgb(rgb);
            EndDialog(dialog, 0);
        }
        return TRUE;
    });
    run(EveryControlDialog);
    ASSERT_FALSE(rgb.empty());
    auto pixel = [&](int x, int y) {
        auto at = static_cast<std::size_t>((y * 640 + x) * 3);
        return (DWORD{rgb[at]} << 16) | (DWORD{rgb[at + 1]} << 8) | rgb[at + 2];
    };
    // A point level with the button but far to its left, where the notice has no control.
    DWORD ground = pixel(origin.x + 2, origin.y + 90);
    int differing = 0;
    for (int y = ok.top; y < ok.bottom; ++y)
        for (int x = ok.left; x < ok.right; ++x) differing += pixel(x, y) != ground ? 1 : 0;
    // More than half of the button's box must differ from the ground, so a stray line or a few
    // letters would not pass.
    EXPECT_GT(differing, (ok.right - ok.left) * (ok.bottom - ok.top) / 2);
}

}  // namespace
}  // namespace glimra::testing
