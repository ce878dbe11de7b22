// The non-client area of top-level windows: the frame, the caption with its title and
// system-menu box, and the system menu. DefWindowProc and the window manager call in here.
#pragma once

#include <optional>

#include "user/window.h"
#include "win31/user.h"

namespace glimra {

// Gives a new top-level window the frame its styles ask for (insets and state); windows
// without a caption, border or dialog frame, and child windows, keep none.
void AttachFrame(Window& window);

// The hit-test code of a screen point over a framed window; nothing for a frameless one.
std::optional<int> FrameHitTest(HWND window, POINT screen);

// Draws the frame and caption as the window's activation state says.
void PaintFrame(HWND window);

// WM_NCACTIVATE: the caption takes the active or inactive look.
void SetFrameActive(HWND window, bool active);

// Whether the system menu of `window` offers `command` enabled; a window without a system
// menu (or without that item) offers every command.
bool SystemCommandEnabled(HWND window, WPARAM command);

// Opens the system menu below the system-menu box and runs its loop until an item is chosen
// (the window then gets WM_SYSCOMMAND with it) or the menu is dismissed. From the keyboard
// the first item is lit.
void TrackSystemMenu(HWND window, bool fromKeyboard);

// SC_MOVE: moves the window with the pointer until the button comes up (a caption drag),
// or, from the keyboard, by the arrow keys until Return places it or Escape puts it back.
void TrackMove(HWND window, bool fromKeyboard);

}  // namespace glimra
