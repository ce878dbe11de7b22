// What the button, static and edit controls share: telling the parent, asking it for
// colours, painting and measuring with the control's font, and each control's own state.
#pragma once

#include <optional>
#include <string>

#include "user/control_state.h"
#include "user/user_system.h"
#include "user/window_text.h"
#include "win31/controls.h"
#include "win31/dialogs.h"
#include "win31/gdi.h"
#include "win31/user.h"

namespace glimra::controls {

// The state a control class keeps in its window's control slot; null before WM_NCCREATE
// made it and for a window of another class.
template <typename State>
State* StateOf(HWND window) {
    return ControlStateOf<State>(window);
}

// WM_COMMAND to the parent: the control's id, and MAKELONG(control, code).
void NotifyParent(HWND control, WORD code);

// Paints the control again at once, so that what a message changed is on the screen when
// the message returns, as Windows' controls draw.
void Redraw(HWND control);

// What a button and a static answer alike: a new text, enabling and a new font each redraw
// the label at once. Nothing for any other message.
std::optional<LRESULT> AnswerLabelMessage(HWND control, HFONT& font, UINT message, WPARAM wParam,
                                          LPARAM lParam);

// The background of a control as its parent chooses it with WM_CTLCOLOR, which may also
// set the DC's text and background colours. A parent that answers no brush gets the
// window colours of the system scheme.
class Background {
public:
    Background(HWND control, HDC dc, WORD kind);
    ~Background();
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    HBRUSH brush() const { return brush_; }

private:
    HBRUSH brush_ = 0;
    bool own_ = false;
};

// BeginPaint/EndPaint with the control's font selected; the font goes back before EndPaint.
class PaintScope {
public:
    PaintScope(HWND control, HFONT font);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC dc() const { return paint_.hdc; }
    RECT client() const { return client_; }

private:
    HWND control_;
    PAINTSTRUCT paint_{};
    RECT client_{};
    HGDIOBJ previousFont_ = 0;
};

// A DC of the control for measuring text in its font, taken without touching the failure
// switch of the module's own GetDC.
class MeasureScope {
public:
    MeasureScope(HWND control, HFONT font);
    ~MeasureScope();
    MeasureScope(const MeasureScope&) = delete;
    MeasureScope& operator=(const MeasureScope&) = delete;
    HDC dc() const { return dc_; }
    int width(const std::string& text, std::size_t from, std::size_t to) const;
    int lineHeight() const;

private:
    HWND control_;
    HDC dc_ = 0;
    HGDIOBJ previousFont_ = 0;
};

// A solid brush of a system colour for the length of a scope.
class SysBrush {
public:
    explicit SysBrush(int colour) : brush_(CreateSolidBrush(GetSysColor(colour))) {}
    ~SysBrush() { DeleteObject(brush_); }
    SysBrush(const SysBrush&) = delete;
    SysBrush& operator=(const SysBrush&) = delete;
    HBRUSH get() const { return brush_; }

private:
    HBRUSH brush_;
};

}  // namespace glimra::controls
