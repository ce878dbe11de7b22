// F1 in a dialog box becomes the help message, posted to the dialog itself.
#include "shell/shell.h"

// A control of a dialog is a child window; the dialog is the first window up the parent
// chain that is not one.
static HWND DialogOf(HWND window) {
    while (static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & WS_CHILD) {
        HWND parent = GetWindowWord(window, GWW_HWNDPARENT);
        if (parent == 0) break;
        window = parent;
    }
    return window;
}

LRESULT HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam) {
    if (code > 0) return 0;  // menus, scroll bars, moving and sizing keep F1 to themselves
    if (code == MSGF_DIALOGBOX) {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        // A key message that names no window has no dialog to ask for help: it goes on
        // down the chain like any other message.
        if (msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_F1 &&
            msg->hwnd != 0) {
            PostMessage(DialogOf(msg->hwnd), HelpMessage, 0, 0);
            return 1;
        }
    }
    return DefHookProc(code, wParam, lParam, &PreviousHook);
}
