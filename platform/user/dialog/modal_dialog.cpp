#include "user/dialog/modal_dialog.h"

#include "user/dialog/dialog_class.h"
#include "user/dialog/dialog_template.h"
#include "user/message_queue.h"
#include "user/user_system.h"

namespace glimra {
namespace {

// Runs until the dialog ends. Every window's messages are handled here, timers
// included; the message-filter hook sees each one before the loop acts on it.
void RunModalLoop(HWND dialog) {
    UserSystem& user = User();
    HWND owner = GetWindow(dialog, GW_OWNER);
    bool idleSent = false;
    for (;;) {
        DialogState* state = FindDialogState(dialog);
        if (state == nullptr || state->ended) return;
        MSG msg{};
        if (!user.peekMessage(&msg, MessageFilter{}, PM_REMOVE)) {
            // The owner hears once per lull that the dialog waits, as on Windows.
            if (!idleSent && owner != 0 &&
                (static_cast<DWORD>(GetWindowLong(dialog, GWL_STYLE)) & DS_NOIDLEMSG) == 0) {
                idleSent = true;
                SendMessage(owner, WM_ENTERIDLE, static_cast<WPARAM>(MSGF_DIALOGBOX), dialog);
                continue;
            }
            user.idleWait(MessageFilter{});
            idleSent = false;
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The quit belongs to the program's own loop: it ends the dialog and goes on.
            state->ended = true;
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (CallMsgFilter(&msg, MSGF_DIALOGBOX) != FALSE) continue;
        if (IsDialogMessage(dialog, &msg) != FALSE) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

}  // namespace

int RunModalDialog(HINSTANCE instance, const DIALOGRESOURCE& resource, HWND owner, DLGPROC proc,
                   LPARAM initParam) {
    HWND dialog = CreateDialogFromTemplate(instance, resource, owner, proc, initParam);
    if (dialog == 0) return -1;
    DialogState* state = FindDialogState(dialog);
    HWND top = GetWindow(dialog, GW_OWNER);
    bool ownerDisabled = false;
    if (top != 0 && IsWindowEnabled(top) && !state->ended) {
        ownerDisabled = true;
        state->disabledOwner = top;
        EnableWindow(top, FALSE);
    }
    // EndDialog inside WM_INITDIALOG: the dialog is never seen.
    if (!state->ended) ShowWindow(dialog, SW_SHOW);
    RunModalLoop(dialog);

    state = FindDialogState(dialog);
    int result = state == nullptr ? 0 : state->result;
    // Unless EndDialog gave the owner back already (a dialog destroyed by other means
    // never called it).
    bool stillDisabled = state != nullptr ? state->disabledOwner != 0 : ownerDisabled;
    if (state != nullptr) state->disabledOwner = 0;
    if (stillDisabled && IsWindow(top)) EnableWindow(top, TRUE);
    if (state != nullptr) {
        // Hidden once the owner is enabled again, so that the activation goes back to it.
        ShowWindow(dialog, SW_HIDE);
        DestroyWindow(dialog);
    }
    if (top != 0 && IsWindow(top) && IsWindowVisible(top) && IsWindowEnabled(top))
        SetActiveWindow(top);
    return result;
}

}  // namespace glimra
