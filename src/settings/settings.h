// The user's settings, the module's string buffers, and how both are filled.
#pragma once

#include <win31.h>

// The image parameter block: the image code reads the canvas size and its four settings
// through this one record, in this order.
struct IMAGEPARAMS {
    INT16 CanvasWidth;
    INT16 CanvasHeight;
    INT16 Roughness;
    INT16 Speed;
    INT16 Gradient;
    INT16 ImageDuration;
};

// The eight settings, in the order they are read and written, are not one record here:
// Roughness, Speed, Gradient and ImageDuration live only in ImageParams, where the image
// code reads them, and the other four are module-level values of their own. Keeping a
// second copy of the four would let the two drift apart.
extern IMAGEPARAMS ImageParams;
extern INT16 PaletteDuration;
extern INT16 Effect;
extern INT16 PWProtected;
extern INT16 Shifted;

// Filled from the string table by LoadStrings; sizes include the terminating zero.
extern char PWProtectedKey[22];
extern char IniFileName[13];
extern char PasswordSection[22];
extern char PasswordKey[16];
extern char PasswordMismatchText[255];
extern char ChangePasswordCaption[30];
extern char OldPasswordWrongText[255];
extern char SettingsSection[40];
extern char HelpNoMemoryText[255];
extern char HelpFileName[13];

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
// Writes the eight settings from where the module keeps them, in the table's order.
void WriteSettings();
// Writes value as unsigned decimal text, replacing the key's value or adding the key.
void WriteSettingInt(LPCSTR file, LPCSTR section, LPCSTR key, INT16 value);
