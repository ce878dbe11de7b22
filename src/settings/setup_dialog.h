// The setup dialog, template 2003: the five numeric settings on scroll bars with number
// boxes, the palette effects, presets and saved selections, the password options and a
// note on the video mode.
#pragma once

#include <win31.h>

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The numeric settings, in the order Roughness, Speed, Gradient, ImageDuration,
// PaletteDuration: the order of opening, of the number boxes' rewrite and of an entry.
constexpr int NumericSettingCount = 5;
// The scroll bar of a numeric setting, its number box and the top of its range.
int NumericBarId(int setting);
int NumericBoxId(int setting);
int NumericMaximum(int setting);
// Puts a value on a setting's scroll bar (which keeps itself in its range) and shows the
// value itself in the number box.
void ShowNumericSetting(HWND dialog, int setting, INT16 value);
INT16 NumericPosition(HWND dialog, int setting);
// Each number box from its own scroll bar's position.
void RewriteNumberBoxes(HWND dialog);

// Checks the radio button of an effect and unchecks the others; none for an unknown one.
void ShowEffect(HWND dialog, INT16 effect);
// The checked effect; the last checked in the order Ramp, Fade, Smooth, Coarse, Random
// wins, and with none checked the answer is 4, Random.
INT16 EffectFromRadios(HWND dialog);

// The note of edit box 1022 on the screen's number of colours.
void ShowVideoModeNote(HWND edit);
// The note for a device of bitsPerPixel x planes bits, into a 256-byte buffer.
void FormatVideoModeNote(LPSTR note, int bitsPerPixel, int planes);
