// WinHelp: the help window, as a separate help program would show it. It does not block:
// the caller's loop (a dialog's, the program's) drives it like any other window.
#include <algorithm>
#include <memory>
#include <string>

#include "platform.h"
#include "user/control_state.h"
#include "user/help/help_file.h"
#include "user/internal_dc.h"
#include "user/look/look.h"
#include "user/window_manager.h"
#include "win31/controls.h"
#include "win31/dialogs.h"
#include "win31/gdi.h"

namespace glimra {

namespace {

// WinHelp finds or makes one top-level window, and ShowTopic fills its state with the looked-up
// topic or a message about what is missing. Arrange then sizes the window from LayOut's
// measurements, and Paint runs LayOut again on the same state, so the drawn text and the button
// agree without a stored layout. The state has to be set before Arrange, which measures it, and
// Arrange runs before the window is shown.
constexpr const char* HelpClassName = "MS_WINHELP";
constexpr int CloseId = IDCANCEL;
constexpr int ClientWidth = 400;
constexpr int Margin = 10;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;

// Hangs on the window as its control state. It is also the mark by which FindHelpWindow recognises
// the help window.
struct HelpWindowState final : ControlState {
    std::string title;
    std::string text;
};

HelpWindowState* StateOf(HWND window) {
    return ControlStateOf<HelpWindowState>(window);
}

HWND FindHelpWindow() {
    // The search goes by the attached state, so no handle is kept that could outlive a window
    // closed by its button.
    for (HWND top : Platform::current().user().topLevelWindows())
        if (StateOf(top) != nullptr) return top;
    return 0;
}

// Heights of the title and the text, wrapped to the window's width.
int Measure(HDC dc, HFONT font, const std::string& text) {
    // Empty text takes no height, which lets LayOut leave out the gap under a missing title.
    if (text.empty()) return 0;
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, ClientWidth - 2 * Margin, 0};
    // DT_CALCRECT draws nothing: it moves r.bottom to the end of the wrapped text. The width must
    // equal that of LayOut's rectangles, or lines would break elsewhere when painted.
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r,
             DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    return r.bottom - r.top;
}

struct Layout {
    RECT title;
    RECT text;
    RECT button;
    int clientHeight;
};

// Stacks title, text and button from the top margin down, in client coordinates. With a title 16
// high and text 26 high: title 10 to 26, text 36 to 62, button 76 to 99, client height 109.
Layout LayOut(HDC dc, const HelpWindowState& s) {
    Layout l{};
    int titleHeight = Measure(dc, GetStockObject(SYSTEM_FONT), s.title);
    int textHeight = Measure(dc, look::DialogFont(), s.text);
    int y = Margin;
    l.title = {Margin, static_cast<INT16>(y), ClientWidth - Margin, static_cast<INT16>(y + titleHeight)};
    y += titleHeight + (titleHeight > 0 ? Margin : 0);
    l.text = {Margin, static_cast<INT16>(y), ClientWidth - Margin, static_cast<INT16>(y + textHeight)};
    y += textHeight + Margin + 4;
    int left = (ClientWidth - ButtonWidth) / 2;
    l.button = {static_cast<INT16>(left), static_cast<INT16>(y), static_cast<INT16>(left + ButtonWidth),
                static_cast<INT16>(y + ButtonHeight)};
    l.clientHeight = y + ButtonHeight + Margin;
    return l;
}

void Paint(HWND window, HDC dc) {
    const HelpWindowState* s = StateOf(window);
    RECT client;
    GetClientRect(window, &client);
    look::FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
    // Without state there is nothing to write, but the background is already filled, as the
    // skipped erase requires.
    if (s == nullptr) return;
    Layout l = LayOut(dc, *s);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    // Keeps the font the DC came with, so that it can be put back after both texts are drawn.
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DrawText(dc, s->title.c_str(), static_cast<int>(s->title.size()), &l.title,
             DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, look::DialogFont());
    DrawText(dc, s->text.c_str(), static_cast<int>(s->text.size()), &l.text,
             DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
}

LRESULT HelpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return 1;  // the paint covers it all
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        if (dc != 0) Paint(window, dc);
        // Runs even when no DC was given, to close what BeginPaint opened.
        EndPaint(window, &ps);
        return 0;
    }
    case WM_COMMAND:
        if (wParam == CloseId) DestroyWindow(window);
        return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

// Sizes the window to its topic and puts the Close button under the text.
void Arrange(HWND window) {
    const HelpWindowState* s = StateOf(window);
    HDC dc = AcquireInternalDC(window);
    if (s == nullptr || dc == 0) {
        ReleaseInternalDC(window, dc);
        return;
    }
    Layout l = LayOut(dc, *s);
    ReleaseInternalDC(window, dc);
    RECT outer;
    RECT inner;
    GetWindowRect(window, &outer);
    GetClientRect(window, &inner);
    // The client rectangle starts at 0,0, so its right and bottom are its size; the difference is
    // what caption and borders take.
    int frameWidth = (outer.right - outer.left) - inner.right;
    int frameHeight = (outer.bottom - outer.top) - inner.bottom;
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int width = ClientWidth + frameWidth;
    int height = std::min(l.clientHeight + frameHeight, screenHeight);
    // To the right of the middle, where it leaves the dialog that asked for it in sight.
    int x = std::max(0, std::min(screenWidth - width, screenWidth / 2));
    // A quarter of the spare height goes above: on a screen 480 high, a window 200 high starts at
    // 70.
    int y = std::max(0, (screenHeight - height) / 4);
    MoveWindow(window, x, y, width, height, TRUE);
    if (HWND button = GetDlgItem(window, CloseId))
        MoveWindow(button, l.button.left, l.button.top, ButtonWidth, ButtonHeight, TRUE);
    // A new topic may leave the size unchanged, so the repaint is asked for explicitly.
    InvalidateRect(window, nullptr, TRUE);
}

HWND MakeHelpWindow() {
    WNDCLASS wc{};
    wc.lpfnWndProc = HelpProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW());
    wc.lpszClassName = HelpClassName;
    WindowManager& user = Platform::current().user();
    // Registered on first use; once there, a second registration fails harmlessly.
    user.registerClass(&wc, true);
    // Made without WS_VISIBLE and with a provisional height; Arrange sets the real one.
    HWND window = CreateWindowEx(0, HelpClassName, "Help", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                 0, 0, ClientWidth, 100, 0, 0, 0, nullptr);
    if (window == 0) return 0;
    // Messages sent during creation arrive before this, which is why Paint and Arrange check for
    // null state.
    user.setControlState(window, std::make_unique<HelpWindowState>());
    CreateWindowEx(0, "BUTTON", "Close", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0,
                   ButtonWidth, ButtonHeight, window, CloseId, 0, nullptr);
    return window;
}

