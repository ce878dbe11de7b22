// What every saver window does with the messages its own procedure leaves alone:
// end the saver on the user's activity, and keep the saver in front while it runs.
#pragma once

#include <win31.h>

LRESULT DefaultSaverBehaviour(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
