// DialogBox and EndDialog: a template of the module run modally, and the mark that ends it.
#include "platform.h"
#include "user/dialog/dialog_class.h"
#include "user/dialog/dialog_template.h"
#include "user/dialog/modal_dialog.h"

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    using namespace glimra;
    Platform& platform = Platform::current();
    if (platform.failures().shouldFail(Service::DialogBox)) return -1;
    // Looked up in the platform's module; `instance` is just handed on to the run.
    const DIALOGRESOURCE* resource = FindDialogTemplate(platform.module(), templateName);
    if (resource == nullptr) return -1;
    if (owner != 0 && !IsWindow(owner)) return -1;
    return RunModalDialog(instance, *resource, owner, proc, 0);
}

void EndDialog(HWND dialog, int result) {
    using namespace glimra;
    DialogState* state = FindDialogState(dialog);
    if (state == nullptr) return;
    // Nothing is destroyed here: RunModalLoop sees the mark before it takes its next message, and
    // RunModalDialog then reads `result` and destroys the window.
    state->ended = true;
    state->result = result;
    HWND disabled = state->disabledOwner;
    // Cleared before the owner is enabled, so that RunModalDialog finds 0 and does not enable it a
    // second time.
    state->disabledOwner = 0;
    if (disabled != 0 && IsWindow(disabled)) EnableWindow(disabled, TRUE);
}
