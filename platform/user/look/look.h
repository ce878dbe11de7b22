// The Windows 3.1 look, drawing side: the shapes that controls, dialogs and frames share.
//
// Every helper draws through the public GDI calls into the DC it is given, in that DC's
// coordinates, and takes its colours from GetSysColor at the moment of the call. None of
// them changes what is selected into the DC, its colours or its background mode.
//
//   FillSolid(dc, r, colour)          fill r with one colour
//   DrawBevel(dc, r, bevel, depth)    depth px of highlight/shadow inside r (no frame)
//   DrawButtonFace(dc, r, state)      a whole push button: black frame with cut corners,
//                                     face, bevel; answers the rectangle for its text
//                                     (moved one pixel down-right while pressed)
//   DrawCheckBox(dc, x, y, check, pushed)  the 13x13 box at (x, y); check 0, 1 (a cross)
//                                     or 2 (a grey cross on grey, the third state); pushed:
//                                     a doubled frame while the mouse holds it
//   DrawRadioButton(dc, x, y, checked, pushed)  the 12x12 circle at (x, y), dot when checked;
//                                     pushed: grey inside
//   DrawArrowGlyph(dc, r, direction, enabled)   a black (or grey) triangle centred in r
//   DrawScrollArrow(dc, r, direction, pressed, enabled)  a scroll-bar end button
//   DrawScrollThumb(dc, r)            the raised thumb box
//   DrawFocus(dc, r)                  the dotted focus rectangle (XOR: twice removes it)
//   DrawFrame(dc, r, colour, width)   a frame of `width` px inside r
//   DrawModalFrame(dc, window, active)  the dialog frame in the outer ModalFrameWidth px
//   DrawCaptionBar(dc, bar, title, active, sysMenuBox)  caption band, centred title in the
//                                     caption font, optional system-menu box at its left
//   DrawSysMenuBox(dc, box, pressed)  the system-menu box alone
//
// Fonts: DialogFont() is the font of dialogs ("Helv" and "MS Sans Serif" 8 point); it is
// also GetStockObject(SYSTEM_FONT), the font every DC starts with. TemplateFont(points) is
// the same face at a template's size (any face name maps to it). CaptionFont() is the bold
// face of caption titles. None of them can be deleted, so a control may keep its handle.
#pragma once

#include "win31/dialogs.h"
#include "win31/gdi.h"
#include "win31/types.h"

namespace glimra::look {

constexpr int CheckBoxSize = 13;
constexpr int RadioButtonSize = 12;
constexpr int MarkTextGap = 4;      // between a check box or radio circle and its text
constexpr int GroupTextIndent = 8;  // where a group box's text starts on its top line
constexpr int EditTextMargin = 2;   // between an edit box's frame and its text
constexpr int ModalFrameWidth = 4;  // GetSystemMetrics(SM_CXDLGFRAME)
constexpr int CaptionHeight = 20;   // GetSystemMetrics(SM_CYCAPTION), its bottom line included

enum class Bevel { Raised, Sunken };
enum class Direction { Up, Down, Left, Right };

struct ButtonState {
    bool pressed = false;    // drawn pushed in: shadow at the top-left, no highlight
    bool isDefault = false;  // the default push button's thick black frame
};

// The font of dialogs and of every new DC: the 8-point sans face.
HFONT DialogFont();
HFONT TemplateFont(int points);
HFONT CaptionFont();

void FillSolid(HDC dc, const RECT& r, COLORREF colour);
void DrawFrame(HDC dc, const RECT& r, COLORREF colour, int width = 1);
void DrawBevel(HDC dc, const RECT& r, Bevel bevel, int depth);
RECT DrawButtonFace(HDC dc, const RECT& r, ButtonState state);
// The rectangle a push button of `r` keeps for its text, while not pressed.
RECT ButtonTextArea(const RECT& r, bool isDefault);
void DrawCheckBox(HDC dc, int x, int y, UINT check, bool pushed);
void DrawRadioButton(HDC dc, int x, int y, bool checked, bool pushed);
void DrawArrowGlyph(HDC dc, const RECT& r, Direction direction, bool enabled);
void DrawScrollArrow(HDC dc, const RECT& r, Direction direction, bool pressed, bool enabled);
void DrawScrollThumb(HDC dc, const RECT& r);
void DrawFocus(HDC dc, const RECT& r);
void DrawModalFrame(HDC dc, const RECT& window, bool active);
void DrawSysMenuBox(HDC dc, const RECT& box, bool pressed);
void DrawCaptionBar(HDC dc, const RECT& bar, LPCSTR title, bool active, bool sysMenuBox);

}  // namespace glimra::look
