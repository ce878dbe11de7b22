/*
 * Draws the pieces controls and windows are made of: button faces, check boxes, radio buttons,
 * scroll arrows and thumbs, dialog frames and caption bars. Inset and Box work out rectangles,
 * FillSolid and DrawFrame paint them, and the larger routines stack these in layers, so the order
 * of calls within a routine decides what stays visible. Colours are asked of GetSysColor on each
 * call and no state is kept between calls. DrawButtonFace also hands back the area left for the
 * content, which moves when the button is pressed.
 */
#include "user/look/look.h"

#include <algorithm>
#include <array>

#include "gdi/gdi.h"
#include "user/user_system.h"

namespace glimra::look {

namespace {

// The sums are done in int and must fit INT16 again. A rectangle narrower than twice `by` comes
// out with its edges crossed.
RECT Inset(const RECT& r, int by) {
    return {static_cast<INT16>(r.left + by), static_cast<INT16>(r.top + by),
            static_cast<INT16>(r.right - by), static_cast<INT16>(r.bottom - by)};
}

// Takes int so that callers can pass sums of INT16 fields; the casts are needed because braces
// refuse a narrowing conversion.
RECT Box(int left, int top, int right, int bottom) {
    return {static_cast<INT16>(left), static_cast<INT16>(top), static_cast<INT16>(right),
            static_cast<INT16>(bottom)};
}

// Plots the 'X' cells of a picture whose rows are all the same length.
template <std::size_t Rows>
void PlotPicture(HDC dc, int x, int y, const std::array<const char*, Rows>& rows, COLORREF c) {
    // Cells other than 'X' are left untouched, so whatever was painted there before shows through.
    for (std::size_t row = 0; row < Rows; ++row)
        for (int col = 0; rows[row][col] != '\0'; ++col)
            if (rows[row][col] == 'X') SetPixel(dc, x + col, y + static_cast<int>(row), c);
}

}  // namespace

HFONT DialogFont() { return User().gdi().dialogFont(); }
HFONT TemplateFont(int points) { return User().gdi().fontForPoints(points); }
HFONT CaptionFont() { return User().gdi().captionFont(); }

// FillRect leaves out the right and bottom edges, so boxes that share an edge value meet without
// overlapping. The brush lives only for this call.
void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Each pass draws a one-pixel ring one step further in, so the frame grows inwards and never
// leaves `r`.
void DrawFrame(HDC dc, const RECT& r, COLORREF colour, int width) {
    HBRUSH brush = CreateSolidBrush(colour);
    for (int i = 0; i < width; ++i) {
        RECT ring = Inset(r, i);
        FrameRect(dc, &ring, brush);
    }
    DeleteObject(brush);
}

void DrawBevel(HDC dc, const RECT& r, Bevel bevel, int depth) {
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
    // A sunken edge is the raised one with its two colours exchanged.
    if (bevel == Bevel::Sunken) std::swap(light, dark);
    for (int i = 0; i < depth; ++i) {
        int l = r.left + i, t = r.top + i, rt = r.right - 1 - i, b = r.bottom - 1 - i;
        // Stops once the rings have met in the middle, so a small rectangle is not painted with
        // crossed edges.
        if (rt < l || b < t) break;
        // Light stops one pixel short, so the top right and bottom left corners go to the dark
        // sides. For a 10x10 box the top covers columns 0 to 8 and the right side all of column 9.
        FillSolid(dc, Box(l, t, rt, t + 1), light);      // top, short of the right end
        FillSolid(dc, Box(l, t, l + 1, b), light);       // left, short of the bottom end
        FillSolid(dc, Box(l, b, rt + 1, b + 1), dark);   // bottom, whole
        FillSolid(dc, Box(rt, t, rt + 1, b + 1), dark);  // right, whole
    }
}

// 3 is the one-pixel frame plus the two-pixel bevel; a default button's second frame adds one
// more.
RECT ButtonTextArea(const RECT& r, bool isDefault) { return Inset(r, isDefault ? 4 : 3); }

RECT DrawButtonFace(HDC dc, const RECT& r, ButtonState state) {
    COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    // The one-pixel frame leaves its corners out: the Windows 3.1 rounded button.
    FillSolid(dc, Box(r.left + 1, r.top, r.right - 1, r.top + 1), frame);
    FillSolid(dc, Box(r.left + 1, r.bottom - 1, r.right - 1, r.bottom), frame);
    FillSolid(dc, Box(r.left, r.top + 1, r.left + 1, r.bottom - 1), frame);
    FillSolid(dc, Box(r.right - 1, r.top + 1, r.right, r.bottom - 1), frame);
    // The face is filled inside the frame, and a default button's extra frame shrinks it first so
    // that the fill does not cover it.
    RECT inner = Inset(r, 1);
    if (state.isDefault) {
        DrawFrame(dc, inner, frame, 1);
        inner = Inset(inner, 1);
    }
    FillSolid(dc, inner, GetSysColor(COLOR_BTNFACE));
    RECT content = ButtonTextArea(r, state.isDefault);
    // A pressed button has a one-pixel shadow at top and left in place of the bevel. All four
    // content edges move by one, so its size holds: for a 50x20 button at 0,0 that is not the
    // default, 3,3,47,17 becomes 4,4,48,18.
    if (state.pressed) {
        COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        FillSolid(dc, Box(inner.left, inner.top, inner.right, inner.top + 1), shadow);
        FillSolid(dc, Box(inner.left, inner.top, inner.left + 1, inner.bottom), shadow);
        content.left = static_cast<INT16>(content.left + 1);
        content.top = static_cast<INT16>(content.top + 1);
        content.right = static_cast<INT16>(content.right + 1);
        content.bottom = static_cast<INT16>(content.bottom + 1);
    } else {
        DrawBevel(dc, inner, Bevel::Raised, 2);
    }
    return content;
}

// `check` is 0 for empty and 2 for the grey state; any other value draws a normal cross. The box
// keeps its outer size when pushed, as the thicker frame grows inwards.
void DrawCheckBox(HDC dc, int x, int y, UINT check, bool pushed) {
    RECT outer = Box(x, y, x + CheckBoxSize, y + CheckBoxSize);
    COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    DrawFrame(dc, outer, frame, pushed ? 2 : 1);
    RECT inner = Inset(outer, pushed ? 2 : 1);
    FillSolid(dc, inner, GetSysColor(check == 2 ? COLOR_BTNFACE : COLOR_WINDOW));
    if (check == 0) return;
    COLORREF mark = check == 2 ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_WINDOWTEXT);
    // The cross runs corner to corner of the 11x11 inside, whatever the frame's width.
    for (int i = 0; i < CheckBoxSize - 2; ++i) {
        SetPixel(dc, x + 1 + i, y + 1 + i, mark);
        SetPixel(dc, x + CheckBoxSize - 2 - i, y + 1 + i, mark);
    }
}

