// The edit box's behaviour: typing and editing keys, selection by keyboard and mouse, the
// limit, the password mask, cut, copy and paste, the edit messages and the notifications
// to the parent.
#include "user/controls/edit.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "user/controls/button_shared.h"
#include "user/controls/edit_clipboard.h"
#include "user/controls/edit_state.h"
#include "user/controls/system_classes.h"
#include "user/window_text.h"
#include "user/window_tree.h"
#include "win31/kernel.h"

namespace glimra {

namespace controls {
namespace {

// EM_LIMITTEXT 0 asks for the most a box can hold.
constexpr std::size_t LargestLimit = 0xFFFF;

bool IsMultiLine(HWND edit) { return (StyleOf(edit) & ES_MULTILINE) != 0; }
bool IsReadOnly(HWND edit) { return (StyleOf(edit) & ES_READONLY) != 0; }

void Changed(HWND edit, EditState& state) {
    state.modified = true;
    ScrollToCaret(edit, state);
    NotifyParent(edit, EN_UPDATE);
    if (!IsWindow(edit)) return;
    Redraw(edit);
    NotifyParent(edit, EN_CHANGE);
}

void Select(HWND edit, EditState& state, std::size_t anchor, std::size_t caret) {
    state.anchor = std::min(anchor, state.text.size());
    state.caret = std::min(caret, state.text.size());
    ScrollToCaret(edit, state);
    Redraw(edit);
}

// Puts `insert` in place of the selection. What the user types must fit whole, in the
// limit and, without ES_AUTOHSCROLL, in the box's width; EM_REPLACESEL keeps what fits.
// Either way a refusal is told with EN_MAXTEXT.
void ReplaceSelection(HWND edit, EditState& state, WipedString insert, bool typed) {
    std::size_t start = state.selectionStart();
    std::size_t end = state.selectionEnd();
    std::size_t kept = state.text.size() - (end - start);
    std::size_t room = state.limit > kept ? state.limit - kept : 0;
    bool refused = false;
    if (insert.size() > room) {
        refused = true;
        if (typed) insert.clear();
        else insert.resize(room);
    }
    bool singleLine = !IsMultiLine(edit);
    if (singleLine && (StyleOf(edit) & ES_AUTOHSCROLL) == 0 && !insert.empty()) {
        auto fits = [&](std::size_t n) {
            WipedString candidate = state.text.substr(0, start);
            candidate += std::string_view(insert).substr(0, n);
            candidate += state.text.view().substr(end);
            return FitsWidth(edit, state, candidate);
        };
        if (!fits(insert.size())) {
            refused = true;
            if (typed) {
                insert.clear();
            } else {
                std::size_t n = insert.size();
                while (n > 0 && !fits(n)) --n;
                insert.resize(n);
            }
        }
    }
    if (refused) {
        NotifyParent(edit, EN_MAXTEXT);
        if (!IsWindow(edit)) return;
        if (insert.empty() && (typed || start == end)) return;
    }
    if (insert.empty() && start == end) return;
    state.text.replace(start, end - start, insert);
    state.anchor = state.caret = start + insert.size();
    Changed(edit, state);
}

void Erase(HWND edit, EditState& state, std::size_t from, std::size_t to) {
    if (to <= from) return;
    state.text.erase(from, to - from);
    state.anchor = state.caret = from;
    Changed(edit, state);
}

// A character in the letter case that ES_UPPERCASE or ES_LOWERCASE asks for.
char InBoxCase(DWORD style, unsigned char character) {
    char c = static_cast<char>(character);
    if ((style & ES_UPPERCASE) != 0) {
        char one[2] = {c, '\0'};
        AnsiUpper(one);
        c = one[0];
    } else if ((style & ES_LOWERCASE) != 0 &&
               ((character >= 'A' && character <= 'Z') ||
                (character >= 0xC0 && character <= 0xDE && character != 0xD7))) {
        c = static_cast<char>(character + 0x20);  // the inverse of AnsiUpper's mapping
    }
    return c;
}

void TypeCharacter(HWND edit, EditState& state, unsigned char character) {
    if (IsReadOnly(edit) || IsMultiLine(edit)) return;
    if (character == VK_BACK) {
        if (state.anchor != state.caret)
            Erase(edit, state, state.selectionStart(), state.selectionEnd());
        else if (state.caret > 0) Erase(edit, state, state.caret - 1, state.caret);
        return;
    }
    if (character < 0x20) return;  // Tab, Return, Escape and other controls are not text
    ReplaceSelection(edit, state, WipedString(1, InBoxCase(StyleOf(edit), character)), true);
}

std::string Selected(const EditState& state) {
    return std::string(state.text.view().substr(state.selectionStart(),
                                                state.selectionEnd() - state.selectionStart()));
}

// A box that masks its text keeps it off the clipboard.
void Copy(HWND edit, const EditState& state) {
    if (state.passwordChar != 0 || state.anchor == state.caret) return;
    PutOnClipboard(edit, Selected(state));
}

// The selection goes only once the clipboard has it.
void Cut(HWND edit, EditState& state) {
    if (state.passwordChar != 0 || IsReadOnly(edit) || state.anchor == state.caret) return;
    if (!PutOnClipboard(edit, Selected(state))) return;
    EditState* still = StateOf<EditState>(edit);  // the old owner was told; it may act
    if (still != nullptr) Erase(edit, *still, still->selectionStart(), still->selectionEnd());
}

// What a paste puts in. A single-line box takes the text up to its first line break; a
// multi-line box keeps the breaks and tabs. Other control characters, which typing does
// not put in either, are dropped, and letters take the box's case.
WipedString Pastable(HWND edit, const std::string& text) {
    DWORD style = StyleOf(edit);
    bool multiLine = (style & ES_MULTILINE) != 0;
    WipedString out;
    out.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        bool lineBreak = byte == '\r' || byte == '\n';
        if (lineBreak && !multiLine) break;
        if (byte < 0x20 && !(multiLine && (lineBreak || byte == '\t'))) continue;
        out += InBoxCase(style, byte);
    }
    return out;
}

// Kept to what fits the limit (and, without ES_AUTOHSCROLL, the width), as EM_REPLACESEL
// keeps it, with EN_MAXTEXT when something was left out. A clipboard with no text to give
// leaves the selection alone.
void Paste(HWND edit) {
    if (IsReadOnly(edit)) return;
    std::optional<std::string> text = TextFromClipboard(edit);
    EditState* state = StateOf<EditState>(edit);
    if (!text || state == nullptr) return;
    WipedString insert = Pastable(edit, *text);
    if (insert.empty()) return;
    ReplaceSelection(edit, *state, std::move(insert), false);
}

// The message that a clipboard key asks for: Ctrl+C and Ctrl+Insert copy, Ctrl+X and
// Shift+Delete cut, Ctrl+V and Shift+Insert paste. 0 for any other key.
UINT ClipboardCommand(WPARAM key) {
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    if (ctrl) {
        switch (key) {
        case 'C':
        case VK_INSERT: return WM_COPY;
        case 'X': return WM_CUT;
        case 'V': return WM_PASTE;
        default: return 0;
        }
    }
    if (shift && key == VK_DELETE) return WM_CUT;
    if (shift && key == VK_INSERT) return WM_PASTE;
    return 0;
}

// Answers whether the key was the box's own.
bool PressKey(HWND edit, EditState& state, WPARAM key) {
    if (IsMultiLine(edit)) return false;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    std::size_t length = state.text.size();
    std::size_t target = state.caret;
    switch (key) {
    case VK_LEFT:
        if (!shift && state.anchor != state.caret) target = state.selectionStart();
        else if (target > 0) --target;
        break;
    case VK_RIGHT:
        if (!shift && state.anchor != state.caret) target = state.selectionEnd();
        else if (target < length) ++target;
        break;
    case VK_HOME: target = 0; break;
    case VK_END: target = length; break;
    case VK_DELETE:
        if (IsReadOnly(edit)) return true;
        if (state.anchor != state.caret)
            Erase(edit, state, state.selectionStart(), state.selectionEnd());
        else if (state.caret < length) Erase(edit, state, state.caret, state.caret + 1);
        return true;
    default: return false;
    }
    Select(edit, state, shift ? state.anchor : target, target);
    return true;
}

LRESULT SetSelection(HWND edit, EditState& state, LPARAM lParam) {
    WORD start = LOWORD(static_cast<DWORD>(lParam));
    WORD end = HIWORD(static_cast<DWORD>(lParam));
    // A start of -1 takes the selection away and leaves the caret where it is.
    if (start == 0xFFFF) {
        Select(edit, state, state.caret, state.caret);
    } else {
        Select(edit, state, start, end);  // -1 and anything past the end mean the end
    }
    return TRUE;
}

void SetText(HWND edit, EditState& state, LPCSTR text) {
    state.text.assign(text == nullptr ? std::string_view() : std::string_view(text));
    state.anchor = state.caret = 0;
    state.firstShown = 0;
    state.modified = false;
    NotifyParent(edit, EN_UPDATE);
    if (!IsWindow(edit)) return;
    Redraw(edit);
    NotifyParent(edit, EN_CHANGE);
}

int XOf(LPARAM lParam) { return static_cast<INT16>(LOWORD(static_cast<DWORD>(lParam))); }

LRESULT EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto made = std::make_unique<EditState>();
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs != nullptr && cs->lpszName != nullptr) made->text.assign(cs->lpszName);
        if ((static_cast<DWORD>(cs == nullptr ? 0 : cs->style) & ES_PASSWORD) != 0)
            made->passwordChar = '*';
        User().tree().setControlState(edit, std::move(made));
        return TRUE;  // the text is the box's own, not the window's
    }
    EditState* state = StateOf<EditState>(edit);
    if (state == nullptr) return DefWindowProc(edit, message, wParam, lParam);

    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    case WM_ERASEBKGND: return 1;  // WM_PAINT draws it whole
    case WM_PAINT: PaintEdit(edit, *state); return 0;
    case WM_SIZE: ScrollToCaret(edit, *state); return 0;
    case WM_ENABLE: Redraw(edit); return 0;
    case WM_SETFONT:
        state->font = static_cast<HFONT>(wParam);
        ScrollToCaret(edit, *state);
        if (LOWORD(static_cast<DWORD>(lParam)) != 0) Redraw(edit);
        return 0;
    case WM_GETFONT: return state->font;

    case WM_SETTEXT: SetText(edit, *state, reinterpret_cast<LPCSTR>(lParam)); return TRUE;
    case WM_GETTEXT: return CopyTextOut({state->text.data(), state->text.size()}, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(state->text.size());

    case WM_SETFOCUS:
        state->focused = true;
        Redraw(edit);
        NotifyParent(edit, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        if (state->tracking && GetCapture() == edit) ReleaseCapture();
        state->tracking = false;
        Redraw(edit);
        NotifyParent(edit, EN_KILLFOCUS);
        return 0;

    case WM_CHAR: TypeCharacter(edit, *state, static_cast<unsigned char>(wParam & 0xFF)); return 0;
    case WM_KEYDOWN:
        // Sent, not done here, so that a subclass sees the command as it would from a menu.
        if (UINT command = ClipboardCommand(wParam); command != 0) {
            SendMessage(edit, command, 0, 0);
            return 0;
        }
        if (PressKey(edit, *state, wParam)) return 0;
        break;

    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != edit) SetFocus(edit);
        state = StateOf<EditState>(edit);
        if (state == nullptr) return 0;
        std::size_t at = PositionAt(edit, *state, XOf(lParam));
        bool extend = (wParam & MK_SHIFT) != 0;
        SetCapture(edit);
        state->tracking = true;
        Select(edit, *state, extend ? state->anchor : at, at);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (state->tracking)
            Select(edit, *state, state->anchor, PositionAt(edit, *state, XOf(lParam)));
        return 0;
    case WM_LBUTTONUP:
        if (state->tracking && GetCapture() == edit) ReleaseCapture();
        state->tracking = false;
        return 0;

    case EM_GETSEL:
        return MAKELONG(static_cast<WORD>(state->selectionStart()),
                        static_cast<WORD>(state->selectionEnd()));
    case EM_SETSEL: return SetSelection(edit, *state, lParam);
    case EM_REPLACESEL: {
        auto text = reinterpret_cast<LPCSTR>(lParam);
        ReplaceSelection(edit, *state, text == nullptr ? WipedString() : WipedString(text), false);
        return 0;
    }
    case EM_LIMITTEXT: state->limit = wParam == 0 ? LargestLimit : wParam; return 0;
    case EM_GETMODIFY: return state->modified ? TRUE : FALSE;
    case EM_SETMODIFY: state->modified = wParam != 0; return 0;
    case EM_SETPASSWORDCHAR:
        state->passwordChar = static_cast<char>(wParam & 0xFF);
        ScrollToCaret(edit, *state);
        Redraw(edit);
        return 0;
    case EM_SETREADONLY: {
        DWORD style = StyleOf(edit);
        style = wParam != 0 ? (style | ES_READONLY) : (style & ~ES_READONLY);
        SetWindowLong(edit, GWL_STYLE, static_cast<LONG>(style));
        Redraw(edit);
        return TRUE;
    }

    case WM_COPY: Copy(edit, *state); return 0;
    case WM_CUT: Cut(edit, *state); return 0;
    case WM_PASTE: Paste(edit); return 0;
    case WM_CLEAR:
        if (!IsReadOnly(edit)) Erase(edit, *state, state->selectionStart(), state->selectionEnd());
        return 0;
    default: break;
    }
    return DefWindowProc(edit, message, wParam, lParam);
}

}  // namespace
}  // namespace controls

void RegisterEditClass(UserSystem& user) {
    RegisterControlClass(user, "EDIT", controls::EditProc, CS_DBLCLKS | CS_GLOBALCLASS,
                         IDC_IBEAM());
}

}  // namespace glimra
