// The eight settings and their storage in the initialisation file.
#include "settings/settings.h"

static INT16 ReadSettingInt(LPCSTR key, int defaultValue) {
    // The service answers modulo 65536; the settings are signed 16-bit, so a stored 65535
    // reads as -1, exactly as the 16-bit program saw it. No range check: only the setup
    // dialog keeps its controls in range.
    return static_cast<INT16>(
        GetPrivateProfileInt(SettingsSection, key, defaultValue, IniFileName));
}

// The key of PWProtected is a string resource, so its entry names the buffer LoadStrings
// fills.
const SETTINGENTRY SettingsTable[SettingCount] = {
    {"Roughness", 50, &ImageParams.Roughness}, {"Speed", 30, &ImageParams.Speed},
    {"Gradient", 30, &ImageParams.Gradient},   {"ImageDuration", 30, &ImageParams.ImageDuration},
    {"PaletteDuration", 15, &PaletteDuration}, {"Effect", 4, &Effect},
    {PWProtectedKey, 0, &PWProtected},         {"Shifted", 1, &Shifted},
};

void ReadSettings() {
    for (const SETTINGENTRY& entry : SettingsTable)
        *entry.Field = ReadSettingInt(entry.Key, entry.Default);
}

void WriteSettings() {
    for (const SETTINGENTRY& entry : SettingsTable)
        WriteSettingInt(IniFileName, SettingsSection, entry.Key, *entry.Field);
}

void WriteSettingInt(LPCSTR file, LPCSTR section, LPCSTR key, INT16 value) {
    char text[40];
    // Handed over as the 16-bit word it is, so "%u" prints 65535 for -1 whatever the width
    // of the host's int.
    wsprintf(text, "%u", static_cast<unsigned>(static_cast<WORD>(value)));
    WritePrivateProfileString(section, key, text, file);
}
