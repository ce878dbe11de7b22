// The button's look: the bevelled push button, the box and circle with their text, the
// group box frame; greyed text when disabled, the focus rectangle around the text.
#include <algorithm>
#include <optional>
#include <string>

#include "user/controls/button_shared.h"
#include "user/controls/button_state.h"
#include "user/look/look.h"

namespace glimra::controls {
namespace {

using look::GroupTextIndent;
using look::MarkTextGap;

struct Extent {
    int width = 0;
    int height = 0;
};

// The size of one line of text as DrawText shows it (the & of a mnemonic takes no room).
Extent MeasureLine(HDC dc, const std::string& text) {
    // DT_CALCRECT makes DrawText work out r and draw nothing. The size follows the font selected
    // in the DC, so the control's font must already be in it.
    RECT r{0, 0, 0, 0};
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    return {r.right - r.left, r.bottom - r.top};
}

// Text 20 wide in an area from 100 to 180 gets left 100 + (80 - 20) / 2 = 130 and right 150. Text
// wider than the area hangs over on both sides, which Inflated then cuts back.
RECT Centred(const RECT& within, Extent size) {
    int left = within.left + (within.right - within.left - size.width) / 2;
    int top = within.top + (within.bottom - within.top - size.height) / 2;
    return {static_cast<INT16>(left), static_cast<INT16>(top),
            static_cast<INT16>(left + size.width), static_cast<INT16>(top + size.height)};
}

// Grows r by dx and dy but stops at bounds, so a focus rectangle around long text stays inside its
// area.
RECT Inflated(const RECT& r, int dx, int dy, const RECT& bounds) {
    return {static_cast<INT16>(std::max<int>(r.left - dx, bounds.left)),
            static_cast<INT16>(std::max<int>(r.top - dy, bounds.top)),
            static_cast<INT16>(std::min<int>(r.right + dx, bounds.right)),
            static_cast<INT16>(std::min<int>(r.bottom + dy, bounds.bottom))};
}

// Greyed when disabled; otherwise `enabled`, or what the parent's WM_CTLCOLOR left.
void TextColourFor(HWND button, HDC dc, std::optional<COLORREF> enabled = std::nullopt) {
    // Must run after a Background is made for this DC, because the parent's WM_CTLCOLOR answer may
    // set the text colour and would undo the grey.
    if (!IsWindowEnabled(button)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    else if (enabled) SetTextColor(dc, *enabled);
}

void PaintPushButton(HWND button, const ButtonState& state, HDC dc, const RECT& client,
                     const std::string& text) {
    {
        // The corners the rounded frame leaves are the parent's background.
        Background background(button, dc, CTLCOLOR_BTN);
        // The brush serves this one fill, so the block drops the Background before the face is
        // drawn. Any text colour the parent set is replaced below with COLOR_BTNTEXT or grey.
        FillRect(dc, &client, background.brush());
    }
    look::ButtonState face;
    face.pressed = state.pushed;
    face.isDefault =
        ButtonKind(static_cast<DWORD>(GetWindowLong(button, GWL_STYLE))) == BS_DEFPUSHBUTTON;
    RECT textArea = look::DrawButtonFace(dc, client, face);
    SetBkMode(dc, TRANSPARENT);
    TextColourFor(button, dc, GetSysColor(COLOR_BTNTEXT));
    // DrawText takes a pointer to a rectangle it may change; the copy keeps textArea intact for
    // placing the focus rectangle.
    RECT drawn = textArea;
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &drawn,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (state.focused && !text.empty())
        look::DrawFocus(dc, Inflated(Centred(textArea, MeasureLine(dc, text)), 2, 1, textArea));
}

// The mark sits at one edge, centred in height, and the text gets the rest. With a mark of size 12
// in a client 100 wide and 20 high, BS_LEFTTEXT puts it at x 88, y 4; otherwise x is 0.
void PaintMarkButton(HWND button, const ButtonState& state, HDC dc, const RECT& client,
                     const std::string& text, bool radio) {
    Background background(button, dc, CTLCOLOR_BTN);
    FillRect(dc, &client, background.brush());
    int size = radio ? look::RadioButtonSize : look::CheckBoxSize;
    bool leftText = (GetWindowLong(button, GWL_STYLE) & BS_LEFTTEXT) != 0;
    int markX = leftText ? client.right - size : client.left;
    int markY = client.top + (client.bottom - client.top - size) / 2;
    // A radio button is either on or off, while the check box is given the number itself because 2
    // is a third state.
    if (radio) look::DrawRadioButton(dc, markX, markY, state.check != 0, state.pushed);
    else look::DrawCheckBox(dc, markX, markY, state.check, state.pushed);

    RECT textArea = client;
    if (leftText) textArea.right = static_cast<INT16>(markX - MarkTextGap);
    else textArea.left = static_cast<INT16>(markX + size + MarkTextGap);
    // Without room or text there is nothing to put a focus rectangle around either, so the mark
    // alone is drawn.
    if (textArea.right <= textArea.left || text.empty()) return;
    SetBkMode(dc, TRANSPARENT);
    TextColourFor(button, dc);
    RECT drawn = textArea;
    UINT align = leftText ? DT_RIGHT : DT_LEFT;
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &drawn,
             align | DT_VCENTER | DT_SINGLELINE);
    if (!state.focused) return;
    Extent size2 = MeasureLine(dc, text);
    // The text hugs one side instead of being centred, so its rectangle is worked out here from
    // the same edge that DrawText aligned to.
    int top = textArea.top + (textArea.bottom - textArea.top - size2.height) / 2;
    int left = leftText ? textArea.right - size2.width : textArea.left;
    RECT around{static_cast<INT16>(left), static_cast<INT16>(top),
                static_cast<INT16>(left + size2.width), static_cast<INT16>(top + size2.height)};
    // The bound is the client and not textArea, so the extra pixel at the side may reach into the
    // gap next to the mark.
    look::DrawFocus(dc, Inflated(around, 1, 0, client));
}

// Only the frame and the text: the inside belongs to the controls the box frames.
void PaintGroupBox(HWND button, HDC dc, const RECT& client, const std::string& text) {
    Background background(button, dc, CTLCOLOR_BTN);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    RECT frame = client;
    // The top line runs through the middle of the label: text 16 high moves it down by 8.
    frame.top = static_cast<INT16>(client.top + tm.tmHeight / 2);
    look::DrawFrame(dc, frame, GetSysColor(COLOR_WINDOWFRAME), 1);
    if (text.empty()) return;
    Extent size = MeasureLine(dc, text);
    int left = client.left + GroupTextIndent;
    // One pixel wider than the text on each side, this patch is filled over the frame to break its
    // top line, so it must come after DrawFrame. Its right end stops at client.right - 1 to spare
    // the frame's right edge.
    RECT label{static_cast<INT16>(left - 1), client.top,
               static_cast<INT16>(std::min<int>(left + size.width + 1, client.right - 1)),
               static_cast<INT16>(client.top + size.height)};
    FillRect(dc, &label, background.brush());
    SetBkMode(dc, TRANSPARENT);
    TextColourFor(button, dc);
    RECT drawn{static_cast<INT16>(left), label.top, label.right, label.bottom};
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &drawn, DT_LEFT | DT_SINGLELINE);
}

}  // namespace

void PaintButton(HWND button, const ButtonState& state) {
    std::string text = TextOf(button);
    PaintScope paint(button, state.font);
    HDC dc = paint.dc();
    if (dc == 0) return;
    RECT client = paint.client();
    switch (ButtonKind(static_cast<DWORD>(GetWindowLong(button, GWL_STYLE)))) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: PaintPushButton(button, state, dc, client, text); break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: PaintMarkButton(button, state, dc, client, text, true); break;
    case BS_GROUPBOX: PaintGroupBox(button, dc, client, text); break;
    // Check boxes and every kind not named above are drawn as a box with text.
    default: PaintMarkButton(button, state, dc, client, text, false); break;
    }
}

}  // namespace glimra::controls
