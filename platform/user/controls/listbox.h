// The "LISTBOX" control class, on its own in a dialog and as the list a combo box drops.
#pragma once

#include "user/controls/listbox_items.h"
#include "user/window.h"
#include "win31/types.h"

namespace glimra {

class UserSystem;

struct ListBoxState final : ControlState {
    ListItems items;
    int selection = -1;
    int top = 0;
    int itemHeight = 13;
    HFONT font = 0;
    bool sorted = false;
    bool notify = false;
    bool bordered = false;
    HWND bar = 0;           // the vertical scroll bar child, when the style asks for one
    HWND combo = 0;         // the combo box this list is the dropped list of
    bool tracking = false;  // the left button went down in the list and is held
    bool focused = false;
};

void RegisterListBoxClass(UserSystem& user);
ListBoxState* FindListBox(HWND window);
// The list's row height for its font, as the combo box sizes its field by it.
int ListItemHeight(HWND list);
// Makes `list` the dropped list of `combo`: its selection changes go to the combo, a
// click outside it or a release on an entry ends the drop.
void AttachListToCombo(HWND list, HWND combo);
// The rows the list shows whole.
int ListVisibleRows(HWND list);
// Brings the selection into view.
void ListShowSelection(HWND list);

}  // namespace glimra
