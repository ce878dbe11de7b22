// How the user's settings and the module's string buffers are filled and stored.
#pragma once

#include <win31.h>

#include "settings/settings_state.h"

// One stored setting: its key in the settings section, its value when the key is missing,
// and where the module keeps it.
struct SETTINGENTRY {
    LPCSTR Key;
    INT16 Default;
    INT16* Field;
};

constexpr int SettingCount = 8;
// The eight settings in the order they are read and written, the order in which keys new
// to the file are added. The first five are the numeric ones, in the setup dialog's order.
extern const SETTINGENTRY SettingsTable[SettingCount];

void LoadStrings();
// Reads the eight settings from SettingsSection of IniFileName; LoadStrings must have run.
void ReadSettings();
// Writes the eight settings to SettingsSection of IniFileName, in the table's order.
void WriteSettings();
// Writes value as unsigned decimal text, replacing the key's value or adding the key.
void WriteSettingInt(LPCSTR file, LPCSTR section, LPCSTR key, INT16 value);
