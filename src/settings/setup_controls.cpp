// The setup dialog's controls as the settings see them: the numeric scroll bars with their
// number boxes, and the effect radio buttons.
#include "resources/dialog_setup.h"
#include "settings/setup_dialog.h"

// One row for each numeric setting. The low end of the range is not kept here: OpenSetup gives
// each bar a minimum of 1.
struct NUMERICCONTROL {
    int Bar;
    int Box;
    int Maximum;
};

// The rows must stay in the order of the first five entries of SettingsTable, because one setting
// number indexes both: 2 is Gradient here and in SettingsTable[2]. The accessors below do not
// check the number.
static const NUMERICCONTROL NumericControls[NumericSettingCount] = {
    {IDC_ROUGHNESS_BAR, IDC_ROUGHNESS_BOX, 100},
    {IDC_SPEED_BAR, IDC_SPEED_BOX, 100},
    {IDC_GRADIENT_BAR, IDC_GRADIENT_BOX, 30},
    {IDC_IMAGE_DURATION_BAR, IDC_IMAGE_DURATION_BOX, 600},
    {IDC_PALETTE_DURATION_BAR, IDC_PALETTE_DURATION_BOX, 600},
};

// The effect radio buttons, by effect number.
static const int EffectRadios[] = {IDC_RAMP, IDC_FADE, IDC_SMOOTH, IDC_COARSE, IDC_RANDOM};
static const int EffectCount = sizeof(EffectRadios) / sizeof(EffectRadios[0]);

int NumericBarId(int setting) { return NumericControls[setting].Bar; }
int NumericBoxId(int setting) { return NumericControls[setting].Box; }
int NumericMaximum(int setting) { return NumericControls[setting].Maximum; }

static void SetNumberBox(HWND dialog, int setting, INT16 value) {
    char text[16];
    // The cast through WORD stops sign extension, so -1 shows as 65535, the same text
    // WriteSettingInt stores.
    wsprintf(text, "%u", static_cast<unsigned>(static_cast<WORD>(value)));
    SetDlgItemText(dialog, NumericControls[setting].Box, text);
}

void ShowNumericSetting(HWND dialog, int setting, INT16 value) {
    // A stored Roughness of 150 leaves the bar at its maximum of 100 while the box says 150; the
    // next RewriteNumberBoxes brings the box back to 100.
    SetScrollPos(GetDlgItem(dialog, NumericControls[setting].Bar), SB_CTL, value, TRUE);
    SetNumberBox(dialog, setting, value);
}

INT16 NumericPosition(HWND dialog, int setting) {
    HWND bar = GetDlgItem(dialog, NumericControls[setting].Bar);
    return static_cast<INT16>(GetScrollPos(bar, SB_CTL));
}

void RewriteNumberBoxes(HWND dialog) {
    for (int setting = 0; setting < NumericSettingCount; ++setting)
        SetNumberBox(dialog, setting, NumericPosition(dialog, setting));
}

void ShowEffect(HWND dialog, INT16 effect) {
    for (int number = 0; number < EffectCount; ++number)
        CheckDlgButton(dialog, EffectRadios[number], effect == number ? 1 : 0);
}

INT16 EffectFromRadios(HWND dialog) {
    // The same 4 that SettingsTable gives Effect when its key is missing.
    INT16 effect = 4;
    for (int number = 0; number < EffectCount; ++number) {
        if (IsDlgButtonChecked(dialog, EffectRadios[number]) != 0)
            effect = static_cast<INT16>(number);
    }
    return effect;
}
