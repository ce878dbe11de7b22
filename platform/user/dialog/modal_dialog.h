// The one modal run behind DialogBox and MessageBox.
#pragma once

#include "win31/dialogs.h"
#include "win31/resources.h"

namespace glimra {

// Makes a dialog of `dialog` (WM_INITDIALOG gets `initParam`), shows it, disables its
// owner and runs the modal loop until EndDialog, a WM_QUIT or the dialog's destruction
// ends it; then the owner is enabled and active again. Answers the EndDialog result (0
// when the dialog went without one), or -1 when the dialog cannot be made.
int RunModalDialog(HINSTANCE instance, const DIALOGRESOURCE& dialog, HWND owner, DLGPROC proc,
                   LPARAM initParam);

}  // namespace glimra
