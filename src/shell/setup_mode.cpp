// Setup mode: the setup dialog, run modally.
#include "resources/dialog_setup.h"
#include "settings/setup_dialog.h"
#include "shell/shell.h"

WORD RegisterSetupClasses(HINSTANCE instance) {
    (void)instance;
    return 1;
}

WORD RunSetupDialog(HINSTANCE instance, BOOL ownedByActiveWindow) {
    FARPROC dialogProc = MakeProcInstance(AsFarProc(SCREENSAVERCONFIGUREDIALOG), instance);
    if (dialogProc == nullptr) return 0;

    HWND owner = ownedByActiveWindow ? GetActiveWindow() : 0;
    if (RegisterSetupClasses(instance) != 0) {
        // Whatever the dialog answers, the setup ran.
        DialogBox(instance, MAKEINTRESOURCE(IDD_SETUP), owner, FromFarProc<DLGPROC>(dialogProc));
    }
    FreeProcInstance(dialogProc);
    return 1;
}
