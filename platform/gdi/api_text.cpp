// The Windows text, line and shape functions, acting on the platform's one instance.
#include <cstring>

#include "gdi/gdi.h"
#include "platform.h"

namespace {
glimra::Gdi& CurrentGdi() { return glimra::Platform::current().gdi(); }

// A count of -1 (DrawText) means up to the terminating zero.
std::string_view TextOf(LPCSTR text, int count) {
    // Null gives an empty view, and has to be caught before strlen, which may not be given null.
    if (text == nullptr) return {};
    if (count < 0) return {text, std::strlen(text)};
    // The count is taken as it is, with no search for a terminating zero: "abc" with 2 gives "ab".
    // The caller must have that many bytes readable.
    return {text, static_cast<std::size_t>(count)};
}
}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF color) { return CurrentGdi().setTextColour(dc, color); }
COLORREF SetBkColor(HDC dc, COLORREF color) { return CurrentGdi().setBkColour(dc, color); }
int SetBkMode(HDC dc, int mode) { return CurrentGdi().setBkMode(dc, mode); }
COLORREF GetTextColor(HDC dc) { return CurrentGdi().textColour(dc); }
COLORREF GetBkColor(HDC dc) { return CurrentGdi().bkColour(dc); }
int GetBkMode(HDC dc) { return CurrentGdi().bkMode(dc); }
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
    // Null with a positive count fails here, while null with a count of 0 goes on as empty text.
    if (text == nullptr && count > 0) return FALSE;
    // A negative count becomes 0 before TextOf sees it; otherwise -1 would mean the whole string,
    // a meaning kept for DrawText.
    return CurrentGdi().textOut(dc, x, y, TextOf(text, count < 0 ? 0 : count));
}
int DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT format) {
    // The count goes through unchanged, so -1 makes TextOf measure the string.
    return CurrentGdi().drawText(dc, TextOf(text, count), rect, format);
}
DWORD GetTextExtent(HDC dc, LPCSTR text, int count) {
    // Has the same limit on negative counts as TextOut but no failure for null, which is measured
    // as empty text.
    return CurrentGdi().textExtent(dc, TextOf(text, count < 0 ? 0 : count));
}
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) { return CurrentGdi().textMetrics(dc, metrics); }

HPEN CreatePen(int style, int width, COLORREF color) {
    return CurrentGdi().createPen(style, width, color);
}
DWORD MoveTo(HDC dc, int x, int y) { return CurrentGdi().moveTo(dc, x, y); }
BOOL LineTo(HDC dc, int x, int y) { return CurrentGdi().lineTo(dc, x, y); }
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return CurrentGdi().rectangle(dc, left, top, right, bottom);
}
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    return CurrentGdi().frameRect(dc, rect, brush);
}
void InvertRect(HDC dc, const RECT* rect) { CurrentGdi().invertRect(dc, rect); }
void DrawFocusRect(HDC dc, const RECT* rect) { CurrentGdi().drawFocusRect(dc, rect); }
BOOL SetPixel(HDC dc, int x, int y, COLORREF color) {
    return CurrentGdi().setPixel(dc, x, y, color);
}
