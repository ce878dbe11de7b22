// The setup dialog's procedure: reads the settings when it opens, keeps its controls in
// range, and stores all eight settings on OK, none on Cancel.
#include "settings/setup_dialog.h"

#include "password/change_password.h"
#include "resources/dialog_setup.h"
#include "settings/selections.h"
#include "settings/settings.h"
#include "shell/shell_state.h"

// The numeric settings open the table, in the dialog's order.
static_assert(NumericSettingCount <= SettingCount);

// The order matters: LoadStrings fills the file, section and key names that ReadSettings passes
// on, and the controls are then set from the variables ReadSettings filled.
static void OpenSetup(HWND dialog) {
    LoadStrings();
    ReadSettings();
    FillSelections(GetDlgItem(dialog, IDC_SELECTIONS));
    ShowVideoModeNote(GetDlgItem(dialog, IDC_VIDEO_NOTE));

    for (int setting = 0; setting < NumericSettingCount; ++setting) {
        // The range comes before the position, because SetScrollPos clamps to the range in force.
        // FALSE leaves the redraw to ShowNumericSetting.
        SetScrollRange(GetDlgItem(dialog, NumericBarId(setting)), SB_CTL, 1,
                       NumericMaximum(setting), FALSE);
        ShowNumericSetting(dialog, setting, *SettingsTable[setting].Field);
    }
    ShowEffect(dialog, Effect);
    CheckDlgButton(dialog, IDC_SHIFTED, Shifted != 0 ? 1 : 0);
    CheckDlgButton(dialog, IDC_PASSWORD_PROTECTED, PWProtected != 0 ? 1 : 0);

    SetPasswordButton = GetDlgItem(dialog, IDC_SET_PASSWORD);
    EnableWindow(SetPasswordButton, PWProtected != 0);
    SetupOkButton = GetDlgItem(dialog, IDOK);
}

// Finds the setting by comparing the sender's handle with each numeric bar; a message from
// anything else changes nothing.
static void Scroll(HWND dialog, WPARAM request, LPARAM lParam) {
    HWND bar = HIWORD(static_cast<DWORD>(lParam));
    int setting = 0;
    // The count is tested first, so the row past the end of NumericControls is not read.
    while (setting < NumericSettingCount && GetDlgItem(dialog, NumericBarId(setting)) != bar)
        ++setting;
    if (bar == 0 || setting == NumericSettingCount) return;

    int position = GetScrollPos(bar, SB_CTL);
    int minimum = 0;
    int maximum = 0;
    GetScrollRange(bar, SB_CTL, &minimum, &maximum);
    switch (request) {
    case SB_LINELEFT:
    // A page step moves by one, just like an arrow.
    case SB_PAGELEFT: --position; break;
    case SB_LINERIGHT:
    case SB_PAGERIGHT: ++position; break;
    // lParam is packed the 16-bit way: thumb position in the low word, the bar's handle in the
    // high word.
    case SB_THUMBPOSITION: position = static_cast<INT16>(LOWORD(static_cast<DWORD>(lParam))); break;
    case SB_LEFT: position = minimum; break;
    case SB_RIGHT: position = maximum; break;
    default: break;  // a dragged thumb shows its number only once it is released
    }
    // With Speed at 100, a step right gives 101 and is brought back to 100 here.
    if (position < minimum) position = minimum;
    if (position > maximum) position = maximum;
    SetScrollPos(bar, SB_CTL, position, TRUE);
    RewriteNumberBoxes(dialog);
}

// The bars, not the number boxes, supply the values. The variables must be set before
// WriteSettings, which reads them through SettingsTable.
static void StoreSettings(HWND dialog) {
    for (int setting = 0; setting < NumericSettingCount; ++setting)
        *SettingsTable[setting].Field = NumericPosition(dialog, setting);
    PWProtected = IsDlgButtonChecked(dialog, IDC_PASSWORD_PROTECTED) != 0 ? 1 : 0;
    Shifted = IsDlgButtonChecked(dialog, IDC_SHIFTED) != 0 ? 1 : 0;
    Effect = EffectFromRadios(dialog);

    WriteSettings();
}

// The variable changes at once, but the file receives it when OK runs StoreSettings. Any non-zero
// value turns to 0, and 0 turns to 1.
static void ToggleProtection(HWND dialog) {
    PWProtected = PWProtected != 0 ? 0 : 1;
    CheckDlgButton(dialog, IDC_PASSWORD_PROTECTED, PWProtected);
    EnableWindow(SetPasswordButton, PWProtected == 1);
}

// The procedure instance must outlive the modal dialog, so it is freed after DialogBox returns.
static void SetPassword(HWND dialog) {
    FARPROC dialogProc = MakeProcInstance(AsFarProc(DLGCHANGEPASSWORD), ModuleInstance);
    if (dialogProc == nullptr) return;
    int result = DialogBox(ModuleInstance, MAKEINTRESOURCE(IDD_CHANGE_PASSWORD), dialog,
                           FromFarProc<DLGPROC>(dialogProc));
    FreeProcInstance(dialogProc);
    // Its answer does not matter; only a dialog that never opened leaves the focus alone.
    if (result != -1) SetFocus(SetupOkButton);
}

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: OpenSetup(dialog); return TRUE;
    case WM_HSCROLL: Scroll(dialog, wParam, lParam); return FALSE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            StoreSettings(dialog);
            EndDialog(dialog, 1);
            return TRUE;
        // Cancel writes nothing to the file, but a toggled PWProtected keeps its new value in
        // memory.
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case IDC_PASSWORD_PROTECTED: ToggleProtection(dialog); break;
        case IDC_SET_PASSWORD: SetPassword(dialog); break;
        case IDC_SELECTIONS:
            // The notification code is in the high word of lParam; the combo box's other
            // notifications are ignored.
            if (HIWORD(static_cast<DWORD>(lParam)) == CBN_SELCHANGE) ApplySelection(dialog);
            break;
        case IDC_SAVE_SELECTION:
            SaveSelection(dialog);
            RewriteSelections(dialog);
            break;
        case IDC_DELETE_SELECTION:
            DeleteSelection(dialog);
            RewriteSelections(dialog);
            break;
        default: break;
        }
        return FALSE;
    default: return FALSE;
    }
}
