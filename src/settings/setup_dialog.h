// The setup dialog's procedure, template 2003.
#pragma once

#include <win31.h>

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
