// Module-level handles shared by the shell, the settings and the password code.
#include "shell/shell.h"

HINSTANCE ModuleInstance;
HWND SaverWindow;
