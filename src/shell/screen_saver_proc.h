// The saver window's procedure, named in its window class.
#pragma once

#include <win31.h>

#include "shell/shell_state.h"

LRESULT SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Non-zero when the cursor rests in the hot corner that keeps the saver from starting.
WORD CursorInHotCorner();
