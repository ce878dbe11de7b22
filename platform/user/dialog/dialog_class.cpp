#include "user/dialog/dialog_class.h"

#include "platform.h"
#include "user/window_manager.h"

namespace glimra {

void RegisterDialogClass(WindowManager& user) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefDlgProc;
    wc.cbWndExtra = DialogWindowExtra;
    wc.hCursor = user.loadCursor(0, IDC_ARROW());
    wc.lpszClassName = DialogClassName;
    user.registerClass(&wc, true);
}

DialogState* FindDialogState(HWND dialog) {
    if (!Platform::exists()) return nullptr;
    return dynamic_cast<DialogState*>(Platform::current().user().controlState(dialog));
}

}  // namespace glimra
