// The edit box's geometry and look: the single black frame of WS_BORDER, the line with
// its selection and steady caret, greyed text when disabled, wrapped multi-line text.
#include <algorithm>
#include <cstdlib>

#include "user/controls/button_shared.h"
#include "user/controls/edit_state.h"
#include "user/look/look.h"

namespace glimra::controls {
namespace {

constexpr int Margin = look::EditTextMargin;

// The box draws its WS_BORDER frame itself unless the window got a frame outside its
// client area.
bool DrawsOwnBorder(HWND edit) {
    if ((StyleOf(edit) & WS_BORDER) == 0) return false;
    RECT window;
    RECT client;
    GetWindowRect(edit, &window);
    GetClientRect(edit, &client);
    // The client rectangle starts at 0,0, so its right and bottom are its size. A window of that
    // same size has no frame outside the client area.
    return window.right - window.left == client.right &&
           window.bottom - window.top == client.bottom;
}

// The client area less the one-pixel frame, if the box draws it: a 100 by 20 client gives 1,1 to
// 99,19.
RECT Inner(HWND edit) {
    RECT r;
    GetClientRect(edit, &r);
    if (DrawsOwnBorder(edit)) {
        r.left = static_cast<INT16>(r.left + 1);
        r.top = static_cast<INT16>(r.top + 1);
        r.right = static_cast<INT16>(r.right - 1);
        r.bottom = static_cast<INT16>(r.bottom - 1);
    }
    return r;
}

EditLine LineIn(const RECT& inner, int lineHeight) {
    EditLine line;
    line.left = inner.left + Margin;
    line.right = std::max<int>(line.left, inner.right - Margin);
    line.height = lineHeight;
    line.top = inner.top + std::max(0, (inner.bottom - inner.top - lineHeight) / 2);
    return line;
}

void TextRun(HDC dc, int x, int y, const std::string& shown, std::size_t from, std::size_t to) {
    if (to > from) TextOut(dc, x, y, shown.data() + from, static_cast<int>(to - from));
}

int RunWidth(HDC dc, const std::string& shown, std::size_t from, std::size_t to) {
    if (to <= from) return 0;
    return LOWORD(GetTextExtent(dc, shown.data() + from, static_cast<int>(to - from)));
}

// Draws from the first character in view. With a highlight the line is drawn in three runs,
// before, inside and after the selection, each starting where the widths of the earlier ones end.
void PaintSingleLine(HWND edit, const EditState& state, HDC dc, const RECT& inner) {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    EditLine line = LineIn(inner, tm.tmHeight);
    std::string shown = state.shown();
    std::size_t first = std::min(state.firstShown, shown.size());
    bool enabled = IsWindowEnabled(edit) != FALSE;
    // An enabled box sets no colour here, so its plain text keeps the one the dc already has.
    if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));

    // Only the part of the selection in view counts: 2 to 6 with first at 4 becomes 4 to 6. One
    // scrolled wholly off the left collapses to nothing and is not highlighted.
    std::size_t selStart = std::clamp(state.selectionStart(), first, shown.size());
    std::size_t selEnd = std::clamp(state.selectionEnd(), first, shown.size());
    bool highlight = state.focused && selEnd > selStart;
    int x = line.left;
    SetBkMode(dc, TRANSPARENT);
    if (!highlight) {
        TextRun(dc, x, line.top, shown, first, shown.size());
    } else {
        TextRun(dc, x, line.top, shown, first, selStart);
        x += RunWidth(dc, shown, first, selStart);
        int selWidth = RunWidth(dc, shown, selStart, selEnd);
        look::FillSolid(
            dc,
            {static_cast<INT16>(x), static_cast<INT16>(line.top), static_cast<INT16>(x + selWidth),
             static_cast<INT16>(line.top + line.height)},
            GetSysColor(COLOR_HIGHLIGHT));
        COLORREF before = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextRun(dc, x, line.top, shown, selStart, selEnd);
        // The run after the selection must go back to the normal text colour.
        SetTextColor(dc, before);
        x += selWidth;
        TextRun(dc, x, line.top, shown, selEnd, shown.size());
    }
    bool readOnly = (StyleOf(edit) & ES_READONLY) != 0;
    // A caret left of the view has no place on the line, so it is not drawn.
    if (state.focused && enabled && !readOnly && state.caret >= first) {
        int caretX = line.left + RunWidth(dc, shown, first, std::min(state.caret, shown.size()));
        if (caretX <= line.right)
            look::FillSolid(
                dc,
                {static_cast<INT16>(caretX), static_cast<INT16>(line.top),
                 static_cast<INT16>(caretX + 1), static_cast<INT16>(line.top + line.height)},
                GetSysColor(COLOR_WINDOWTEXT));
    }
}

