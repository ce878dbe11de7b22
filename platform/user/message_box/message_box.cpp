// MessageBox: a dialog made from a template built for the text, centred on the screen and
// run modally as any dialog is.
#include <algorithm>
#include <string>
#include <vector>

#include "platform.h"
#include "user/dialog/modal_dialog.h"
#include "user/internal_dc.h"
#include "user/look/look.h"
#include "win31/controls.h"
#include "win31/dialogs.h"
#include "win31/gdi.h"
#include "win31/resources.h"

namespace glimra {

namespace {

constexpr INT16 IconId = 20;
constexpr INT16 TextId = -1;  // never addressed
constexpr int Margin = 12;    // pixels round the contents
constexpr int IconSize = 32;
constexpr int ButtonWidth = 60;  // 40 x 14 dialog units
constexpr int ButtonHeight = 23;
constexpr int ButtonGap = 12;

// Dialog units for a length in pixels, rounded up so that what was measured fits.
INT16 UnitsX(int px) { return static_cast<INT16>((px * 4 + 5) / 6); }
INT16 UnitsY(int px) { return static_cast<INT16>((px * 8 + 12) / 13); }

LPCSTR IconName(UINT type) {
    switch (type & 0x00F0) {
    case MB_ICONHAND: return IDI_HAND();
    case MB_ICONQUESTION: return IDI_QUESTION();
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION();
    case MB_ICONASTERISK: return IDI_ASTERISK();
    default: return nullptr;
    }
}

struct TextSize {
    int width = 0;
    int height = 0;
};

// The wrapped text's size in the dialog font, at most `widest` pixels across.
TextSize MeasureText(const std::string& text, int widest) {
    HWND desktop = GetDesktopWindow();
    HDC dc = AcquireInternalDC(desktop);
    if (dc == 0) return {};
    HGDIOBJ old = SelectObject(dc, look::DialogFont());
    RECT r{0, 0, static_cast<INT16>(widest), 0};
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r,
             DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseInternalDC(desktop, dc);
    return {r.right - r.left, r.bottom - r.top};
}

// The box is placed, and given its icon (named by WM_INITDIALOG's lParam), before it is
// shown: the template only sizes it.
void SetUpBox(HWND box, LPCSTR iconName) {
    if (iconName != nullptr) SendDlgItemMessage(box, IconId, STM_SETICON, LoadIcon(0, iconName), 0);
    RECT outer;
    GetWindowRect(box, &outer);
    int width = outer.right - outer.left;
    int height = outer.bottom - outer.top;
    MoveWindow(box, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, FALSE);
}

BOOL MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetUpBox(box, reinterpret_cast<LPCSTR>(lParam));
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    if (wParam == IDOK || wParam == IDCANCEL || wParam == IDRETRY) {
        // Escape in a box with OK alone answers OK.
        bool cancel = wParam == IDCANCEL && GetDlgItem(box, IDCANCEL) != 0;
        EndDialog(box, cancel || wParam != IDCANCEL ? static_cast<int>(wParam) : IDOK);
        return TRUE;
    }
    return FALSE;
}

struct Button {
    int id;
    LPCSTR text;
};

// The buttons of a box, left to right; the first is the default.
std::vector<Button> ButtonsOf(UINT type) {
    switch (type & 0x000F) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
    }
}

}  // namespace

}  // namespace glimra

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    using namespace glimra;
    if (!Platform::exists()) return 0;
    if (owner != 0 && !IsWindow(owner)) owner = 0;
    std::string message = text == nullptr ? std::string() : text;
    LPCSTR iconName = IconName(type);
    std::vector<Button> buttonList = ButtonsOf(type);

    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int textLeft = Margin + (iconName != nullptr ? IconSize + Margin : 0);
    int widest = std::max(80, screenWidth * 5 / 8 - textLeft - Margin);
    TextSize size = MeasureText(message, widest);
    int contentHeight = std::max(size.height, iconName != nullptr ? IconSize : 0);
    int buttons = static_cast<int>(buttonList.size());
    int buttonsWidth = buttons * ButtonWidth + (buttons - 1) * ButtonGap;
    int clientWidth = std::max(textLeft + size.width + Margin, buttonsWidth + 2 * Margin);
    int buttonTop = Margin + contentHeight + Margin;
    int clientHeight = buttonTop + ButtonHeight + Margin;
    // A text taller than the text fits in the box's vertical centre with the icon.
    int textTop = Margin + (contentHeight - size.height) / 2;

    std::vector<DIALOGITEM> items;
    if (iconName != nullptr)
        items.push_back({IconId, "STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, UnitsX(Margin),
                         UnitsY(Margin), UnitsX(IconSize), UnitsY(IconSize)});
    items.push_back({TextId, "STATIC", message.c_str(),
                     WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX, UnitsX(textLeft),
                     UnitsY(textTop), UnitsX(size.width), UnitsY(size.height)});
    int buttonLeft = (clientWidth - buttonsWidth) / 2;
    for (std::size_t i = 0; i < buttonList.size(); ++i) {
        DWORD style = i == 0 ? WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON
                             : WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
        int left = buttonLeft + static_cast<int>(i) * (ButtonWidth + ButtonGap);
        items.push_back({static_cast<INT16>(buttonList[i].id), "BUTTON", buttonList[i].text, style,
                         UnitsX(left), UnitsY(buttonTop), 40, 14});
    }

    DIALOGRESOURCE resource{};
    resource.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    resource.cx = UnitsX(clientWidth);
    resource.cy = UnitsY(clientHeight);
    resource.caption = caption == nullptr ? "Error" : caption;
    resource.pointSize = 8;
    resource.faceName = "MS Sans Serif";
    resource.items = items.data();
    resource.itemCount = static_cast<int>(items.size());

    int result =
        RunModalDialog(0, resource, owner, MessageBoxProc, reinterpret_cast<LPARAM>(iconName));
    return result == -1 ? 0 : result;  // a box that cannot be made
}

// The emulated machine has no speaker: a beep is silent.
void MessageBeep(UINT) {}
