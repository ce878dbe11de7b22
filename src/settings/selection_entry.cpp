// The text of a selection entry: the name, the separator, seven values in brackets.
#include "settings/selections.h"

// Written in the format BuildSelectionEntry produces, so ReadSelectionValues reads them like saved
// ones. Color Blast, for example, means Roughness 100, Speed 34, Gradient 1, ImageDuration 22,
// PaletteDuration 14, Shifted 1 and Effect 2.
const char* const BuiltInPresets[BuiltInPresetCount] = {
    "Default ..... [50,30,15,30,15,1,4]", "Color Blast ..... [100,34,1,22,14,1,2]",
    "Crawler ..... [1,100,30,22,14,0,0]", "Electric ..... [36,100,6,22,14,0,0]",
    "Pulse ..... [24,70,6,22,1,0,1]",     "Transition ..... [62,34,1,22,1,1,3]",
};

// Going through WORD keeps a negative value within five digits: -1 is written as 65535, which
// ReadValue turns back into -1.
static unsigned AsUnsigned(INT16 value) { return static_cast<unsigned>(static_cast<WORD>(value)); }

void BuildSelectionEntry(LPSTR entry, LPCSTR name, const INT16* values) {
    // The longest tail is 8 + 7 * 5 + 6 + 1 = 50 characters, so 64 bytes hold it.
    char tail[64];
    int tailLength = wsprintf(tail, " ..... [%u,%u,%u,%u,%u,%u,%u]", AsUnsigned(values[0]),
                              AsUnsigned(values[1]), AsUnsigned(values[2]), AsUnsigned(values[3]),
                              AsUnsigned(values[4]), AsUnsigned(values[5]), AsUnsigned(values[6]));
    // The tail is built first because its length decides the room for the name: 205 characters
    // beside the longest tail, 233 beside seven one-digit values.
    int room = SelectionEntrySize - 1 - tailLength;
    int length = 0;
    while (length < room && name[length] != '\0') {
        entry[length] = name[length];
        ++length;
    }
    entry[length] = '\0';
    lstrcat(entry, tail);
}

// One value from first up to (not including) last; FALSE when there is nothing there.
static BOOL ReadValue(LPCSTR first, LPCSTR last, INT16* value) {
    // Only a stretch of no length counts as absent; blanks or letters alone give 0 and TRUE.
    if (first == last) return FALSE;
    LPCSTR at = first;
    while (at < last && (*at == ' ' || *at == '\t')) ++at;
    BOOL negative = FALSE;
    if (at < last && (*at == '+' || *at == '-')) {
        negative = *at == '-';
        ++at;
    }
    WORD number = 0;
    while (at < last && *at >= '0' && *at <= '9') {
        // The cast wraps at 65536, so "70000" reads as 4464.
        number = static_cast<WORD>(number * 10 + (*at - '0'));
        ++at;
    }
    if (negative) number = static_cast<WORD>(0 - number);
    *value = static_cast<INT16>(number);
    return TRUE;
}

int ReadSelectionValues(LPCSTR entry, INT16* values, BOOL* present) {
    for (int i = 0; i < SelectionValueCount; ++i) present[i] = FALSE;
    LPCSTR at = entry;
    while (*at != '\0' && *at != '[') ++at;
    if (*at == '\0') return 0;
    ++at;
    LPCSTR end = at;
    while (*end != '\0' && *end != ']') ++end;

    int count = 0;
    for (int i = 0; i < SelectionValueCount && at <= end; ++i) {
        LPCSTR stop = at;
        // The seventh value runs to the bracket, whatever it holds.
        if (i < SelectionValueCount - 1) {
            while (stop < end && *stop != ',') ++stop;
        } else {
            // With eight values the last stretch is "7,8", and ReadValue stops at the comma and
            // gives 7.
            stop = end;
        }
        if (ReadValue(at, stop, &values[i])) {
            present[i] = TRUE;
            ++count;
        }
        // Reaching the end means the last value has been read; a further step would go past the
        // bracket.
        if (stop == end) break;
        at = stop + 1;
    }
    return count;
}
