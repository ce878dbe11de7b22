// Making a dialog window and its controls from a template.
#pragma once

#include "win31/dialogs.h"
#include "win31/resources.h"

namespace glimra {

// The template of `module` named by `name` (an id, or "#id"); null when it has none.
const DIALOGRESOURCE* FindDialogTemplate(const MODULERESOURCES* module, LPCSTR name);

// Creates the dialog hidden, with its controls in template order, and sends it
// WM_INITDIALOG with `initParam`; 0 when a window of it cannot be made.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DIALOGRESOURCE& dialog, HWND owner,
                              DLGPROC proc, LPARAM initParam = 0);

}  // namespace glimra
