// The setup dialog: reads the settings when it opens and stores all eight on OK.
// Its controls (scroll bars, effects, presets, password options) come with its template;
// until they do, OK stores the settings as they were read.
#include "settings/setup_dialog.h"

#include "settings/settings.h"

static void StoreSettings()
{
    WriteSettingInt(IniFileName, SettingsSection, "Roughness", ImageParams.Roughness);
    WriteSettingInt(IniFileName, SettingsSection, "Speed", ImageParams.Speed);
    WriteSettingInt(IniFileName, SettingsSection, "Gradient", ImageParams.Gradient);
    WriteSettingInt(IniFileName, SettingsSection, "ImageDuration", ImageParams.ImageDuration);
    WriteSettingInt(IniFileName, SettingsSection, "PaletteDuration", PaletteDuration);
    WriteSettingInt(IniFileName, SettingsSection, "Effect", Effect);
    WriteSettingInt(IniFileName, SettingsSection, PWProtectedKey, PWProtected);
    WriteSettingInt(IniFileName, SettingsSection, "Shifted", Shifted);
}

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        LoadStrings();
        ReadSettings();
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            StoreSettings();
            EndDialog(dialog, 1);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
