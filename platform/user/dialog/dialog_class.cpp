/*
 * Registers the window class whose windows run DefDlgProc, and finds the DialogState that
 * DefDlgProc attaches to such a window on WM_NCCREATE.
 */
#include "user/dialog/dialog_class.h"
#include "user/control_state.h"

#include "user/cursor.h"
#include "user/user_system.h"

namespace glimra {

void RegisterDialogClass(UserSystem& user) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefDlgProc;
    wc.cbWndExtra = DialogWindowExtra;
    wc.hCursor = Cursor::load(0, IDC_ARROW());
    wc.lpszClassName = DialogClassName;
    user.registerClass(&wc, true);
}

DialogState* FindDialogState(HWND dialog) { return ControlStateOf<DialogState>(dialog); }

}  // namespace glimra
