// WinHelp: the help window, as a separate help program would show it. It does not block:
// the caller's loop (a dialog's, the program's) drives it like any other window.
#include <string>

#include "platform.h"
#include "user/help/help_window.h"
#include "win31/dialogs.h"
#include "win31/user.h"

BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD data) {
    using namespace glimra;
    Platform& platform = Platform::current();
    if (platform.failures().shouldFail(Service::WinHelp)) return FALSE;
    HWND window = FindHelpWindow();
    switch (command) {
    case HELP_QUIT:
        if (window != 0) DestroyWindow(window);
        return TRUE;
    case HELP_CONTEXT: {
        if (window == 0) window = MakeHelpWindow();
        if (window == 0) return FALSE;
        ShowTopic(window, platform.config().configDir,
                  helpFile == nullptr ? std::string() : std::string(helpFile), data);
        return TRUE;
    }
    default: return FALSE;  // only contexts are asked for
    }
}
