// The list box: its texts and selection, drawing, mouse and keys, and the scroll bar that
// appears when the texts do not fit.
#include "user/controls/listbox.h"
#include "user/control_state.h"

#include <algorithm>
#include <cstring>

#include "user/controls/combobox.h"
#include "user/controls/paint_whole.h"
#include "user/controls/scrollbar.h"
#include "user/controls/system_classes.h"
#include "user/internal_dc.h"
#include "user/look/look.h"
#include "user/user_system.h"
#include "user/window_tree.h"
#include "win31/controls.h"
#include "win31/dialogs.h"

namespace glimra {

namespace {

// Runs a list box window: messages enter ListBoxProc, which offers them to ListMessage for the LB_
// requests and handles the rest itself. Both work on one ListBoxState per window, created at
// WM_NCCREATE and looked up through FindListBox. Choices by mouse and keyboard meet in
// ChooseByUser, which scrolls, repaints and then notifies the parent or the owning combo box,
// while LB_SETCURSEL changes the selection silently. Several helpers send messages that can run
// other code, so callers often look the state up again and stop when it is gone.
struct Rows {
    int left, top, right, bottom;
};

RECT Box(int l, int t, int r, int b) {
    return RECT{static_cast<INT16>(l), static_cast<INT16>(t), static_cast<INT16>(r),
                static_cast<INT16>(b)};
}

int BarWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

bool BarShown(const ListBoxState& s) { return s.bar != 0 && IsWindowVisible(s.bar); }

// The area left for rows, in client coordinates. A shown bar takes the place of the right border:
// a bordered client of 100 by 60 gives 1, 1, 99, 59 without a bar and 1, 1, 84, 59 with one 16
// wide. The maxima keep a tiny window from yielding a negative extent.
Rows RowsArea(HWND window, const ListBoxState& s) {
    RECT r;
    GetClientRect(window, &r);
    int b = s.bordered ? 1 : 0;
    int right = BarShown(s) ? r.right - BarWidth() : r.right - b;
    return {b, b, std::max(b, right), std::max(b, r.bottom - b)};
}

// Counts whole rows only: 58 pixels at 13 each give 4. It is never below 1, so paging and
// scrolling still move in a window shorter than one row.
int VisibleRows(HWND window, const ListBoxState& s) {
    Rows a = RowsArea(window, s);
    return std::max(1, (a.bottom - a.top) / std::max(1, s.itemHeight));
}

// The largest top index that still fills the view: 10 entries with 4 rows visible give 6, and a
// list that fits gives 0.
int MaxTop(HWND window, const ListBoxState& s) {
    return std::max(0, s.items.count() - VisibleRows(window, s));
}

// No erase is requested, as Paint fills the whole row area itself.
void Repaint(HWND window) { InvalidateRect(window, nullptr, FALSE); }

// The bar shows while the texts do not fit; its range is that of the top row.
void UpdateBar(HWND window) {
    ListBoxState* s = FindListBox(window);
    if (s == nullptr || s->bar == 0) return;
    RECT r;
    GetClientRect(window, &r);
    int rowsTall = r.bottom - r.top - (s->bordered ? 2 : 0);
    // Measured in pixels, not whole rows: 5 entries of 13 need 65, so a 58 pixel area calls for
    // the bar.
    bool needed = s->items.count() * s->itemHeight > rowsTall;
    if (needed != BarShown(*s)) ShowWindow(s->bar, needed ? SW_SHOWNA : SW_HIDE);
    // Showing or hiding the bar sends messages, so the state is fetched afresh.
    s = FindListBox(window);
    if (s == nullptr) return;
    // Deleted entries or a taller window may have left the top row past the new end.
    s->top = std::clamp(s->top, 0, MaxTop(window, *s));
    SetScrollRange(s->bar, SB_CTL, 0, MaxTop(window, *s), FALSE);
    SetScrollPos(s->bar, SB_CTL, s->top, TRUE);
    Repaint(window);
}

// Clamps, so callers may pass a top row beyond either end. An unchanged top returns early and
// costs no repaint.
void SetTop(HWND window, int top) {
    ListBoxState* s = FindListBox(window);
    if (s == nullptr) return;
    top = std::clamp(top, 0, MaxTop(window, *s));
    if (top == s->top) return;
    s->top = top;
    if (s->bar != 0) SetScrollPos(s->bar, SB_CTL, top, TRUE);
    Repaint(window);
}

// Scrolls as little as possible: an entry above the view becomes the top row, one below it the
// last whole row. With 4 rows visible, index 9 gives a top of 6. An invalid index, such as -1 for
// no selection, does nothing.
void ShowIndex(HWND window, int index) {
    ListBoxState* s = FindListBox(window);
    if (s == nullptr || !s->items.valid(index)) return;
    int rows = VisibleRows(window, *s);
    if (index < s->top) SetTop(window, index);
    else if (index >= s->top + rows) SetTop(window, index - rows + 1);
}

// Takes the row height from the selected font's metrics. When no device context or metrics can be
// had, the earlier height stays, so the row height never becomes 0 here.
void MeasureRows(HWND window) {
    ListBoxState* s = FindListBox(window);
    if (s == nullptr) return;
    HDC dc = AcquireInternalDC(window);
    if (dc == 0) return;
    HGDIOBJ old = s->font != 0 ? SelectObject(dc, s->font) : 0;
    TEXTMETRIC tm{};
    if (GetTextMetrics(dc, &tm) && tm.tmHeight > 0) s->itemHeight = tm.tmHeight;
    // The former font goes back before the context is released, so the list's font is not left
    // selected in it.
    if (old != 0) SelectObject(dc, old);
    ReleaseInternalDC(window, dc);
}

// A change of selection made by the user: the list tells whoever listens.
void ChooseByUser(HWND window, int index) {
    ListBoxState* s = FindListBox(window);
    if (s == nullptr || !s->items.valid(index)) return;
    // Done before the comparison below, so choosing the current entry again still brings it into
    // view, though it sends no notification.
    ShowIndex(window, index);
    s = FindListBox(window);
    if (s == nullptr || s->selection == index) return;
    s->selection = index;
    Repaint(window);
    // Paints at once, so the new highlight is on screen before the listener, which may take long,
    // is told.
    UpdateWindow(window);
    LPARAM from = MAKELPARAM(window, LBN_SELCHANGE);
    WPARAM id = static_cast<WPARAM>(GetWindowWord(window, GWW_ID));
    // A dropped list reports to its combo box whether or not it has LBS_NOTIFY; only a list on its
    // own depends on that style.
    if (s->combo != 0) SendMessage(s->combo, WM_COMMAND, id, from);
    else if (s->notify) SendMessage(GetParent(window), WM_COMMAND, id, from);
}

// Gives -1 for the border, the bar and the space below the last entry. With a top row of 2, a 1
// pixel border and 13 pixel rows, y = 30 gives 2 + 29 / 13 = 4. The strip under the last whole row
// counts as the next entry, which ChooseByUser then scrolls into view.
int IndexAt(HWND window, const ListBoxState& s, int x, int y) {
    Rows a = RowsArea(window, s);
    if (x < a.left || x >= a.right || y < a.top || y >= a.bottom) return -1;
    int index = s.top + (y - a.top) / std::max(1, s.itemHeight);
    return s.items.valid(index) ? index : -1;
}

// The words are read as signed, because under mouse capture a point can lie left of or above the
// window: 0xFFFF means -1.
POINT PointOf(LPARAM lParam) {
    return {static_cast<INT16>(LOWORD(static_cast<DWORD>(lParam))),
            static_cast<INT16>(HIWORD(static_cast<DWORD>(lParam)))};
}

bool InWindow(HWND window, POINT p) {
    RECT r;
    GetClientRect(window, &r);
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool OnBar(const ListBoxState& s, HWND window, POINT p) {
    if (!BarShown(s)) return false;
    RECT r;
    GetClientRect(window, &r);
    return InWindow(window, p) && p.x >= r.right - BarWidth();
}

void Paint(HWND window, HDC dc) {
    const ListBoxState* s = FindListBox(window);
    if (s == nullptr) return;
    RECT client;
    GetClientRect(window, &client);
    if (s->bordered) look::DrawFrame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
    Rows a = RowsArea(window, *s);
    look::FillSolid(dc, Box(a.left, a.top, a.right, a.bottom), GetSysColor(COLOR_WINDOW));
    HGDIOBJ old = s->font != 0 ? SelectObject(dc, s->font) : 0;
    SetBkMode(dc, TRANSPARENT);
    int rows = VisibleRows(window, *s);
    bool enabled = IsWindowEnabled(window) != FALSE;
    for (int row = 0; row < rows; ++row) {
        int index = s->top + row;
        if (!s->items.valid(index)) break;
        int y = a.top + row * s->itemHeight;
        // A row that would be cut off at the bottom is left out, except the first, so a very low
        // list still shows something.
        if (y + s->itemHeight > a.bottom && row > 0) break;
        bool selected = index == s->selection;
        if (selected)
            look::FillSolid(dc, Box(a.left, y, a.right, y + s->itemHeight),
                            GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(!enabled   ? COLOR_GRAYTEXT
                                     : selected ? COLOR_HIGHLIGHTTEXT
                                                : COLOR_WINDOWTEXT));
        const std::string& text = s->items.at(index);
        TextOut(dc, a.left + 2, y, text.c_str(), static_cast<int>(text.size()));
        // A dropped list gets no focus rectangle, whatever its focused flag says.
        if (selected && s->focused && s->combo == 0) {
            look::DrawFocus(dc, Box(a.left, y, a.right, y + s->itemHeight));
        }
    }
    if (old != 0) SelectObject(dc, old);
}

void MouseDown(HWND window, WPARAM keys, LPARAM lParam) {
    ListBoxState* s = FindListBox(window);
    if (s == nullptr) return;
    POINT p = PointOf(lParam);
    if (s->combo != 0) {
        HWND combo = s->combo;
        if (OnBar(*s, window, p)) {
            // The bar runs its own capture loop; the drop takes the capture back after.
            HWND bar = s->bar;
            RECT r;
            GetClientRect(window, &r);
            ReleaseCapture();
            // The point is shifted into the bar's own coordinates: with a client 100 wide and a
            // bar of 16, x = 90 becomes 6. The bar starts at the top of the list, so y stays as it
            // is.
            SendMessage(bar, WM_LBUTTONDOWN, keys,
                        MAKELPARAM(static_cast<WORD>(p.x - (r.right - BarWidth())),
                                   static_cast<WORD>(p.y)));
            // The list may have been destroyed or hidden while the bar handled the press, and then
            // must not take the capture.
            if (IsWindow(window) && IsWindowVisible(window)) SetCapture(window);
            return;
        }
        if (!InWindow(window, p)) {
            ComboCloseUp(combo);
            return;
        }
        // Marks that the press began among the list's own contents; MouseUp closes the drop only
        // after such a press.
        s->tracking = true;
        int index = IndexAt(window, *s, p.x, p.y);
        if (index >= 0) ChooseByUser(window, index);
        return;
    }
    if (OnBar(*s, window, p)) return;
    if (GetFocus() != window) SetFocus(window);
    // SetFocus sends messages to both windows concerned, so the state is looked up again.
    s = FindListBox(window);
    if (s == nullptr) return;
    s->tracking = true;
    // With the capture, the release reaches MouseUp even when the button comes up outside the
    // list.
    SetCapture(window);
    int index = IndexAt(window, *s, p.x, p.y);
    if (index >= 0) ChooseByUser(window, index);
}

// A drag selects whatever entry lies under the pointer. Outside the rows nothing changes, so the
// last entry passed stays selected.
void MouseMove(HWND window, WPARAM keys, LPARAM lParam) {
    ListBoxState* s = FindListBox(window);
    if (s == nullptr || !s->tracking || (keys & MK_LBUTTON) == 0) return;
    POINT p = PointOf(lParam);
    int index = IndexAt(window, *s, p.x, p.y);
    if (index >= 0) ChooseByUser(window, index);
}

void MouseUp(HWND window, LPARAM lParam) {
    ListBoxState* s = FindListBox(window);
    if (s == nullptr) return;
    bool wasTracking = s->tracking;
    s->tracking = false;
    if (s->combo != 0) {
        POINT p = PointOf(lParam);
        // A release closes the drop only over an entry and after a press in the list; anywhere
        // else the list stays open.
        if (wasTracking && IndexAt(window, *s, p.x, p.y) >= 0) ComboCloseUp(s->combo);
        return;
    }
    if (GetCapture() == window) ReleaseCapture();
}

// With no selection, the arrow and page keys start at the first entry. Moves past either end are
// clamped, so Up on the first entry leaves it selected.
void Key(HWND window, WPARAM vk) {
    ListBoxState* s = FindListBox(window);
    if (s == nullptr || s->items.count() == 0) return;
    int last = s->items.count() - 1;
    // One row less than the view, so a page keeps a row in common with the last: 4 visible rows
    // move by 3.
    int page = std::max(1, VisibleRows(window, *s) - 1);
    int from = s->selection;
    int to = from;
    switch (vk) {
    case VK_UP: to = from < 0 ? 0 : from - 1; break;
    case VK_DOWN: to = from < 0 ? 0 : from + 1; break;
    case VK_PRIOR: to = from < 0 ? 0 : from - page; break;
    case VK_NEXT: to = from < 0 ? 0 : from + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = last; break;
    default: return;
    }
    ChooseByUser(window, std::clamp(to, 0, last));
}

// Only works out the wanted top row; SetTop clamps it, so a line up at row 0 may safely ask for
// -1.
void Scroll(HWND window, WPARAM request, LPARAM lParam) {
    const ListBoxState* s = FindListBox(window);
    if (s == nullptr) return;
    int rows = VisibleRows(window, *s);
    int top = s->top;
    switch (request) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= std::max(1, rows - 1); break;
    case SB_PAGEDOWN: top += std::max(1, rows - 1); break;
    case SB_THUMBTRACK:
    // The thumb's position comes in the low word of lParam, as in 16-bit Windows.
    case SB_THUMBPOSITION: top = static_cast<INT16>(LOWORD(static_cast<DWORD>(lParam))); break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = MaxTop(window, *s); break;
    default: return;
    }
    SetTop(window, top);
}

// Copies the terminating zero too, so the buffer must hold one byte more than LB_GETTEXTLEN
// reports. The result leaves that zero out.
LRESULT CopyText(const ListBoxState& s, int index, LPARAM buffer) {
    if (!s.items.valid(index) || buffer == 0) return LB_ERR;
    const std::string& text = s.items.at(index);
    std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

// An entry went in at `index`: the selection stays on the entry it was on.
LRESULT Inserted(HWND window, int index) {
    ListBoxState* s = FindListBox(window);
    // With entry 3 selected, an insertion at 1 or at 3 moves the selection to 4, and one at 4
    // leaves it. No selection is -1, below a valid index, and so stays.
    if (s != nullptr && s->selection >= index) ++s->selection;
    UpdateBar(window);
    return index;
}

// Answers the LB_ requests and clears `handled` for any other message, which tells ListBoxProc to
// go on with it.
LRESULT ListMessage(HWND window, ListBoxState& s, UINT message, WPARAM wParam, LPARAM lParam,
                    bool& handled) {
    handled = true;
    // Only the low 16 bits count, with their sign, so 0xFFFF arrives as -1.
    int index = static_cast<INT16>(wParam);
    // A lambda, so that lParam is read as a string only by the messages that carry one, and after
    // their null check.
    auto text = [&] { return std::string_view(reinterpret_cast<LPCSTR>(lParam)); };
    switch (message) {
    case LB_ADDSTRING:
        if (lParam == 0) return LB_ERR;
        return Inserted(window,
                        s.sorted ? s.items.insertSorted(text()) : s.items.insertAt(-1, text()));
    case LB_INSERTSTRING:
        if (lParam == 0) return LB_ERR;
        return Inserted(window, s.items.insertAt(index, text()));
    case LB_DELETESTRING:
        if (!s.items.valid(index)) return LB_ERR;
        s.items.erase(index);
        // Deleting the selected entry leaves no selection; deleting one above it moves the index
        // down by one, so the same text stays selected.
        if (s.selection == index) s.selection = -1;
        else if (s.selection > index) --s.selection;
        UpdateBar(window);
        return FindListBox(window) ? FindListBox(window)->items.count() : 0;
    case LB_RESETCONTENT:
        s.items.clear();
        s.selection = -1;
        s.top = 0;
        UpdateBar(window);
        return 0;
    case LB_SETCURSEL:
        if (!s.items.valid(index)) {
            // An index of -1 clears the selection and still answers LB_ERR; any other invalid
            // index leaves the selection alone.
            if (index == -1) s.selection = -1;
            Repaint(window);
            return LB_ERR;
        }
        s.selection = index;
        ShowIndex(window, index);
        Repaint(window);
        return index;
    case LB_GETCURSEL: return s.selection;
    case LB_GETTEXT: return CopyText(s, index, lParam);
    case LB_GETTEXTLEN:
        return s.items.valid(index) ? static_cast<LRESULT>(s.items.at(index).size()) : LB_ERR;
    case LB_GETCOUNT: return s.items.count();
    case LB_GETTOPINDEX: return s.top;
    case LB_SETTOPINDEX:
        if (!s.items.valid(index)) return LB_ERR;
        SetTop(window, index);
        return 0;
    case LB_FINDSTRING:
        if (lParam == 0) return LB_ERR;
        return s.items.findPrefix(index, text());
    default: handled = false; return 0;
    }
}

LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ListBoxState* s = FindListBox(window);
    if (s != nullptr) {
        bool handled = false;
        LRESULT result = ListMessage(window, *s, message, wParam, lParam, handled);
        if (handled) return result;
    }
    switch (message) {
    case WM_NCCREATE: {
        auto state = std::make_unique<ListBoxState>();
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        DWORD style = cs == nullptr ? 0 : static_cast<DWORD>(cs->style);
        state->sorted = (style & LBS_SORT) != 0;
        state->notify = (style & LBS_NOTIFY) != 0;
        state->bordered = (style & WS_BORDER) != 0;
        // From here the window tree owns the state. Messages that come before it find none, hence
        // the null checks below.
        User().tree().setControlState(window, std::move(state));
        break;
    }
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        MeasureRows(window);
        if (cs != nullptr && (static_cast<DWORD>(cs->style) & WS_VSCROLL) != 0) {
            // Created hidden and without a size: WM_SIZE places it, and UpdateBar shows it once
            // the texts no longer fit.
            HWND bar = CreateWindow("SCROLLBAR", "", WS_CHILD | SBS_VERT, 0, 0, 0, 0, window, 0,
                                    cs->hInstance, nullptr);
            if (bar == 0) return -1;
            // Keeps the keyboard focus where it is when the bar is clicked.
            FindScrollBar(bar)->takesFocusOnClick = false;
            FindListBox(window)->bar = bar;
        }
        return 0;
    }
    case WM_SIZE: {
        if (s != nullptr && s->bar != 0) {
            RECT r;
            GetClientRect(window, &r);
            MoveWindow(s->bar, r.right - BarWidth(), 0, BarWidth(), r.bottom, TRUE);
        }
        UpdateBar(window);
        return 0;
    }
    case WM_SETFONT:
        if (s != nullptr) {
            s->font = wParam;
            // A new font changes the row height, and with it how many rows fit, so the bar is
            // worked out after measuring.
            MeasureRows(window);
            UpdateBar(window);
        }
        return 0;
    case WM_GETFONT: return s == nullptr ? 0 : s->font;
    // Claims the background as erased, which avoids a flash before Paint fills it.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return PaintWhole(window, Paint);
    case WM_MOUSEACTIVATE:
        // A click in the dropped list must not take activation from the window the combo box is
        // in.
        if (s != nullptr && s->combo != 0) return MA_NOACTIVATE;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        MouseDown(window, wParam, lParam);
        // The second press of a double click first selects like any press. That may notify the
        // parent, which may destroy the list, so the state is looked up again before LBN_DBLCLK is
        // sent.
        if (message == WM_LBUTTONDBLCLK && (s = FindListBox(window)) != nullptr && s->notify &&
            s->combo == 0)
            SendMessage(GetParent(window), WM_COMMAND, GetWindowWord(window, GWW_ID),
                        MAKELPARAM(window, LBN_DBLCLK));
        return 0;
    case WM_MOUSEMOVE: MouseMove(window, wParam, lParam); return 0;
    case WM_LBUTTONUP: MouseUp(window, lParam); return 0;
    case WM_KEYDOWN: Key(window, wParam); return 0;
    case WM_CHAR:
        if (s != nullptr) {
            // A typed character becomes a one-letter prefix to search for; a match is chosen as if
            // by the user, notification included.
            char typed[2] = {static_cast<char>(wParam), '\0'};
            int found = s->items.findPrefix(s->selection, typed);
            if (found >= 0) ChooseByUser(window, found);
        }
        return 0;
    case WM_VSCROLL: Scroll(window, wParam, lParam); return 0;
    // Asks the dialog manager to leave arrow keys and characters to the list instead of using them
    // for navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (s != nullptr) s->focused = message == WM_SETFOCUS;
        Repaint(window);
        return 0;
    case WM_ENABLE: Repaint(window); return 0;
    default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

// Callers test the result for null, which is how a list that is already gone is noticed.
ListBoxState* FindListBox(HWND window) { return ControlStateOf<ListBoxState>(window); }

int ListItemHeight(HWND list) {
    const ListBoxState* s = FindListBox(list);
    return s == nullptr ? 0 : s->itemHeight;
}

void AttachListToCombo(HWND list, HWND combo) {
    if (ListBoxState* s = FindListBox(list)) s->combo = combo;
}

int ListVisibleRows(HWND list) {
    const ListBoxState* s = FindListBox(list);
    return s == nullptr ? 0 : VisibleRows(list, *s);
}

void ListShowSelection(HWND list) {
    if (const ListBoxState* s = FindListBox(list)) ShowIndex(list, s->selection);
}

void RegisterListBoxClass(UserSystem& user) {
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and so LBN_DBLCLK would not be
    // sent.
    RegisterControlClass(user, "LISTBOX", ListBoxProc, CS_DBLCLKS, IDC_ARROW());
}

}  // namespace glimra
