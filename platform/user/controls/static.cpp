// Static controls: a text aligned left (wrapping at word boundaries), centred or right;
// an icon that gives the control its size; rectangles and frames in system colours.
#include "user/controls/static.h"

#include <cstdlib>
#include <string>

#include "user/controls/button_shared.h"
#include "user/controls/system_classes.h"
#include "user/look/look.h"
#include "user/window_tree.h"

namespace glimra {

namespace controls {
namespace {

// Attached to the window at WM_NCCREATE and found again for each later message. Both handles are
// only borrowed: nothing here destroys an icon or a font, even when a new one takes its place.
struct StaticState final : ControlState {
    HICON icon = 0;
    HFONT font = 0;
};

// The kind: the style's low bits, SS_NOPREFIX aside.
DWORD KindOf(DWORD style) { return style & 0x1F; }
DWORD KindOf(HWND control) { return KindOf(static_cast<DWORD>(GetWindowLong(control, GWL_STYLE))); }

// The icon takes the whole control, which takes the icon's size.
void SetIcon(HWND control, StaticState& state, HICON icon) {
    // Stored before the resize, so that a paint caused by MoveWindow already finds the new icon.
    state.icon = icon;
    // A zero icon leaves the control at its present size; the redraw below then shows just the
    // background.
    if (icon != 0) {
        RECT r;
        GetWindowRect(control, &r);
        POINT at{r.left, r.top};
        // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its
        // parent's client coordinates. With the parent's client area at (100, 50), a child at
        // screen (110, 70) becomes (10, 20) and stays where it is.
        if (HWND parent = GetParent(control);
            parent != 0 && (GetWindowLong(control, GWL_STYLE) & WS_CHILD) != 0)
            ScreenToClient(parent, &at);
        MoveWindow(control, at.x, at.y, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                   TRUE);
    }
    Redraw(control);
}

// A resource name as a template writes it: "#102" or a number stands for the number.
HICON IconNamed(HINSTANCE instance, LPCSTR name) {
    if (name == nullptr) return 0;
    // This must come before any look at the characters: such a name is a number in the form of a
    // pointer and must not be dereferenced.
    if (IS_INTRESOURCE(name)) return LoadIcon(instance, name);
    if (*name == '\0') return 0;
    const char* digits = name[0] == '#' ? name + 1 : name;
    char* end = nullptr;
    long number = std::strtol(digits, &end, 10);
    // The whole string has to be a number that fits a WORD. "#102" and "102" both load resource
    // 102; "12ab" stops at the 'a', and "70000" is too large, so both are looked up as names.
    if (end != digits && *end == '\0' && number > 0 && number <= 0xFFFF)
        return LoadIcon(instance, MAKEINTRESOURCE(static_cast<WORD>(number)));
    return LoadIcon(instance, name);
}

// Turns the static style into DrawText flags. Without DT_WORDBREAK, SS_LEFTNOWORDWRAP still starts
// a new line at a line break in the text, while SS_SIMPLE keeps everything on one line.
UINT TextFormat(DWORD style) {
    UINT format = DT_EXPANDTABS;
    if ((style & SS_NOPREFIX) != 0) format |= DT_NOPREFIX;
    switch (KindOf(style)) {
    case SS_CENTER: return format | DT_CENTER | DT_WORDBREAK;
    case SS_RIGHT: return format | DT_RIGHT | DT_WORDBREAK;
    case SS_LEFTNOWORDWRAP: return format | DT_LEFT;
    case SS_SIMPLE: return format | DT_LEFT | DT_SINGLELINE;
    default: return format | DT_LEFT | DT_WORDBREAK;
    }
}

// Where a text wraps: the control's client area cut to what its parent's client area shows
// of it, a pixel in from any edge of the parent that it reaches, so that a control that
// reaches past its dialog's edge (a template measured for another font) keeps its words
// inside the frame.
RECT TextArea(HWND control, const RECT& client) {
    HWND parent = GetParent(control);
    if (parent == 0 || (GetWindowLong(control, GWL_STYLE) & WS_CHILD) == 0) return client;
    RECT shown;
    GetClientRect(parent, &shown);
    POINT origin{0, 0};
    ClientToScreen(control, &origin);
    POINT parentOrigin{0, 0};
    ClientToScreen(parent, &parentOrigin);
    // The parent's client area in the control's coordinates.
    const int left = shown.left + parentOrigin.x - origin.x;
    const int right = shown.right + parentOrigin.x - origin.x;
    RECT area = client;
    if (left >= area.left) area.left = static_cast<INT16>(left + 1);
    if (right <= area.right) area.right = static_cast<INT16>(right - 1);
    if (area.right <= area.left) return client;
    return area;
}

void Paint(HWND control, const StaticState& state) {
    DWORD style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    DWORD kind = KindOf(style);
    std::string text = kind <= SS_RIGHT || kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP
                           ? TextOf(control)
                           : std::string();
    PaintScope paint(control, state.font);
    HDC dc = paint.dc();
    if (dc == 0) return;
    RECT client = paint.client();
    switch (kind) {
    case SS_BLACKRECT: look::FillSolid(dc, client, GetSysColor(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: look::FillSolid(dc, client, GetSysColor(COLOR_BACKGROUND)); return;
    case SS_WHITERECT: look::FillSolid(dc, client, GetSysColor(COLOR_WINDOW)); return;
    case SS_BLACKFRAME: look::DrawFrame(dc, client, GetSysColor(COLOR_WINDOWFRAME), 1); return;
    default: break;
    }
    Background background(control, dc, CTLCOLOR_STATIC);
    FillRect(dc, &client, background.brush());
    if (kind == SS_ICON) {
        if (state.icon != 0) DrawIcon(dc, 0, 0, state.icon);
        return;
    }
    if (text.empty()) return;
    if (!IsWindowEnabled(control)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    const UINT format = TextFormat(style);
    RECT area = (format & DT_WORDBREAK) != 0 ? TextArea(control, client) : client;
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
}

LRESULT StaticProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        User().tree().setControlState(control, std::make_unique<StaticState>());
    StaticState* state = StateOf<StaticState>(control);
    if (state == nullptr) return DefWindowProc(control, message, wParam, lParam);
    bool icon = KindOf(control) == SS_ICON;

    if (auto answered = AnswerLabelMessage(control, state->font, message, wParam, lParam))
        return *answered;
    switch (message) {
    case WM_CREATE:
        if (icon) {
            const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
            if (HICON named = IconNamed(cs->hInstance, cs->lpszName))
                SetIcon(control, *state, named);
        }
        return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST: return HTTRANSPARENT;  // a static takes no clicks of its own
    case WM_ERASEBKGND: return 1;             // WM_PAINT draws it whole
    case WM_PAINT: Paint(control, *state); return 0;
    case STM_SETICON: {
        if (!icon) return 0;
        HICON previous = state->icon;
        SetIcon(control, *state, static_cast<HICON>(wParam));
        return previous;
    }
    case STM_GETICON: return icon ? state->icon : 0;
    default: break;
    }
    return DefWindowProc(control, message, wParam, lParam);
}

}  // namespace
}  // namespace controls

void RegisterStaticClass(UserSystem& user) {
    RegisterControlClass(user, "STATIC", controls::StaticProc, CS_GLOBALCLASS, IDC_ARROW());
}

}  // namespace glimra
