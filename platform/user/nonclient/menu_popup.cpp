// The system menu's popup and its loop. The popup never takes the activation (the window
// whose menu it is keeps its caption and keyboard); the loop reads every message itself,
// shows it to the message-filter hook as MSGF_MENU, and acts on keys and mouse messages
// before any window sees them.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "failures.h"
#include "user/control_state.h"
#include "user/controls/paint_whole.h"
#include "user/internal_dc.h"
#include "user/nonclient/frame_state.h"
#include "user/nonclient/nonclient.h"
#include "user/user_system.h"
#include "user/window_tree.h"
#include "win31/dialogs.h"
#include "win31/gdi.h"

namespace glimra {

namespace {

constexpr const char* MenuClassName = "#32768";
constexpr int ItemHeight = 18;
constexpr int SeparatorHeight = 8;
// Measure adds this margin once before the label and once after the shortcut, and PaintPopup
// starts each label at it, so the two must keep using the same value.
constexpr int TextMargin = 14;  // left of the text and right of the shortcut
constexpr int ShortcutGap = 20;

// The popup's own state, owned by the window tree once the popup exists. selected is an index into
// items, or -1 when no row is lit, and it may stand on a greyed item.
struct PopupState final : ControlState {
    Menu items;
    int selected = -1;
    int shortcutColumn = 0;  // where the text behind a tab starts
};

bool IsSeparator(const MenuItem& item) { return (item.flags & MF_SEPARATOR) != 0; }
bool IsEnabled(const MenuItem& item) {
    return !IsSeparator(item) && (item.flags & (MF_GRAYED | MF_DISABLED)) == 0;
}

// Without a tab, find gives npos and the whole text is the label. "Close\tAlt+F4" splits into
// "Close" here and "Alt+F4" in Shortcut.
std::string Label(const MenuItem& item) { return item.text.substr(0, item.text.find('\t')); }
std::string Shortcut(const MenuItem& item) {
    auto tab = item.text.find('\t');
    return tab == std::string::npos ? std::string() : item.text.substr(tab + 1);
}

// The upper-cased character behind the first '&', so "E&xit" gives 'X'. It is 0 when there is no
// '&' or when nothing follows it.
char Mnemonic(const MenuItem& item) {
    std::string label = Label(item);
    auto at = label.find('&');
    if (at == std::string::npos || at + 1 >= label.size()) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(label[at + 1])));
}

// Painting, measuring and hit testing all take their heights from here, so a row is always drawn
// where ItemAt looks for it.
int RowHeight(const MenuItem& item) { return IsSeparator(item) ? SeparatorHeight : ItemHeight; }

PopupState* StateOf(HWND popup) { return ControlStateOf<PopupState>(popup); }

// The item at a client point of the popup, or -1.
int ItemAt(const PopupState& state, int x, int y, int width) {
    if (x < 0 || x >= width || y < 0) return -1;
    int top = 0;
    for (std::size_t i = 0; i < state.items.size(); ++i) {
        int bottom = top + RowHeight(state.items[i]);
        if (y < bottom) return IsSeparator(state.items[i]) ? -1 : static_cast<int>(i);
        top = bottom;
    }
    return -1;
}

