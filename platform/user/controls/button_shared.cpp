/*
 * Gives controls a common way to report to their parent, repaint at once and hold a DC with their
 * font. A paint opens a PaintScope and then a Background on its DC, and their destructors give
 * back what they took. MeasureScope selects the font in the same way on an internal DC, for
 * measuring outside WM_PAINT.
 */
#include "user/controls/button_shared.h"

#include "user/internal_dc.h"

namespace glimra::controls {

void NotifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent == 0) return;
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetWindowWord(control, GWW_ID)),
                MAKELPARAM(control, code));
}

void Redraw(HWND control) {
    if (!IsWindowVisible(control)) return;
    InvalidateRect(control, nullptr, FALSE);
    UpdateWindow(control);
}

std::optional<LRESULT> AnswerLabelMessage(HWND control, HFONT& font, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT: {
        // The new text has to be stored before Redraw, which paints before it returns.
        LRESULT result = DefWindowProc(control, message, wParam, lParam);
        Redraw(control);
        return result;
    }
    case WM_ENABLE: Redraw(control); return 0;
    case WM_SETFONT:
        // The font handle is kept but not owned: nothing here deletes it. The low word of lParam
        // says whether to redraw.
        font = static_cast<HFONT>(wParam);
        if (LOWORD(static_cast<DWORD>(lParam)) != 0) Redraw(control);
        return 0;
    case WM_GETFONT: return font;
    default: return std::nullopt;
    }
}

Background::Background(HWND control, HDC dc, WORD kind) {
    HWND parent = GetParent(control);
    if (parent != 0)
        brush_ =
            static_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, dc, MAKELPARAM(control, kind)));
    // With no parent or no brush from it, a brush is made here. own_ marks that case, so the
    // destructor leaves a parent's brush alone.
    if (brush_ == 0) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        brush_ = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
        own_ = true;
    }
}

Background::~Background() {
    if (own_) DeleteObject(brush_);
}

PaintScope::PaintScope(HWND control, HFONT font) : control_(control) {
    BeginPaint(control, &paint_);
    GetClientRect(control, &client_);
    if (font != 0 && paint_.hdc != 0) previousFont_ = SelectObject(paint_.hdc, font);
}

PaintScope::~PaintScope() {
    if (previousFont_ != 0) SelectObject(paint_.hdc, previousFont_);
    EndPaint(control_, &paint_);
}

MeasureScope::MeasureScope(HWND control, HFONT font)
    : control_(control), dc_(AcquireInternalDC(control)) {
    if (font != 0 && dc_ != 0) previousFont_ = SelectObject(dc_, font);
}

MeasureScope::~MeasureScope() {
    if (previousFont_ != 0) SelectObject(dc_, previousFont_);
    ReleaseInternalDC(control_, dc_);
}

int MeasureScope::width(const std::string& text, std::size_t from, std::size_t to) const {
    // Measures from up to but not including to. For a text of 5 characters, 3 to 9 is cut to 3 to
    // 5, and an empty range is 0 wide.
    if (to <= from || from >= text.size()) return 0;
    to = std::min(to, text.size());
    return LOWORD(GetTextExtent(dc_, text.data() + from, static_cast<int>(to - from)));
}

int MeasureScope::lineHeight() const {
    TEXTMETRIC tm{};
    GetTextMetrics(dc_, &tm);
    return tm.tmHeight;
}

}  // namespace glimra::controls