void ShowTopic(HWND window, const std::string& file, DWORD context) {
    // The window must already carry its state, as those from FindHelpWindow and MakeHelpWindow do;
    // it is used here unchecked.
    HelpWindowState* s = StateOf(window);
    HelpResult found = LookUpHelp(file, context);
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
    // Paints at once instead of waiting for the caller's message loop.
    UpdateWindow(window);
}

}  // namespace

}  // namespace glimra

BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD data) {
    using namespace glimra;
    Platform& platform = Platform::current();
    // Asked before any window is touched, so a simulated failure leaves an open help window as it
    // was.
    if (platform.failures().shouldFail(Service::WinHelp)) return FALSE;
    HWND window = FindHelpWindow();
    switch (command) {
    case HELP_QUIT:
        // Quitting with no help window open still counts as success.
        if (window != 0) DestroyWindow(window);
        return TRUE;
    case HELP_CONTEXT: {
        // An open window is reused and its topic replaced, so repeated requests don't pile up
        // windows.
        if (window == 0) window = MakeHelpWindow();
        if (window == 0) return FALSE;
        // A null file name becomes an empty string, since a std::string can't be built from null.
        ShowTopic(window, helpFile == nullptr ? std::string() : std::string(helpFile), data);
        return TRUE;
    }
    default: return FALSE;  // only contexts are asked for
    }
}