void FillArea(HDC dc, RECT r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void PaintPopup(HWND popup, HDC dc) {
    const PopupState* state = StateOf(popup);
    RECT client;
    GetClientRect(popup, &client);
    FillArea(dc, client, GetSysColor(COLOR_MENU));
    // The popup exists before TrackSystemMenu attaches its state, so a paint without state draws
    // the plain background.
    if (state == nullptr) return;
    SetBkMode(dc, TRANSPARENT);
    int top = 0;
    for (std::size_t i = 0; i < state->items.size(); ++i) {
        const MenuItem& item = state->items[i];
        int height = RowHeight(item);
        RECT row{0, static_cast<INT16>(top), client.right, static_cast<INT16>(top + height)};
        top += height;
        if (IsSeparator(item)) {
            // A separator is a line one pixel high: with a row height of 8 it covers only the
            // pixel row 4 below the row's top.
            int middle = row.top + height / 2;
            FillArea(dc,
                     {0, static_cast<INT16>(middle), client.right, static_cast<INT16>(middle + 1)},
                     GetSysColor(COLOR_MENUTEXT));
            continue;
        }
        bool selected = static_cast<int>(i) == state->selected;
        if (selected) FillArea(dc, row, GetSysColor(COLOR_HIGHLIGHT));
        // Grey is tested before the selection, so a greyed item under the highlight bar keeps its
        // grey text.
        COLORREF text = !IsEnabled(item) ? GetSysColor(COLOR_GRAYTEXT)
                        : selected       ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                         : GetSysColor(COLOR_MENUTEXT);
        SetTextColor(dc, text);
        std::string label = Label(item);
        RECT at = row;
        at.left = TextMargin;
        DrawText(dc, label.c_str(), static_cast<int>(label.size()), &at,
                 DT_SINGLELINE | DT_VCENTER);
        std::string shortcut = Shortcut(item);
        if (!shortcut.empty()) {
            at.left = static_cast<INT16>(state->shortcutColumn);
            // DT_NOPREFIX because only the label carries a mnemonic; an '&' behind the tab is
            // drawn as it stands.
            DrawText(dc, shortcut.c_str(), static_cast<int>(shortcut.size()), &at,
                     DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }
}

LRESULT PopupProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1;  // the paint covers it all
    case WM_PAINT: return PaintWhole(popup, PaintPopup);
    default: return DefWindowProc(popup, message, wParam, lParam);
    }
}

// The platform's own windows and classes must not use up a failure a test set for the
// module's calls.
class InternalCalls {
public:
    InternalCalls() : switches_(User().failures()), saved_(switches_) {
        switches_.clear(Service::RegisterClass);
        switches_.clear(Service::CreateWindow);
    }
    ~InternalCalls() { switches_ = saved_; }
    InternalCalls(const InternalCalls&) = delete;
    InternalCalls& operator=(const InternalCalls&) = delete;

private:
    // The reference must stay declared before the copy: members are initialised in declaration
    // order, and saved_ is read through switches_.
    FailureSwitches& switches_;
    FailureSwitches saved_;
};

HWND CreatePopup(HWND owner, int x, int y, int width, int height) {
    // Has to live until the return, since it covers both the registration and the window creation
    // below.
    InternalCalls internal;
    WNDCLASS wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = PopupProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW());
    wc.lpszClassName = MenuClassName;
    // Registered on first use; once there, a second registration fails harmlessly.
    User().registerClass(&wc, true);
    return CreateWindowEx(WS_EX_TOPMOST, MenuClassName, "", WS_POPUP | WS_BORDER, x, y, width,
                          height, owner, 0, 0, nullptr);
}

int TextWidth(HDC dc, const std::string& text) {
    // '&' marks the mnemonic and is not drawn; "&&" draws one.
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the '&' and takes the character behind it, so "&&" adds one '&' and "Sa&ve"
        // measures as "Save". A lone '&' at the very end is kept.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return LOWORD(GetTextExtent(dc, shown.c_str(), static_cast<int>(shown.size())));
}

// Places the items: the shortcut column and the popup's client size.
void Measure(PopupState& state, int& width, int& height) {
    HDC dc = AcquireInternalDC(GetDesktopWindow());
    int labels = 0;
    int shortcuts = 0;
    height = 0;
    for (const MenuItem& item : state.items) {
        height += RowHeight(item);
        if (IsSeparator(item) || dc == 0) continue;
        labels = std::max(labels, TextWidth(dc, Label(item)));
        shortcuts = std::max(shortcuts, TextWidth(dc, Shortcut(item)));
    }
    ReleaseInternalDC(GetDesktopWindow(), dc);
    state.shortcutColumn = TextMargin + labels + ShortcutGap;
    width = state.shortcutColumn + shortcuts + TextMargin;
}

