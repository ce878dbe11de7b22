// The drop-down combo box: the field, the list and the button that opens it, and the
// keys the field leaves to the list.
#include "user/controls/combobox.h"
#include "user/control_state.h"

#include <algorithm>
#include <string>

#include "user/controls/listbox.h"
#include "user/controls/paint_whole.h"
#include "user/controls/system_classes.h"
#include "user/look/look.h"
#include "user/user_system.h"
#include "user/window_tree.h"
#include "win31/controls.h"
#include "win31/dialogs.h"

namespace glimra {

namespace {

// Joins three windows into one control: the box, which paints the arrow button, an EDIT child for
// the text and a LISTBOX popup for the choices. ComboBoxProc serves both the box and its field,
// and FieldOwner tells the two apart. Messages for the text or the items are passed to the field
// or the list, and what these report comes back through Command, which updates the field and tells
// the parent. ComboBoxState ties the windows together; sent messages can destroy the box, so code
// that goes on using the state after them often looks it up again.
constexpr WORD FieldId = 1001;
constexpr int FieldPadding = 8;  // above and below the text, borders included
constexpr int ButtonGap = 2;

// Layout, painting and the mouse test all take the width from here, so the drawn button and the
// clickable area agree.
int ButtonWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

void NotifyParent(HWND combo, WORD code) {
    SendMessage(GetParent(combo), WM_COMMAND, GetWindowWord(combo, GWW_ID),
                MAKELPARAM(combo, code));
}

// Puts a text in the field as the combo box's own change: no CBN_EDITCHANGE for it.
void SetField(HWND combo, LPCSTR text) {
    ComboBoxState* s = FindComboBox(combo);
    if (s == nullptr) return;
    HWND edit = s->edit;
    // The field sends EN_UPDATE and EN_CHANGE while SetWindowText runs, and Command looks at this
    // flag then, so it must be set before the call and cleared only after it.
    s->settingField = true;
    SetWindowText(edit, text);
    if ((s = FindComboBox(combo)) != nullptr) s->settingField = false;
    // Selects the whole text: start 0 in the low word, and an end of 0xFFFF, which the field cuts
    // to the text's length.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

void FieldFromSelection(HWND combo) {
    const ComboBoxState* s = FindComboBox(combo);
    if (s == nullptr) return;
    // With nothing selected the list answers -1; the text then stays empty and the field is
    // cleared.
    auto index = static_cast<INT16>(SendMessage(s->list, LB_GETCURSEL, 0, 0));
    std::string text;
    if (index >= 0) {
        // A negative error answer would turn into a huge size, so it counts as 0.
        text.resize(static_cast<std::size_t>(std::max<LRESULT>(
            0, SendMessage(s->list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0))));
        // The string has room for the closing zero after its last character: a text of 5 gets a
        // size of 5, and the zero lands on the string's own terminator.
        SendMessage(s->list, LB_GETTEXT, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(text.data()));
    }
    SetField(combo, text.c_str());
}

// The combo box is as tall as its field; the list takes the rest of the template height.
void Layout(HWND combo) {
    ComboBoxState* s = FindComboBox(combo);
    if (s == nullptr) return;
    // The row height comes from the list, so the list must have its font before this runs. A row
    // of 13 gives a field of 21.
    s->fieldHeight = ListItemHeight(s->list) + FieldPadding;
    RECT r;
    GetWindowRect(combo, &r);
    POINT at{r.left, r.top};
    // GetWindowRect answers in screen coordinates, but MoveWindow wants a child's place in its
    // parent's client area.
    if (HWND parent = GetParent(combo); parent != 0 && IsChild(parent, combo))
        ScreenToClient(parent, &at);
    int width = r.right - r.left;
    MoveWindow(combo, at.x, at.y, width, s->fieldHeight, TRUE);
    if ((s = FindComboBox(combo)) == nullptr) return;
    // The field leaves room for the button and the gap: a box 120 wide with a 16 wide button gives
    // a field of 102. A box narrower than that gets a field of width 0.
    MoveWindow(s->edit, 0, 0, std::max(0, width - ButtonWidth() - ButtonGap), s->fieldHeight, TRUE);
}

void DropDown(HWND combo, bool byMouse) {
    ComboBoxState* s = FindComboBox(combo);
    if (s == nullptr || s->dropped) return;
    // Told before the list is measured and shown, so the parent can still fill it; the parent may
    // also destroy the box, hence the new lookup.
    NotifyParent(combo, CBN_DROPDOWN);
    if ((s = FindComboBox(combo)) == nullptr) return;
    RECT r;
    GetWindowRect(combo, &r);
    int rowHeight = std::max(1, ListItemHeight(s->list));
    // Only whole rows are shown, and at least one. With a dropped height of 100, a field of 21 and
    // rows of 13, (100 - 21 - 2) / 13 gives 5 rows, and the list becomes 5 * 13 + 2 = 67 high.
    int rows = std::max(1, (s->droppedHeight - s->fieldHeight - 2) / rowHeight);
    MoveWindow(s->list, r.left, r.bottom, r.right - r.left, rows * rowHeight + 2, TRUE);
    ListShowSelection(s->list);
    s->dropped = true;
    // Shown without being activated, so the dialog stays active and the field keeps the focus.
    ShowWindow(s->list, SW_SHOWNA);
    UpdateWindow(s->list);
    // With the capture the list also gets the mouse messages from outside its own area.
    SetCapture(s->list);
    if (ListBoxState* list = FindListBox(s->list)) list->tracking = byMouse;
}

void Toggle(HWND combo, bool byMouse) {
    const ComboBoxState* s = FindComboBox(combo);
    if (s == nullptr) return;
    if (s->dropped) ComboCloseUp(combo);
    else DropDown(combo, byMouse);
}

void PaintButton(HWND combo, HDC dc) {
    RECT r;
    GetClientRect(combo, &r);
    int buttonLeft = r.right - ButtonWidth();
    // RECT holds 16-bit values here, and braces allow no silent narrowing from int.
    auto box = [](int left, int top, int right, int bottom) {
        return RECT{static_cast<INT16>(left), static_cast<INT16>(top), static_cast<INT16>(right),
                    static_cast<INT16>(bottom)};
    };
    look::FillSolid(dc, box(std::max(0, buttonLeft - ButtonGap), 0, buttonLeft, r.bottom),
                    GetSysColor(COLOR_WINDOW));
    bool enabled = IsWindowEnabled(combo) != FALSE;
    // A scroll-bar arrow button with its glyph raised over a short bar.
    look::DrawScrollArrow(dc, box(buttonLeft, 0, r.right, r.bottom), look::Direction::Down, false,
                          false);
    // Covers the middle of the arrow button just drawn but leaves its edges, which makes a clear
    // ground for the glyph and the bar.
    look::FillSolid(dc, box(buttonLeft + 2, 2, r.right - 3, r.bottom - 3),
                    GetSysColor(COLOR_BTNFACE));
    // In a box 21 high mid is 10: the glyph gets rows 1 to 11 and the bar rows 13 and 14, 7 pixels
    // wide.
    int mid = r.bottom / 2;
    look::DrawArrowGlyph(dc, box(buttonLeft + 1, 1, r.right - 1, mid + 2), look::Direction::Down,
                         enabled);
    int cx = buttonLeft + ButtonWidth() / 2;
    look::FillSolid(dc, box(cx - 3, mid + 3, cx + 4, mid + 5),
                    GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW));
}

LRESULT CallField(const ComboBoxState& s, HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    // The LONG goes through intptr_t because a pointer may be wider than the LONG it was kept in.
    auto proc = reinterpret_cast<WNDPROC>(static_cast<std::intptr_t>(s.editProc));
    return CallWindowProc(proc, edit, message, wParam, lParam);
}

// The field's keys that belong to the list, and its focus leaving the combo box.
LRESULT FieldProc(HWND edit, HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboBoxState* s = FindComboBox(combo);
    switch (message) {
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_F4: Toggle(combo, false); return 0;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        // Sent whether or not the list is dropped, so these keys reach a closed list too.
        case VK_NEXT: SendMessage(s->list, WM_KEYDOWN, wParam, lParam); return 0;
        case VK_RETURN:
        case VK_ESCAPE:
            // Return and Escape only close a dropped list; with the list closed they go on to the
            // field.
            if (s->dropped) {
                ComboCloseUp(combo);
                return 0;
            }
            break;
        default: break;
        }
        break;
    case WM_SYSKEYDOWN:
        if (wParam == VK_DOWN || wParam == VK_UP) {
            Toggle(combo, false);
            return 0;
        }
        break;
    case WM_CHAR:
        if (s->dropped && (wParam == '\r' || wParam == 0x1B)) return 0;
        break;
    case WM_GETDLGCODE:
        // While the list is dropped the field asks for all keys; otherwise the dialog manager
        // would take Return and Escape for its default and cancel buttons, and they would not
        // close the list.
        return CallField(*s, edit, message, wParam, lParam) | DLGC_WANTARROWS |
               (s->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_KILLFOCUS: {
        // The field handles the loss first, so the parent hears CBN_KILLFOCUS before CBN_CLOSEUP.
        // That notice may destroy the box, so it is checked before closing. Focus going to the box
        // itself does not count as leaving, since the box hands it back to the field.
        LRESULT result = CallField(*s, edit, message, wParam, lParam);
        if (wParam != combo && IsWindow(combo)) ComboCloseUp(combo);
        return result;
    }
    default: break;
    }
    return CallField(*s, edit, message, wParam, lParam);
}

// The combo box wraps its field's procedure with its own: a window that is a combo
// box's field comes here too.
ComboBoxState* FieldOwner(HWND window, HWND& combo) {
    if (FindComboBox(window) != nullptr) return nullptr;
    combo = GetParent(window);
    ComboBoxState* s = FindComboBox(combo);
    return s != nullptr && s->edit == window ? s : nullptr;
}

LRESULT Create(HWND combo, const CREATESTRUCT& cs) {
    ComboBoxState* s = FindComboBox(combo);
    DWORD style = static_cast<DWORD>(cs.style);
    // Kept now, because Layout shrinks the window to the field's height and DropDown still needs
    // the full one.
    s->droppedHeight = cs.cy;
    // Created without WS_VISIBLE, so it stays hidden until DropDown. LBS_NOTIFY makes it report
    // its choices, which Command waits for, and CBS_SORT is passed on as LBS_SORT.
    HWND list = CreateWindowEx(
        0, "LISTBOX", "",
        WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | ((style & CBS_SORT) != 0 ? LBS_SORT : 0),
        0, 0, cs.cx, std::max(0, cs.cy - 1), combo, 0, cs.hInstance, nullptr);
    // An answer of -1 to WM_CREATE makes the creation of the combo box fail.
    if (list == 0) return -1;
    AttachListToCombo(list, combo);
    s = FindComboBox(combo);
    s->list = list;
    HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 0,
                             0, 0, combo, FieldId, cs.hInstance, nullptr);
    if (edit == 0) return -1;
    s = FindComboBox(combo);
    s->edit = edit;
    // The field gets the procedure of the box, and SetWindowLong returns the one it had, which
    // CallField needs for all that FieldProc does not handle itself.
    s->editProc = SetWindowLong(edit, GWL_WNDPROC, GetWindowLong(combo, GWL_WNDPROC));
    Layout(combo);
    return 0;
}

LRESULT ComboMessage(HWND combo, ComboBoxState& s, UINT message, WPARAM wParam, LPARAM lParam,
                     bool& handled) {
    // A separate flag is needed because 0 is also a proper answer, such as the index of the first
    // item.
    handled = true;
    switch (message) {
    case CB_ADDSTRING: return SendMessage(s.list, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING: return SendMessage(s.list, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: return SendMessage(s.list, LB_DELETESTRING, wParam, lParam);
    case CB_GETCOUNT: return SendMessage(s.list, LB_GETCOUNT, wParam, lParam);
    case CB_GETCURSEL: return SendMessage(s.list, LB_GETCURSEL, wParam, lParam);
    case CB_GETLBTEXT: return SendMessage(s.list, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return SendMessage(s.list, LB_GETTEXTLEN, wParam, lParam);
    case CB_FINDSTRING: return SendMessage(s.list, LB_FINDSTRING, wParam, lParam);
    case CB_RESETCONTENT:
        SendMessage(s.list, LB_RESETCONTENT, 0, 0);
        // Emptying the list does not touch the field, so its text is cleared here.
        SetField(combo, "");
        return CB_OKAY;
    case CB_SETCURSEL: {
        LRESULT result = SendMessage(s.list, LB_SETCURSEL, wParam, 0);
        // LB_SETCURSEL sends no LBN_SELCHANGE, so the field is brought up to date here, and the
        // parent gets no CBN_SELCHANGE for a change the program made.
        FieldFromSelection(combo);
        return result;
    }
    case CB_SELECTSTRING: {
        LRESULT found = SendMessage(s.list, LB_FINDSTRING, wParam, lParam);
        // With no match both the selection and the field stay as they were.
        if (found < 0) return CB_ERR;
        SendMessage(s.list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
        FieldFromSelection(combo);
        return found;
    }
    case CB_SHOWDROPDOWN:
        // Takes the same way as the user's keys, so the parent gets CBN_DROPDOWN or CBN_CLOSEUP
        // here too.
        if (wParam != 0) DropDown(combo, false);
        else ComboCloseUp(combo);
        return TRUE;
    case CB_GETDROPPEDSTATE: return s.dropped ? TRUE : FALSE;
    case CB_LIMITTEXT: SendMessage(s.edit, EM_LIMITTEXT, wParam, 0); return TRUE;
    case CB_GETEDITSEL: return SendMessage(s.edit, EM_GETSEL, 0, 0);
    case CB_SETEDITSEL: SendMessage(s.edit, EM_SETSEL, 0, lParam); return TRUE;
    // The text of the box is the text of its field. A WM_SETTEXT from the program does not set
    // settingField, so unlike SetField it does lead to CBN_EDITUPDATE and CBN_EDITCHANGE.
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return SendMessage(s.edit, message, wParam, lParam);
    default: handled = false; return 0;
    }
}

void Command(HWND combo, WPARAM id, LPARAM lParam) {
    const ComboBoxState* s = FindComboBox(combo);
    if (s == nullptr) return;
    WORD code = HIWORD(static_cast<DWORD>(lParam));
    // The sender's handle is in the low word and the code in the high word, as NotifyParent packs
    // them.
    auto from = static_cast<HWND>(LOWORD(static_cast<DWORD>(lParam)));
    if (from == s->list && code == LBN_SELCHANGE) {
        // The field changes first, so a parent that reads the text on CBN_SELCHANGE finds the new
        // choice.
        FieldFromSelection(combo);
        NotifyParent(combo, CBN_SELCHANGE);
        return;
    }
    if (from != s->edit || id != FieldId) return;
    switch (code) {
    case EN_CHANGE:
        if (!s->settingField) NotifyParent(combo, CBN_EDITCHANGE);
        break;
    case EN_UPDATE:
        if (!s->settingField) NotifyParent(combo, CBN_EDITUPDATE);
        break;
    case EN_SETFOCUS: NotifyParent(combo, CBN_SETFOCUS); break;
    case EN_KILLFOCUS: NotifyParent(combo, CBN_KILLFOCUS); break;
    default: break;
    }
}

LRESULT ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND combo = 0;
    // Must come first: messages of the field arrive here with the field's handle, and the cases
    // below are meant for the box.
    if (FieldOwner(window, combo) != nullptr)
        return FieldProc(window, combo, message, wParam, lParam);
    ComboBoxState* s = FindComboBox(window);
    // Create stores the edit after the list, so an edit that is set means both are there to pass
    // messages to. Until then messages go to the switch below.
    if (s != nullptr && s->edit != 0) {
        bool handled = false;
        LRESULT result = ComboMessage(window, *s, message, wParam, lParam, handled);
        if (handled) return result;
    }
    switch (message) {
    case WM_NCCREATE:
        User().tree().setControlState(window, std::make_unique<ComboBoxState>());
        break;
    case WM_CREATE: return Create(window, *reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_DESTROY:
        if (s != nullptr && s->list != 0) {
            HWND list = s->list;
            // Cleared before the list is destroyed, so that a message coming back meanwhile does
            // not destroy it a second time.
            s->list = 0;
            DestroyWindow(list);
        }
        return 0;
    case WM_COMMAND: Command(window, wParam, lParam); return 0;
    case WM_SETFONT:
        if (s != nullptr && s->edit != 0) {
            SendMessage(s->edit, WM_SETFONT, wParam, lParam);
            SendMessage(s->list, WM_SETFONT, wParam, lParam);
            // Comes after both fonts are set, because the new height is measured from the list's
            // rows.
            Layout(window);
        }
        return 0;
    case WM_GETFONT: return s != nullptr ? SendMessage(s->edit, WM_GETFONT, 0, 0) : 0;
    case WM_SETFOCUS:
        if (s != nullptr && s->edit != 0) SetFocus(s->edit);
        return 0;
    case WM_ENABLE:
        if (s != nullptr && s->edit != 0) EnableWindow(s->edit, wParam);
        // PaintButton draws the arrow and the bar differently in a disabled box, so the button
        // must be painted again.
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        RECT r;
        GetClientRect(window, &r);
        auto x = static_cast<INT16>(LOWORD(static_cast<DWORD>(lParam)));
        // Only the button opens the list: in a box 120 wide with a 16 wide button, that is x from
        // 104 on.
        if (s == nullptr || x < r.right - ButtonWidth()) return 0;
        // The field must have the focus before the list drops, since the list's keys and the
        // closing on lost focus both go through FieldProc.
        if (GetFocus() != s->edit) SetFocus(s->edit);
        Toggle(window, true);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
        // Keys that reach the box itself are the field's.
        if (s != nullptr && s->edit != 0) return SendMessage(s->edit, message, wParam, lParam);
        break;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return PaintWhole(window, PaintButton);
    default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

ComboBoxState* FindComboBox(HWND window) { return ControlStateOf<ComboBoxState>(window); }

void ComboCloseUp(HWND combo) {
    ComboBoxState* s = FindComboBox(combo);
    if (s == nullptr || !s->dropped) return;
    // Cleared first, so a call that comes back here while the list is being hidden returns at once
    // and CBN_CLOSEUP is sent a single time.
    s->dropped = false;
    HWND list = s->list;
    if (ListBoxState* l = FindListBox(list)) l->tracking = false;
    if (GetCapture() == list) ReleaseCapture();
    ShowWindow(list, SW_HIDE);
    // Sent last, as the parent may destroy the box in answer; the state is not used after it.
    NotifyParent(combo, CBN_CLOSEUP);
}

void RegisterComboBoxClass(UserSystem& user) {
    // CS_DBLCLKS turns a quick second press into WM_LBUTTONDBLCLK, which ComboBoxProc treats like
    // the first, so it toggles the list again.
    RegisterControlClass(user, "COMBOBOX", ComboBoxProc, CS_DBLCLKS, IDC_ARROW());
}

}  // namespace glimra
