// Presets and saved selections: named sets of seven settings, listed in the setup dialog's
// combo box and stored under SAVED_0, SAVED_1, ... in the settings section. Each entry
// carries its values in its own text, so the list itself is the whole data model.
#pragma once

#include <win31.h>

// An entry text, terminating zero included.
constexpr int SelectionEntrySize = 256;
// Values in an entry, in entry order: Roughness, Speed, Gradient, ImageDuration,
// PaletteDuration, Shifted, Effect.
constexpr int SelectionValueCount = 7;
constexpr int SelectionShiftedValue = 5;
constexpr int SelectionEffectValue = 6;

// The six built-in presets, in the order they are added.
constexpr int BuiltInPresetCount = 6;
extern const char* const BuiltInPresets[BuiltInPresetCount];

// Writes "name ..... [v1,...,v7]" into entry (SelectionEntrySize bytes). The name is cut
// where it would push the values past 255 characters, so that the values always survive.
void BuildSelectionEntry(LPSTR entry, LPCSTR name, const INT16* values);

// Reads the values after the first "[" of entry, up to the first "]" after it, split at ",".
// A value that the entry does not give (too few values, or nothing between two commas) is
// marked absent and left as it was in values. Each value reads as GetPrivateProfileInt
// reads a number: blanks, a sign, digits, modulo 65536. Answers how many were present.
int ReadSelectionValues(LPCSTR entry, INT16* values, BOOL* present);

void AddBuiltInPresets(HWND combo);
void FillSelections(HWND combo);
void SaveSelection(HWND dialog);
void DeleteSelection(HWND dialog);
void RewriteSelections(HWND dialog);
void ApplySelection(HWND dialog);