// An index of -1 clears the highlight. An unchanged index returns early, so moving the mouse
// within one row does not repaint; a changed one is painted at once through UpdateWindow rather
// than when the queue runs empty.
void Select(HWND popup, PopupState& state, int index) {
    if (index == state.selected) return;
    state.selected = index;
    InvalidateRect(popup, nullptr, FALSE);
    UpdateWindow(popup);
}

// The next item that is not a separator, from `from` in `step` direction, wrapping round.
int NextItem(const PopupState& state, int from, int step) {
    int count = static_cast<int>(state.items.size());
    int at = from;
    for (int n = 0; n < count; ++n) {
        // The second "+ count" keeps the remainder from going negative: with 5 items, going from 0
        // by -1 gives -1 and then 4. Starting from -1 by 1 gives 0, the first item. An empty menu
        // never gets here, so there is no division by zero.
        at = ((at + step) % count + count) % count;
        if (!IsSeparator(state.items[static_cast<std::size_t>(at)])) return at;
    }
    return -1;
}

// What a handler tells the loop: done false keeps the menu open, done with command 0 dismisses it,
// and done with another command closes it and sends that command.
struct LoopResult {
    bool done = false;
    WPARAM command = 0;
};

LoopResult Choose(const PopupState& state, int index) {
    // Nothing selected, a separator or a point off the items arrives as -1, and must be caught
    // before the cast to an unsigned index.
    if (index < 0) return {};
    const MenuItem& item = state.items[static_cast<std::size_t>(index)];
    if (!IsEnabled(item)) return {};  // a greyed item does nothing
    return {true, item.command};
}

LoopResult OnKey(HWND popup, PopupState& state, WPARAM vk) {
    switch (vk) {
    case VK_UP:
        // With nothing lit, Up starts from 0 and wraps to the last item; starting from -1 would
        // skip it. Greyed items are stopped at too, since NextItem passes over separators only.
        Select(popup, state, NextItem(state, state.selected < 0 ? 0 : state.selected, -1));
        return {};
    case VK_DOWN: Select(popup, state, NextItem(state, state.selected, 1)); return {};
    case VK_HOME: Select(popup, state, NextItem(state, -1, 1)); return {};
    case VK_END: Select(popup, state, NextItem(state, 0, -1)); return {};
    case VK_RETURN: return Choose(state, state.selected);
    case VK_ESCAPE:
    case VK_MENU:
    case VK_F10: return {true, 0};
    default: return {};
    }
}

// The first item whose mnemonic matches decides, whatever the case typed. If it is greyed the menu
// stays open, and later items with the same letter are not tried.
LoopResult OnCharacter(const PopupState& state, WPARAM character) {
    auto wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    for (std::size_t i = 0; i < state.items.size(); ++i)
        if (!IsSeparator(state.items[i]) && Mnemonic(state.items[i]) == wanted)
            return Choose(state, static_cast<int>(i));
    return {};
}

LoopResult OnMouse(HWND popup, PopupState& state, const MSG& msg) {
    RECT client;
    GetClientRect(popup, &client);
    // The words are read as signed because the capture also delivers points left of or above the
    // popup: 65535 means -1.
    int x = static_cast<INT16>(LOWORD(static_cast<DWORD>(msg.lParam)));
    int y = static_cast<INT16>(HIWORD(static_cast<DWORD>(msg.lParam)));
    bool inside = x >= 0 && y >= 0 && x < client.right && y < client.bottom;
    int item = ItemAt(state, x, y, client.right);
    switch (msg.message) {
    case WM_MOUSEMOVE:
        // Over a separator the item is -1, which clears the highlight; outside the popup the last
        // highlight stays.
        if (inside) Select(popup, state, item);
        return {};
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // A press outside dismisses the menu, as a press on the box that opened it does.
        if (!inside) return {true, 0};
        // A press only lights the item; the choice falls when the left button comes up.
        Select(popup, state, item);
        return {};
    case WM_LBUTTONUP:
        // The release of the press that opened the menu leaves it open.
        return inside ? Choose(state, item) : LoopResult{};
    default: return {};
    }
}

}  // namespace