void DrawRadioButton(HDC dc, int x, int y, bool checked, bool pushed) {
    static constexpr std::array<const char*, RadioButtonSize> Ring{
        "....XXXX....", "..XX....XX..", ".X........X.", ".X........X.",
        "X..........X", "X..........X", "X..........X", "X..........X",
        ".X........X.", ".X........X.", "..XX....XX..", "....XXXX....",
    };
    static constexpr std::array<const char*, RadioButtonSize> Inside{
        "............", "....XXXX....", "..XXXXXXXX..", "..XXXXXXXX..",
        ".XXXXXXXXXX.", ".XXXXXXXXXX.", ".XXXXXXXXXX.", ".XXXXXXXXXX.",
        "..XXXXXXXX..", "..XXXXXXXX..", "....XXXX....", "............",
    };
    static constexpr std::array<const char*, 6> Dot{
        "..XX..", ".XXXX.", "XXXXXX", "XXXXXX", ".XXXX.", "..XX..",
    };
    // Inside and Ring share no cell, and the corners belong to neither, so the background stays
    // visible around the circle. The dot must follow Inside, which would paint over it; 3 centres
    // its 6 cells in 12.
    PlotPicture(dc, x, y, Inside, GetSysColor(pushed ? COLOR_BTNFACE : COLOR_WINDOW));
    PlotPicture(dc, x, y, Ring, GetSysColor(COLOR_WINDOWFRAME));
    if (checked) PlotPicture(dc, x + 3, y + 3, Dot, GetSysColor(COLOR_WINDOWTEXT));
}

void DrawArrowGlyph(HDC dc, const RECT& r, Direction direction, bool enabled) {
    int w = r.right - r.left, h = r.bottom - r.top;
    // The lower limit of 1 keeps a single pixel visible in a very small rectangle.
    int depth = std::max(1, (std::min(w, h) + 1) / 4);  // 4 rows inside a 17-pixel button
    int cx = r.left + w / 2, cy = r.top + h / 2;
    COLORREF c = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
    for (int i = 0; i < depth; ++i) {
        // Centres the rows on the middle of the rectangle. With depth 4 it runs from -2 to 1 while
        // the rows are 1, 3, 5 and 7 pixels wide; Down and Right subtract it to turn the point
        // round.
        int along = i - depth / 2;  // row from the point to the base
        switch (direction) {
        case Direction::Up:
            FillSolid(dc, Box(cx - i, cy + along, cx + i + 1, cy + along + 1), c);
            break;
        case Direction::Down:
            FillSolid(dc, Box(cx - i, cy - along, cx + i + 1, cy - along + 1), c);
            break;
        case Direction::Left:
            FillSolid(dc, Box(cx + along, cy - i, cx + along + 1, cy + i + 1), c);
            break;
        case Direction::Right:
            FillSolid(dc, Box(cx - along, cy - i, cx - along + 1, cy + i + 1), c);
            break;
        }
    }
}

