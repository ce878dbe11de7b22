// The shell's module-level state.
#pragma once

#include <win31.h>

// For the whole run.
// The instance ModuleMain was started with; every resource load of the module names it.
extern HINSTANCE ModuleInstance;
// Registered under the settings section name; 0 when registration failed.
extern UINT HelpMessage;
// The procedure instance installed as message-filter hook, and what the installation
// returned, which the hook hands to DefHookProc when it passes a message on.
extern FARPROC HelpHook;
extern HOOKPROC PreviousHook;
// The random generator's seed; SetUpCanvas seeds it.
extern DWORD RandomSeed;

// The saver window and what its procedures keep.
// The window CreateSaverWindow made; the owner of the password prompt.
extern HWND SaverWindow;
// The frame timer; 0 while there is none.
extern WORD FrameTimer;
// The one-time set-up ran. Kept apart from FrameTimer so that a timer that could not be
// had is asked for again at the next erase without running the set-up a second time, and
// so that the teardown still gives back what the set-up took.
extern BOOL SetUpDone;
// StartCursor holds the position the first movement test captured.
extern BOOL HaveStartCursor;
extern POINT StartCursor;
// Set while an end request is being decided (the password prompt may be open) and from the
// moment the saver may end until its window is gone.
extern BOOL EndPending;