void TrackSystemMenu(HWND window, bool fromKeyboard) {
    const Menu* menu = CurrentSystemMenu(window);
    if (menu == nullptr || !IsWindowVisible(window)) return;
    auto owned = std::make_unique<PopupState>();
    // The popup works on a copy, so it does not depend on the window's menu staying unchanged
    // while the loop dispatches messages.
    owned->items = *menu;
    if (fromKeyboard) owned->selected = NextItem(*owned, -1, 1);
    int width = 0;
    int height = 0;
    Measure(*owned, width, height);

    RECT box;
    GetWindowRect(window, &box);
    const FrameState* frame = FrameOf(window);
    int inset = frame != nullptr && frame->modalFrame ? ModalFrameWidth : 1;
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Two pixels more each way than the measured client area, for the border around it.
    int outerWidth = width + 2;
    int outerHeight = height + 2;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires when the
    // popup is wider than the screen. On a screen 640 wide, a popup of 150 starts at 490 at most.
    int x = std::clamp(box.left + inset, 0, std::max(0, screenWidth - outerWidth));
    int y = box.top + inset + CaptionBandHeight;
    // A popup that would run off the bottom is moved up to end at the screen's edge: with a screen
    // height of 480 and a popup of 150, a y of 400 becomes 330.
    if (y + outerHeight > screenHeight) y = std::max(0, screenHeight - outerHeight);

    HWND popup = CreatePopup(window, x, y, outerWidth, outerHeight);
    if (popup == 0) return;
    UserSystem& user = User();
    // The window tree owns the state from here on and owned is empty, so the loop asks StateOf for
    // it.
    user.tree().setControlState(popup, std::move(owned));
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    UpdateWindow(popup);
    HWND previousCapture = GetCapture();
    SetCapture(popup);

    LoopResult result;
    // Hooks and dispatched messages can destroy either window, so both are checked before each
    // further message.
    while (!result.done && IsWindow(popup) && IsWindow(window)) {
        MSG msg;
        if (!GetMessage(&msg, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop that ends the program
            break;
        }
        if (CallMsgFilter(&msg, MSGF_MENU)) continue;
        // Looked up anew for each message, after the hook has run, because the popup and its state
        // may be gone by then.
        PopupState* state = StateOf(popup);
        if (state == nullptr) break;
        switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Makes the character message that a later turn of the loop hands to OnCharacter;
            // without it the mnemonics would not work.
            TranslateMessage(&msg);
            result = OnKey(popup, *state, msg.wParam);
            break;
        case WM_CHAR:
        case WM_SYSCHAR: result = OnCharacter(*state, msg.wParam); break;
        case WM_KEYUP:
        case WM_SYSKEYUP: break;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (msg.hwnd == popup) result = OnMouse(popup, *state, msg);
            else if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP) result = {true, 0};
            break;
        // Paints, timers and the like still reach their windows, so the program keeps running
        // under the open menu.
        default: DispatchMessage(&msg); break;
        }
    }

    // The capture is handed back only while the popup still holds it; if something else took it
    // during the loop, it stays there.
    if (GetCapture() == popup) {
        ReleaseCapture();
        if (previousCapture != 0 && IsWindow(previousCapture)) SetCapture(previousCapture);
    }
    if (IsWindow(popup)) DestroyWindow(popup);
    // Sent last, when the popup is gone and the capture is back, because the command may start a
    // loop of its own, such as the move loop, that takes the capture again.
    if (result.command != 0 && IsWindow(window))
        SendMessage(window, WM_SYSCOMMAND, result.command, 0);
}

}  // namespace glimra
