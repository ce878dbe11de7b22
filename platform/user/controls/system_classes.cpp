/*
 * Registers the window classes the platform provides. The scroll bar's and static's registration
 * functions come back to RegisterControlClass, which fills in a class and hands it to the
 * UserSystem.
 */
#include "user/controls/system_classes.h"

#include "user/controls/button.h"
#include "user/controls/combobox.h"
#include "user/controls/edit.h"
#include "user/controls/listbox.h"
#include "user/controls/scrollbar.h"
#include "user/controls/static.h"
#include "user/cursor.h"
#include "user/dialog/dialog_class.h"
#include "user/user_system.h"

namespace glimra {

void RegisterControlClass(UserSystem& user, LPCSTR name, WNDPROC proc, UINT style, LPCSTR cursor) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    // Instance 0 stands for the system's cursors; with another, load answers 0.
    wc.hCursor = Cursor::load(0, cursor);
    wc.lpszClassName = name;
    user.registerClass(&wc, true);
}

void RegisterSystemClasses(UserSystem& user) {
    RegisterDialogClass(user);
    RegisterButtonClass(user);
    RegisterStaticClass(user);
    RegisterEditClass(user);
    RegisterScrollBarClass(user);
    RegisterListBoxClass(user);
    RegisterComboBoxClass(user);
}

}  // namespace glimra
