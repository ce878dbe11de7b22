// The list of presets and saved selections in combo box 1019, and its storage.
#include "settings/selections.h"

#include "resources/dialog_setup.h"
#include "settings/settings.h"
#include "settings/setup_dialog.h"

static void SelectionKey(LPSTR key, int index) { wsprintf(key, "SAVED_%d", index); }

// The combo box has CBS_SORT, so an entry goes to its alphabetical place and its index says
// nothing about when it was added.
static LRESULT AddEntry(HWND combo, LPCSTR entry) {
    return SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
}

// Entry `index` of the list into a SelectionEntrySize buffer; FALSE when there is none.
static BOOL ReadEntry(HWND combo, int index, LPSTR entry) {
    LRESULT length = SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // The length leaves out the terminating zero, so 255 is the longest text that fits the buffer;
    // a negative length means there is no such entry.
    if (length < 0 || length >= SelectionEntrySize) return FALSE;
    return SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(entry)) >= 0;
}

void AddBuiltInPresets(HWND combo) {
    for (int i = 0; i < BuiltInPresetCount; ++i) AddEntry(combo, BuiltInPresets[i]);
}

void FillSelections(HWND combo) {
    char key[32];
    char entry[SelectionEntrySize];
    for (int i = 0;; ++i) {
        SelectionKey(key, i);
        GetPrivateProfileString(SettingsSection, key, "", entry, sizeof(entry), IniFileName);
        // The first key without text ends the list, so the numbering must have no gaps. When that
        // is already SAVED_0, the built-in presets fill the list, which also brings them back
        // after a rewrite of an empty list.
        if (entry[0] == '\0') {
            if (i == 0) AddBuiltInPresets(combo);
            return;
        }
        AddEntry(combo, entry);
    }
}

// Adds the entry to the combo box only; RewriteSelections is what puts the list into the settings
// file.
void SaveSelection(HWND dialog) {
    char name[SelectionEntrySize];
    GetDlgItemText(dialog, IDC_SELECTIONS, name, sizeof(name));
    INT16 values[SelectionValueCount];
    // The setting number is also the index in the entry, so both orders must stay the same.
    for (int setting = 0; setting < NumericSettingCount; ++setting)
        values[setting] = NumericPosition(dialog, setting);
    values[SelectionShiftedValue] = IsDlgButtonChecked(dialog, IDC_SHIFTED) != 0 ? 1 : 0;
    values[SelectionEffectValue] = EffectFromRadios(dialog);

    char entry[SelectionEntrySize];
    BuildSelectionEntry(entry, name, values);
    AddEntry(GetDlgItem(dialog, IDC_SELECTIONS), entry);
}

void DeleteSelection(HWND dialog) {
    char text[SelectionEntrySize];
    GetDlgItemText(dialog, IDC_SELECTIONS, text, sizeof(text));
    // Every entry begins with the empty text; an empty field names none of them.
    if (text[0] == '\0') return;
    HWND combo = GetDlgItem(dialog, IDC_SELECTIONS);
    // CB_FINDSTRING compares beginnings, letter case aside, and -1 starts at the top: "cra" finds
    // the "Crawler" entry. The first match is the one deleted.
    LRESULT found =
        SendMessage(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    if (found != CB_ERR) SendMessage(combo, CB_DELETESTRING, static_cast<WPARAM>(found), 0);
}

void RewriteSelections(HWND dialog) {
    HWND combo = GetDlgItem(dialog, IDC_SELECTIONS);
    int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    if (count < 0) return;
    char key[32];
    // Removes the key just past the list, where FillSelections must stop. After a cut from five
    // entries to three, SAVED_3 goes; SAVED_4 may remain but is not reached, and a later rewrite
    // with four entries removes it.
    SelectionKey(key, count);
    WritePrivateProfileString(SettingsSection, key, nullptr, IniFileName);
    char entry[SelectionEntrySize];
    for (int i = 0; i < count; ++i) {
        if (!ReadEntry(combo, i, entry)) continue;
        SelectionKey(key, i);
        WritePrivateProfileString(SettingsSection, key, entry, IniFileName);
    }
}

// Shows the selected entry's values in the dialog's controls. A value the entry lacks leaves its
// control as it was, which is why present is tested before each use and the zeros in values are
// not taken for settings.
void ApplySelection(HWND dialog) {
    HWND combo = GetDlgItem(dialog, IDC_SELECTIONS);
    LRESULT selected = SendMessage(combo, CB_GETCURSEL, 0, 0);
    char entry[SelectionEntrySize];
    if (selected < 0 || !ReadEntry(combo, static_cast<int>(selected), entry)) return;

    INT16 values[SelectionValueCount] = {};
    BOOL present[SelectionValueCount];
    ReadSelectionValues(entry, values, present);
    for (int setting = 0; setting < NumericSettingCount; ++setting) {
        if (present[setting]) ShowNumericSetting(dialog, setting, values[setting]);
    }
    if (present[SelectionShiftedValue])
        CheckDlgButton(dialog, IDC_SHIFTED, values[SelectionShiftedValue] != 0 ? 1 : 0);
    if (present[SelectionEffectValue]) ShowEffect(dialog, values[SelectionEffectValue]);
}
