// The "BUTTON" class: push buttons, check boxes, radio buttons and group boxes.
#pragma once

#include "win31/types.h"

namespace glimra {

class UserSystem;

void RegisterButtonClass(UserSystem& user);

// What a button of this style answers WM_GETDLGCODE: the kind of button the dialog
// manager sees in it.
LRESULT ButtonDialogCode(DWORD style);

}  // namespace glimra