// Neither selection, caret nor firstShown plays a part here. DT_NOPREFIX keeps an ampersand in the
// text as a plain character.
void PaintMultiLine(HWND edit, const EditState& state, HDC dc, const RECT& inner) {
    if (!IsWindowEnabled(edit)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    RECT area{static_cast<INT16>(inner.left + Margin), static_cast<INT16>(inner.top + 1),
              static_cast<INT16>(inner.right - Margin), static_cast<INT16>(inner.bottom - 1)};
    std::string shown = state.shown();
    DrawText(dc, shown.c_str(), static_cast<int>(shown.size()), &area,
             DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
}

}  // namespace

EditLine LineOf(HWND edit, const EditState& state) {
    MeasureScope measure(edit, state.font);
    return LineIn(Inner(edit), measure.lineHeight());
}

int ShownWidth(HWND edit, const EditState& state, std::size_t from, std::size_t to) {
    MeasureScope measure(edit, state.font);
    return measure.width(state.shown(), from, to);
}

// Measures from the first character in view to each later boundary and keeps the closest. With
// line.left 4 and characters 8 wide, x = 17 is 13, 5 and 3 away from the first three boundaries,
// so the third wins. On a tie the earlier one stays, and an x left of the line gives the first
// character in view.
std::size_t PositionAt(HWND edit, const EditState& state, int x) {
    MeasureScope measure(edit, state.font);
    EditLine line = LineIn(Inner(edit), measure.lineHeight());
    std::string shown = state.shown();
    std::size_t first = std::min(state.firstShown, shown.size());
    std::size_t best = first;
    int bestDistance = std::abs(x - line.left);
    for (std::size_t i = first + 1; i <= shown.size(); ++i) {
        int distance = std::abs(x - (line.left + measure.width(shown, first, i)));
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void ScrollToCaret(HWND edit, EditState& state) {
    // A box that does not scroll must show its text from the start, whatever firstShown held
    // before.
    if ((StyleOf(edit) & ES_AUTOHSCROLL) == 0 || (StyleOf(edit) & ES_MULTILINE) != 0) {
        state.firstShown = 0;
        return;
    }
    MeasureScope measure(edit, state.font);
    EditLine line = LineIn(Inner(edit), measure.lineHeight());
    std::string shown = state.shown();
    std::size_t caret = std::min(state.caret, shown.size());
    // The text may have become shorter since the view was last set.
    state.firstShown = std::min(state.firstShown, shown.size());
    if (caret < state.firstShown) state.firstShown = caret;
    // The caret's own pixel column must fit too.
    int room = std::max(0, line.right - line.left - 1);
    // Drops one character at a time from the left until the caret fits. With room 49, characters 8
    // wide and the caret at 10, the view moves from 0 to 4, as six characters take 48. It ends at
    // the latest when the view starts at the caret.
    while (state.firstShown < caret && measure.width(shown, state.firstShown, caret) > room)
        ++state.firstShown;
}

bool FitsWidth(HWND edit, const EditState& state, std::string_view text) {
    MeasureScope measure(edit, state.font);
    EditLine line = LineIn(Inner(edit), measure.lineHeight());
    // A password box is measured by its mask character, since that is what takes up the width.
    std::string shown =
        state.passwordChar != 0 ? std::string(text.size(), state.passwordChar) : std::string(text);
    // The pixel taken off is the caret's column, as in ScrollToCaret.
    return measure.width(shown, 0, shown.size()) <= line.right - line.left - 1;
}

// The order matters: background, text, the strip right of the line, then the frame, each covering
// what the step before let run over.
void PaintEdit(HWND edit, const EditState& state) {
    PaintScope paint(edit, state.font);
    HDC dc = paint.dc();
    if (dc == 0) return;
    RECT client = paint.client();
    Background background(edit, dc, CTLCOLOR_EDIT);
    FillRect(dc, &client, background.brush());
    RECT inner = Inner(edit);
    if ((StyleOf(edit) & ES_MULTILINE) != 0) PaintMultiLine(edit, state, dc, inner);
    else {
        PaintSingleLine(edit, state, dc, inner);
        // What runs past the line is cut off at its end, as a box shows its text.
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        RECT past = inner;
        past.left = static_cast<INT16>(LineIn(inner, tm.tmHeight).right);
        if (past.left < past.right) FillRect(dc, &past, background.brush());
    }
    // Last, so that text running past the line leaves the frame whole.
    if (DrawsOwnBorder(edit)) look::DrawFrame(dc, client, GetSysColor(COLOR_WINDOWFRAME), 1);
}

}  // namespace glimra::controls
