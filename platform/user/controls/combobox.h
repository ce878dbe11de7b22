// The "COMBOBOX" control class: an edit field over a list that drops down below it.
// The field is an EDIT child, the list a LISTBOX popup owned by the dialog, so that it
// lies above everything in the dialog.
#pragma once

#include "user/window.h"
#include "win31/types.h"

namespace glimra {

class UserSystem;

struct ComboBoxState final : ControlState {
    HWND edit = 0;
    HWND list = 0;
    LONG editProc = 0;      // the field's own procedure, which the combo box wraps
    int droppedHeight = 0;  // the whole height the template asked for, list included
    int fieldHeight = 0;
    bool dropped = false;
    bool settingField = false;  // the field changes by the combo box, not by the user
};

void RegisterComboBoxClass(UserSystem& user);
ComboBoxState* FindComboBox(HWND window);
// Closes the dropped list, as a click outside it or a choice in it does.
void ComboCloseUp(HWND combo);

}  // namespace glimra
