// The Windows text, line and shape functions, acting on the platform's one instance.
#include <cstring>

#include "gdi/gdi.h"
#include "platform.h"

namespace {
// Asks for the current platform each time, so no Gdi is held on to between calls.
glimra::Gdi& gdi() { return glimra::Platform::current().gdi(); }

// A count of -1 (DrawText) means up to the terminating zero.
std::string_view textOf(LPCSTR text, int count) {
    // Null becomes an empty text whatever the count, which keeps strlen below from a null pointer.
    if (text == nullptr) return {};
    if (count < 0) return {text, std::strlen(text)};
    // No terminator is needed here, but the caller must really have `count` characters to read.
    return {text, static_cast<std::size_t>(count)};
}
}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF color) { return gdi().setTextColour(dc, color); }
COLORREF SetBkColor(HDC dc, COLORREF color) { return gdi().setBkColour(dc, color); }
int SetBkMode(HDC dc, int mode) { return gdi().setBkMode(dc, mode); }
COLORREF GetTextColor(HDC dc) { return gdi().textColour(dc); }
COLORREF GetBkColor(HDC dc) { return gdi().bkColour(dc); }
int GetBkMode(HDC dc) { return gdi().bkMode(dc); }
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
    // Null passes only with a count of zero or less, as an empty text.
    if (text == nullptr && count > 0) return FALSE;
    // A negative count is made 0 here, so that textOf does not take it as "up to the terminating
    // zero"; that meaning is left to DrawText.
    return gdi().textOut(dc, x, y, textOf(text, count < 0 ? 0 : count));
}
int DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT format) {
    // The count goes through unchanged, so a negative one measures the string itself.
    return gdi().drawText(dc, textOf(text, count), rect, format);
}
DWORD GetTextExtent(HDC dc, LPCSTR text, int count) {
    // As in TextOut, a negative count stands for an empty text.
    return gdi().textExtent(dc, textOf(text, count < 0 ? 0 : count));
}
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) { return gdi().textMetrics(dc, metrics); }

HPEN CreatePen(int style, int width, COLORREF color) { return gdi().createPen(style, width, color); }
DWORD MoveTo(HDC dc, int x, int y) { return gdi().moveTo(dc, x, y); }
BOOL LineTo(HDC dc, int x, int y) { return gdi().lineTo(dc, x, y); }
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return gdi().rectangle(dc, left, top, right, bottom);
}
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) { return gdi().frameRect(dc, rect, brush); }
// The result is dropped, since the Windows function returns nothing; the same holds for
// DrawFocusRect.
void InvertRect(HDC dc, const RECT* rect) { gdi().invertRect(dc, rect); }
void DrawFocusRect(HDC dc, const RECT* rect) { gdi().drawFocusRect(dc, rect); }
BOOL SetPixel(HDC dc, int x, int y, COLORREF color) { return gdi().setPixel(dc, x, y, color); }
