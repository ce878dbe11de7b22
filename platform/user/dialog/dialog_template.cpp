#include "user/dialog/dialog_template.h"

#include <cstdlib>
#include <string>

#include "user/dialog/dialog_class.h"
#include "user/dialog/dialog_navigation.h"
#include "user/dialog/dialog_units.h"
#include "user/look/look.h"
#include "user/user_system.h"
#include "win31/gdi.h"

namespace glimra {

const DIALOGRESOURCE* FindDialogTemplate(const MODULERESOURCES* module, LPCSTR name) {
    if (name == nullptr) return nullptr;
    if (module == nullptr || module->dialogs == nullptr) return nullptr;
    long id = -1;
    if (IS_INTRESOURCE(name)) {
        id = RESOURCE_NUMBER(name);
    } else if (name[0] == '#') {
        char* end = nullptr;
        id = std::strtol(name + 1, &end, 10);
        if (end == name + 1 || *end != '\0') return nullptr;
    } else {
        return nullptr;  // templates are known by number only
    }
    for (int i = 0; i < module->dialogCount; ++i) {
        const DIALOGRESOURCE* d = module->dialogs[i];
        if (d != nullptr && static_cast<long>(d->id) == id) return d;
    }
    return nullptr;
}

namespace {

bool CreateControls(HWND dialog, HINSTANCE instance, const DIALOGRESOURCE& d, HFONT font) {
    for (int i = 0; i < d.itemCount; ++i) {
        const DIALOGITEM& item = d.items[i];
        Rect box = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
        HWND control = CreateWindowEx(0, item.className, item.text, item.style | WS_CHILD, box.left,
                                      box.top, box.width(), box.height(), dialog,
                                      static_cast<HMENU>(item.id), instance, nullptr);
        // Controls made so far stay behind; the caller destroys the dialog and they go with it.
        if (control == 0) return false;
        if (font != 0) SendMessage(control, WM_SETFONT, font, FALSE);
    }
    return true;
}

// The first control that says it is a default push button is the dialog's default.
WORD FirstDefaultId(HWND dialog) {
    for (HWND c : DialogControls(dialog))
        if ((DialogCode(c) & DLGC_DEFPUSHBUTTON) != 0) return static_cast<WORD>(GetDlgCtrlID(c));
    return 0;
}

// The template places and sizes the client area; the frame its style draws goes around.
void PlaceDialog(HWND dialog, const DIALOGRESOURCE& d, HWND owner) {
    Rect client = DialogUnitsToPixels(d.x, d.y, d.cx, d.cy);
    POINT origin{0, 0};
    if (owner != 0) ClientToScreen(owner, &origin);
    RECT outer{};
    RECT inner{};
    GetWindowRect(dialog, &outer);
    GetClientRect(dialog, &inner);
    POINT clientAt{0, 0};
    ClientToScreen(dialog, &clientAt);
    int left = clientAt.x - outer.left;
    int top = clientAt.y - outer.top;
    int right = (outer.right - outer.left) - left - inner.right;
    int bottom = (outer.bottom - outer.top) - top - inner.bottom;
    const int width = client.width() + left + right;
    const int height = client.height() + top + bottom;
    int x = origin.x + client.left - left;
    int y = origin.y + client.top - top;
    // Windows of the user's desktop: the screen is a whole monitor, and a template's place
    // was chosen for a screen of 640 x 480. A dialog of its own opens in the middle of
    // it, as a program's first window does on a desktop of today; an owned one keeps its
    // place over its owner.
    if (owner == 0 && User().desktopWindows()) {
        x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    }
    MoveWindow(dialog, x, y, width, height, FALSE);
}

}  // namespace

HWND CreateDialogFromTemplate(HINSTANCE instance, const DIALOGRESOURCE& d, HWND owner, DLGPROC proc,
                              LPARAM initParam) {
    DWORD exStyle = (d.style & DS_MODALFRAME) != 0 ? WS_EX_DLGMODALFRAME : 0;
    // Kept hidden so that WM_INITDIALOG can change the dialog before it is seen; showing it is
    // left to the caller.
    DWORD style = d.style & ~WS_VISIBLE;
    Rect client = DialogUnitsToPixels(d.x, d.y, d.cx, d.cy);
    HWND dialog =
        CreateWindowEx(exStyle, DialogClassName, d.caption, style, client.left, client.top,
                       client.width(), client.height(), owner, 0, instance, nullptr);
    if (dialog == 0) return 0;
    DialogState* state = FindDialogState(dialog);
    if (state == nullptr) {
        DestroyWindow(dialog);
        return 0;
    }
    PlaceDialog(dialog, d, owner);

    // Whatever face the template names, the dialog face draws it, at the template's size.
    HFONT font = (d.style & DS_SETFONT) != 0 ? look::TemplateFont(d.pointSize) : 0;
    state->proc = proc;
    if (font != 0) SendMessage(dialog, WM_SETFONT, font, FALSE);
    if (!CreateControls(dialog, instance, d, font)) {
        DestroyWindow(dialog);
        return 0;
    }
    // Looked up afresh, because making the controls ran window procedures and `state` may be
    // stale.
    if (DialogState* s = FindDialogState(dialog)) s->defaultId = FirstDefaultId(dialog);

    HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
    if (SendMessage(dialog, WM_INITDIALOG, first, initParam) != FALSE && IsWindow(dialog)) {
        // Searched again, since WM_INITDIALOG may have hidden or disabled the first tab stop. A
        // FALSE answer means that the procedure has set the focus itself, so it is left alone.
        HWND target = GetNextDlgTabItem(dialog, 0, FALSE);
        if (target != 0) DialogSetFocus(dialog, target);
    }
    return IsWindow(dialog) ? dialog : 0;
}

}  // namespace glimra
