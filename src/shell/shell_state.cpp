// The shell's module-level state.
//
// The instance, the help message, the hook and the random seed live for the whole run.
// FrameTimer and SetUpDone are reset when the saver window is destroyed. SaverWindow,
// HaveStartCursor, StartCursor and EndPending are never reset: a run has one saver window.
#include "shell/shell_state.h"

HINSTANCE ModuleInstance;
UINT HelpMessage;
FARPROC HelpHook;
HOOKPROC PreviousHook;
DWORD RandomSeed = 1;

HWND SaverWindow;
WORD FrameTimer;
BOOL SetUpDone;
BOOL HaveStartCursor;
POINT StartCursor;
BOOL EndPending;
