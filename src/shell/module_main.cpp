// The module's main routine: shared set-up, the choice of mode, and the clean-up.
#include "module.h"
#include "resources/string_table.h"
#include "settings/settings.h"
#include "shell/shell.h"

using REGISTERPENAPPPROC = void (*)(WORD flags, BOOL registration);

static const WORD RPA_DEFAULT = 1;

// The two setup modes differ in one thing: with an owner, RunSetupDialog makes the active window
// the dialog's owner.
enum RunMode { SaverMode, SetupWithOwner, SetupWithoutOwner };

struct COMMANDFORM {
    LPCSTR text;
    RunMode mode;
};

// Compared in this order; the first match decides.
static const COMMANDFORM CommandForms[] = {
    {"/s", SaverMode},      {"-s", SaverMode},      {"s", SaverMode},
    {"/c", SetupWithOwner}, {"-c", SetupWithOwner}, {"c", SetupWithOwner},
};

// Compares the whole line without regard to case, so "/S" runs the saver, while "/s " with a
// trailing blank, an empty line or null all lead to setup without an owner.
static RunMode ModeOf(LPCSTR commandLine) {
    if (commandLine == nullptr) return SetupWithoutOwner;
    for (const COMMANDFORM& form : CommandForms) {
        if (lstrcmpi(commandLine, form.text) == 0) return form.mode;
    }
    return SetupWithoutOwner;
}

// The metric is itself the pen library's module handle. The result is also null when the library
// lacks the function, so the caller tests it.
static REGISTERPENAPPPROC FindRegisterPenApp() {
    HMODULE penWindows = static_cast<HMODULE>(GetSystemMetrics(SM_PENWINDOWS));
    if (penWindows == 0) return nullptr;  // no pen extension: no pen calls at all
    return FromFarProc<REGISTERPENAPPPROC>(GetProcAddress(penWindows, "RegisterPenApp"));
}

// Loads the section name ahead of LoadStrings, because the message is registered under it before
// either mode starts.
static void InstallHelpHook(HINSTANCE instance) {
    LoadString(instance, IDS_SETTINGS_SECTION, SettingsSection, sizeof(SettingsSection));
    HelpMessage = RegisterWindowMessage(SettingsSection);
    if (HelpMessage == 0) return;  // F1 then does nothing special
    HelpHook = MakeProcInstance(AsFarProc(HELPMESSAGEFILTERHOOKFUNCTION), instance);
    if (HelpHook != nullptr) {
        PreviousHook = SetWindowsHook(WH_MSGFILTER, FromFarProc<HOOKPROC>(HelpHook));
    }
}

// Unhooks first: freeing the instance while the hook still points at it would leave Windows
// calling freed memory.
static void RemoveHelpHook() {
    if (HelpMessage == 0 || HelpHook == nullptr) return;
    UnhookWindowsHook(WH_MSGFILTER, FromFarProc<HOOKPROC>(HelpHook));
    FreeProcInstance(HelpHook);
    HelpHook = nullptr;
}

// Yields 0 when no window was made, as when WM_CREATE refuses because the cursor is in the hot
// corner. Otherwise the loop ends at the WM_QUIT posted on WM_DESTROY.
static int RunSaver(HINSTANCE instance, HINSTANCE previousInstance) {
    if (CreateSaverWindow(instance, previousInstance) == 0) return 0;
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}

int ModuleMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand) {
    (void)showCommand;
    // Set before anything else, since LoadStrings and the change-password dialog load through it.
    ModuleInstance = instance;

    REGISTERPENAPPPROC registerPenApp = FindRegisterPenApp();
    if (registerPenApp != nullptr) registerPenApp(RPA_DEFAULT, TRUE);

    InstallHelpHook(instance);

    RunMode mode = ModeOf(commandLine);
    int exitCode = mode == SaverMode ? RunSaver(instance, previousInstance)
                                     : RunSetupDialog(instance, mode == SetupWithOwner);

    if (registerPenApp != nullptr) registerPenApp(RPA_DEFAULT, FALSE);
    RemoveHelpHook();
    return exitCode;
}
