#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gdi/gdi.h"
#include "user/control_state.h"
#include "user/controls/paint_whole.h"
#include "user/help/help_file.h"
#include "user/help/help_window.h"
#include "user/internal_dc.h"
#include "user/look/look.h"
#include "user/user_system.h"
#include "user/window_tree.h"
#include "win31/controls.h"
#include "win31/dialogs.h"
#include "win31/gdi.h"

namespace glimra {

namespace {

constexpr const char* HelpClassName = "MS_WINHELP";
constexpr int CloseId = IDCANCEL;
constexpr int BarId = 100;
constexpr int ClientWidth = 400;
constexpr int Margin = 10;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
// Under the text: a gap, the Close button, a margin.
constexpr int ButtonArea = Margin + 4 + ButtonHeight + Margin;
// A scroll bar's range is a 16-bit value: a longer topic moves several rows a step.
constexpr std::size_t LargestScrollPosition = 0x7FFF;
// Rows a notch of the wheel moves: the desktop default.
constexpr int WheelRows = 3;

// One line of the topic as it is shown: wrapped to the window, in its own font.
struct HelpRow {
    HFONT font;
    std::string text;
    int height;
};

struct HelpWindowState final : ControlState {
    std::string title;
    std::string text;
    // The title's lines, a gap, the text's lines. Kept as rows, each drawn on its own, so
    // that no position of a long topic has to fit in 16 bits.
    std::vector<HelpRow> rows;
    std::size_t top = 0;     // the first row in view
    std::size_t maxTop = 0;  // the top that shows the last row at the bottom
    int viewBottom = 0;      // where the text's area ends, in client coordinates
    int textRight = 0;
    int wheelRest = 0;  // a turn short of a notch, kept for the next
    HWND bar = 0;
};

HelpWindowState* StateOf(HWND window) { return ControlStateOf<HelpWindowState>(window); }

}  // namespace

HWND FindHelpWindow() {
    for (HWND top : User().tree().zOrder())
        if (StateOf(top) != nullptr) return top;
    return 0;
}

namespace {

// Appends the lines of `text` in `font`, broken as DrawText breaks words at `width`.
void AppendRows(HDC dc, HFONT font, const std::string& text, int width,
                std::vector<HelpRow>& rows) {
    if (text.empty()) return;
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    for (std::string& line : User().gdi().wrapLines(dc, text, width))
        rows.push_back({font, std::move(line), metrics.tmHeight});
    SelectObject(dc, old);
}

std::vector<HelpRow> RowsOf(HDC dc, const HelpWindowState& s, int width) {
    std::vector<HelpRow> rows;
    AppendRows(dc, static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), s.title, width, rows);
    if (!rows.empty()) rows.push_back({0, {}, Margin});
    AppendRows(dc, look::DialogFont(), s.text, width, rows);
    return rows;
}

long long HeightOf(const std::vector<HelpRow>& rows, std::size_t from = 0) {
    long long height = 0;
    for (std::size_t i = from; i < rows.size(); ++i) height += rows[i].height;
    return height;
}

// The smallest top that still fills the view, so that the last row ends at its bottom.
std::size_t MaxTop(const std::vector<HelpRow>& rows, int viewHeight) {
    long long below = 0;
    std::size_t top = rows.size();
    while (top > 0 && below + rows[top - 1].height <= viewHeight) below += rows[--top].height;
    return top;
}

// How many rows a scroll position stands for.
std::size_t ScrollUnit(const HelpWindowState& s) { return s.maxTop / LargestScrollPosition + 1; }

// The rows that fit the view from the top down, at least one.
std::size_t RowsInView(const HelpWindowState& s) {
    std::size_t n = 0;
    int y = Margin;
    for (std::size_t i = s.top; i < s.rows.size() && y + s.rows[i].height <= s.viewBottom; ++i, ++n)
        y += s.rows[i].height;
    return std::max<std::size_t>(n, 1);
}

void Paint(HWND window, HDC dc) {
    const HelpWindowState* s = StateOf(window);
    RECT client;
    GetClientRect(window, &client);
    look::FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
    if (s == nullptr) return;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    int y = Margin;
    for (std::size_t i = s->top; i < s->rows.size() && y < s->viewBottom; ++i) {
        const HelpRow& row = s->rows[i];
        if (row.font != 0 && !row.text.empty()) {
            // Cut off at the view's end, so that a row half in view leaves the button alone.
            RECT r{Margin, static_cast<INT16>(y), static_cast<INT16>(s->textRight),
                   static_cast<INT16>(std::min(y + row.height, s->viewBottom))};
            SelectObject(dc, row.font);
            DrawText(dc, row.text.c_str(), static_cast<int>(row.text.size()), &r,
                     DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
        }
        y += row.height;
    }
    SelectObject(dc, old);
}

void ScrollTo(HWND window, std::size_t top) {
    HelpWindowState* s = StateOf(window);
    if (s == nullptr) return;
    top = std::min(top, s->maxTop);
    if (top == s->top) return;
    s->top = top;
    if (s->bar != 0) SetScrollPos(s->bar, SB_CTL, static_cast<int>(top / ScrollUnit(*s)), TRUE);
    InvalidateRect(window, nullptr, TRUE);
}

void Scroll(HWND window, WPARAM request, LPARAM lParam) {
    const HelpWindowState* s = StateOf(window);
    if (s == nullptr) return;
    std::size_t top = s->top;
    std::size_t page = std::max<std::size_t>(RowsInView(*s), 2) - 1;
    switch (request) {
    case SB_LINEUP: top = top > 0 ? top - 1 : 0; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top = top > page ? top - page : 0; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        top = static_cast<std::size_t>(LOWORD(static_cast<DWORD>(lParam))) * ScrollUnit(*s);
        break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = s->maxTop; break;
    default: return;
    }
    ScrollTo(window, top);
}

// A notch away from the user shows the rows above, as three presses of the up arrow do.
void TurnWheel(HWND window, int delta) {
    HelpWindowState* s = StateOf(window);
    if (s == nullptr) return;
    s->wheelRest += delta;
    int notches = s->wheelRest / WHEEL_DELTA;
    s->wheelRest -= notches * WHEEL_DELTA;
    for (int i = 0; i < std::abs(notches) * WheelRows; ++i)
        Scroll(window, notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
}

// Answers whether the key was the window's own.
bool PressKey(HWND window, WPARAM key) {
    switch (key) {
    case VK_UP: Scroll(window, SB_LINEUP, 0); return true;
    case VK_DOWN: Scroll(window, SB_LINEDOWN, 0); return true;
    case VK_PRIOR: Scroll(window, SB_PAGEUP, 0); return true;
    case VK_NEXT: Scroll(window, SB_PAGEDOWN, 0); return true;
    case VK_HOME: Scroll(window, SB_TOP, 0); return true;
    case VK_END: Scroll(window, SB_BOTTOM, 0); return true;
    // Close is the default button, and the cancel one.
    case VK_RETURN:
    case VK_ESCAPE: DestroyWindow(window); return true;
    default: return false;
    }
}

LRESULT HelpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return 1;  // the paint covers it all
    case WM_PAINT: return PaintWhole(window, Paint);
    case WM_COMMAND:
        if (wParam == CloseId) DestroyWindow(window);
        return 0;
    case WM_VSCROLL: Scroll(window, wParam, lParam); return 0;
    case WM_MOUSEWHEEL: TurnWheel(window, static_cast<INT16>(wParam)); return 0;
    case WM_KEYDOWN:
        if (PressKey(window, wParam)) return 0;
        break;
    default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// Sizes the window to its topic, as far as the screen lets it: a topic taller than that
// scrolls, and the Close button stays at the bottom, in sight.
void Arrange(HWND window) {
    HelpWindowState* s = StateOf(window);
    HDC dc = AcquireInternalDC(window);
    if (s == nullptr || dc == 0) {
        ReleaseInternalDC(window, dc);
        return;
    }
    RECT outer;
    RECT inner;
    GetWindowRect(window, &outer);
    GetClientRect(window, &inner);
    int frameWidth = (outer.right - outer.left) - inner.right;
    int frameHeight = (outer.bottom - outer.top) - inner.bottom;
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int width = std::min(ClientWidth + frameWidth, screenWidth);
    int clientWidth = std::max(0, width - frameWidth);
    int clientRoom = std::max(0, screenHeight - frameHeight);

    s->rows = RowsOf(dc, *s, clientWidth - 2 * Margin);
    s->textRight = clientWidth - Margin;
    long long wanted = Margin + HeightOf(s->rows) + ButtonArea;
    bool scrolls = wanted > clientRoom;
    if (scrolls) {
        int barWidth = GetSystemMetrics(SM_CXVSCROLL);
        s->textRight = clientWidth - Margin - barWidth;
        s->rows = RowsOf(dc, *s, s->textRight - Margin);
    }
    ReleaseInternalDC(window, dc);
    int clientHeight = scrolls ? clientRoom : static_cast<int>(wanted);
    s->viewBottom = std::max(Margin, clientHeight - ButtonArea);
    s->maxTop = MaxTop(s->rows, s->viewBottom - Margin);
    s->top = 0;

    int height = clientHeight + frameHeight;
    // To the right of the middle, where it leaves the dialog that asked for it in sight.
    int x = std::max(0, std::min(screenWidth - width, screenWidth / 2));
    int y = std::max(0, (screenHeight - height) / 4);
    MoveWindow(window, x, y, width, height, TRUE);
    if (HWND button = GetDlgItem(window, CloseId))
        MoveWindow(button, (clientWidth - ButtonWidth) / 2, clientHeight - Margin - ButtonHeight,
                   ButtonWidth, ButtonHeight, TRUE);
    if (scrolls && s->bar == 0) {
        HWND bar = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | SBS_VERT, 0, 0, 0, 0, window,
                                  BarId, 0, nullptr);
        s = StateOf(window);
        if (s == nullptr) return;
        s->bar = bar;
    }
    if (s->bar != 0) {
        int barWidth = GetSystemMetrics(SM_CXVSCROLL);
        MoveWindow(s->bar, clientWidth - barWidth, 0, barWidth, s->viewBottom, TRUE);
        int range = static_cast<int>((s->maxTop + ScrollUnit(*s) - 1) / ScrollUnit(*s));
        SetScrollRange(s->bar, SB_CTL, 0, range, FALSE);
        SetScrollPos(s->bar, SB_CTL, 0, TRUE);
        ShowWindow(s->bar, scrolls ? SW_SHOWNA : SW_HIDE);
    }
    InvalidateRect(window, nullptr, TRUE);
}

}  // namespace

HWND MakeHelpWindow() {
    WNDCLASS wc{};
    wc.lpfnWndProc = HelpProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW());
    wc.lpszClassName = HelpClassName;
    UserSystem& user = User();
    // Registered on first use; once there, a second registration fails harmlessly.
    user.registerClass(&wc, true);
    HWND window = CreateWindowEx(0, HelpClassName, "Help", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                 0, 0, ClientWidth, 100, 0, 0, 0, nullptr);
    if (window == 0) return 0;
    user.tree().setControlState(window, std::make_unique<HelpWindowState>());
    CreateWindowEx(0, "BUTTON", "Close", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0,
                   0, ButtonWidth, ButtonHeight, window, CloseId, 0, nullptr);
    return window;
}

void ShowTopic(HWND window, const std::filesystem::path& configDir, const std::string& file,
               DWORD context) {
    HelpWindowState* s = StateOf(window);
    HelpResult found = LookUpHelp(configDir, file, context);
    switch (found.status) {
    case HelpLookup::Found:
        s->title = found.topic.title;
        s->text = found.topic.text;
        break;
    case HelpLookup::NoFile:
        s->title = "Help file not found";
        s->text = "The help file " + file + " could not be found.";
        break;
    case HelpLookup::NoTopic:
        s->title = "Topic not found";
        s->text = "The help file " + file + " has no topic " + std::to_string(context) + ".";
        break;
    }
    Arrange(window);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
}

}  // namespace glimra
