// The dialog class and what a dialog keeps for its window.
#pragma once

#include "user/window.h"
#include "win31/dialogs.h"

namespace glimra {

class UserSystem;

inline constexpr const char* DialogClassName = "#32770";
// DWL_MSGRESULT and the rest of the bytes a dialog window carries, as on Windows.
inline constexpr int DialogWindowExtra = 30;

struct DialogState final : ControlState {
    DLGPROC proc = nullptr;  // set once the window exists: it never sees WM_CREATE
    HFONT font = 0;
    WORD defaultId = 0;   // 0: no default push button
    HWND savedFocus = 0;  // the control that had the focus when the dialog lost it
    HWND knownFocus = 0;  // the focus the default-button rule last acted on
    bool ended = false;
    int result = 0;
    HWND disabledOwner = 0;  // the owner this dialog disabled, to enable again
};

void RegisterDialogClass(UserSystem& user);
// Null for a window that is not a dialog.
DialogState* FindDialogState(HWND dialog);

}  // namespace glimra
