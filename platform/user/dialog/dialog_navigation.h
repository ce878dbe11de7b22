// Moving about a dialog's controls: the focus rules shared by the keyboard interface and
// the dialog's default processing.
#pragma once

#include <vector>

#include "win31/dialogs.h"

namespace glimra {

// The dialog's own child that holds `window` (a combo box for its edit box); 0 if none.
HWND DialogControlOf(HWND dialog, HWND window);
// The dialog's controls in template order.
std::vector<HWND> DialogControls(HWND dialog);
LRESULT DialogCode(HWND control, MSG* msg = nullptr);
bool IsPushButtonCode(LRESULT code);

// Focuses a control as the keyboard does: an edit box gets its text selected, and the
// default push button follows the focus.
void DialogSetFocus(HWND dialog, HWND control);
// The control to focus when the dialog gets the focus back: the one that had it, else
// the first tab stop.
HWND DialogFocusTarget(HWND dialog);
// A push button is the default while it has the focus; otherwise the dialog's default
// one is. With `force` the rule is applied even when the focus did not move.
void SyncDefaultButton(HWND dialog, bool force);
// The control is shown and enabled itself, whether or not its dialog is shown yet.
bool CanTakeFocus(HWND control);
// Presses a control as a click at its centre would.
void ClickControl(HWND control);

}  // namespace glimra
