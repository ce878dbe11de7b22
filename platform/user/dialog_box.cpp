// DialogBox and EndDialog. Dialogs are made from the module's templates by the dialog
// manager; until it is there, no template can be made into a dialog.
#include "platform.h"
#include "win31/user.h"

int DialogBox(HINSTANCE, LPCSTR, HWND, DLGPROC) {
    glimra::Platform& platform = glimra::Platform::current();
    if (platform.failures().shouldFail(glimra::Service::DialogBox)) return -1;
    // No template of any id can be found without the dialog manager's template reader.
    return -1;
}

void EndDialog(HWND, int) {}
