// Whether the user's activity may end the saver.
#pragma once

#include <win31.h>

// 1: the saver may end; 0: it must go on.
WORD VerifyPassword(HWND saverWindow);