void DrawScrollArrow(HDC dc, const RECT& r, Direction direction, bool pressed, bool enabled) {
    DrawFrame(dc, r, GetSysColor(COLOR_WINDOWFRAME), 1);
    RECT inner = Inset(r, 1);
    FillSolid(dc, inner, GetSysColor(COLOR_BTNFACE));
    RECT glyph = inner;
    if (pressed) {
        COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        FillSolid(dc, Box(inner.left, inner.top, inner.right, inner.top + 1), shadow);
        FillSolid(dc, Box(inner.left, inner.top, inner.left + 1, inner.bottom), shadow);
        // Moved by one pixel but not resized, so DrawArrowGlyph arrives at the same depth and the
        // arrow only shifts.
        glyph = Box(inner.left + 1, inner.top + 1, inner.right + 1, inner.bottom + 1);
    } else {
        DrawBevel(dc, inner, Bevel::Raised, 1);
    }
    DrawArrowGlyph(dc, glyph, direction, enabled);
}

void DrawScrollThumb(HDC dc, const RECT& r) {
    DrawFrame(dc, r, GetSysColor(COLOR_WINDOWFRAME), 1);
    RECT inner = Inset(r, 1);
    FillSolid(dc, inner, GetSysColor(COLOR_BTNFACE));
    DrawBevel(dc, inner, Bevel::Raised, 1);
}

// DrawFocusRect inverts pixels, so a second call with the same rectangle takes the focus mark away
// again.
void DrawFocus(HDC dc, const RECT& r) { DrawFocusRect(dc, &r); }

// Three nested frames, line, coloured band and line, take up ModalFrameWidth pixels together: the
// band has the width less the two lines. Only the band shows whether the window is active.
void DrawModalFrame(HDC dc, const RECT& window, bool active) {
    COLORREF line = GetSysColor(COLOR_WINDOWFRAME);
    DrawFrame(dc, window, line, 1);
    DrawFrame(dc, Inset(window, 1),
              GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION),
              ModalFrameWidth - 2);
    DrawFrame(dc, Inset(window, ModalFrameWidth - 1), line, 1);
}

void DrawSysMenuBox(HDC dc, const RECT& b, bool pressed) {
    FillSolid(dc, b, GetSysColor(COLOR_BTNFACE));
    int w = b.right - b.left, h = b.bottom - b.top;
    // Centres the 13x3 bar, rounding towards the top left: in an 18x18 box it starts at 2,7.
    int barLeft = b.left + (w - 13) / 2, barTop = b.top + (h - 3) / 2;
    // A white bar with a black edge and a shadow below and to its right.
    RECT bar = Box(barLeft, barTop, barLeft + 13, barTop + 3);
    // The shadow is the bar's own shape moved by one pixel; the bar painted next covers all but
    // its right and bottom edges.
    FillSolid(dc, Box(bar.left + 1, bar.top + 1, bar.right + 1, bar.bottom + 1),
              GetSysColor(COLOR_BTNSHADOW));
    FillSolid(dc, bar, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawFrame(dc, bar, GetSysColor(COLOR_WINDOWFRAME), 1);
    // Must come last, since it inverts the finished picture, face and bar alike.
    if (pressed) InvertRect(dc, &b);
}

void DrawCaptionBar(HDC dc, const RECT& bar, LPCSTR title, bool active, bool sysMenuBox) {
    COLORREF line = GetSysColor(COLOR_WINDOWFRAME);
    // The bar's bottom row is kept for the dividing line, so the band is one pixel shorter.
    RECT band = Box(bar.left, bar.top, bar.right, bar.bottom - 1);
    FillSolid(dc, band, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    FillSolid(dc, Box(bar.left, bar.bottom - 1, bar.right, bar.bottom), line);
    RECT textArea = band;
    if (sysMenuBox) {
        // The box is as wide as the band is high, followed by a one-pixel line. In a bar 20 high
        // at 0,0 the box takes columns 0 to 18, the line column 19, and the text area starts at
        // 20.
        int side = band.bottom - band.top;
        DrawSysMenuBox(dc, Box(band.left, band.top, band.left + side, band.bottom), false);
        FillSolid(dc, Box(band.left + side, band.top, band.left + side + 1, band.bottom), line);
        textArea.left = static_cast<INT16>(band.left + side + 1);
    }
    // Leaves before the device context is changed, so there is nothing to restore.
    if (title == nullptr || *title == '\0') return;
    HGDIOBJ oldFont = SelectObject(dc, CaptionFont());
    COLORREF oldColour =
        SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    // Centred in what the system menu box leaves, not in the whole bar. DT_VCENTER works only with
    // DT_SINGLELINE, and DT_NOPREFIX shows an ampersand in a title as it is.
    DrawText(dc, title, -1, &textArea, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The caller's mode, colour and font go back, as the device context is the caller's.
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColour);
    SelectObject(dc, oldFont);
}

}  // namespace glimra::look
