// The one-way conversion of a typed password into the form stored in the shared entry.
#include "password/password.h"

// Characters the stored form may hold: no control characters or blank, none of the
// unassigned codes, and nothing the initialisation file would read as syntax.
static BOOL IsStorable(BYTE c) {
    if (c == '=' || c == '[' || c == ']') return FALSE;
    return (c >= 0x21 && c <= 0x7E) || c == 0x91 || c == 0x92 || c >= 0xA0;
}

BOOL MixChar(LPSTR character, WORD key) {
    BYTE mixed = static_cast<BYTE>(static_cast<BYTE>(*character) ^ LOBYTE(key));
    if (!IsStorable(mixed)) return 0;
    *character = static_cast<char>(mixed);
    return 1;
}

void ScrambleText(LPSTR text) {
    int length = lstrlen(text);
    if (length == 0) return;
    WORD n = static_cast<WORD>(length);
    int passes = length >= 2 ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        int first = pass == 0 ? 0 : length - 1;
        int step = pass == 0 ? 1 : -1;
        for (int visit = 0; visit < length; ++visit) {
            int i = first + visit * step;
            char c = text[i];
            MixChar(&c, n);
            if (visit == 0) {
                MixChar(&c, ScrambleMark);
            } else {
                // The neighbour visited just before, as that visit left it.
                MixChar(&c, static_cast<WORD>(i));
                MixChar(&c, static_cast<BYTE>(text[i - step]));
            }
            text[i] = c;
        }
    }
}

void EncodePassword(LPSTR text) {
    AnsiUpper(text);
    ScrambleText(text);
}

BOOL PasswordMatches(LPCSTR encoded, LPCSTR stored, BOOL storedInQuotes) {
    if (lstrcmpi(encoded, stored) == 0) return TRUE;
    // A form in enclosing quotes was once stored bare, and reads back without them. Only
    // an entry that stood in quotes can be such a one: any other bare entry would let in
    // every password whose form is that entry in quotes.
    if (!storedInQuotes) return FALSE;
    int length = lstrlen(encoded);
    if (length < 2 || lstrlen(stored) != length - 2) return FALSE;
    char quote = encoded[0];
    if ((quote != '"' && quote != '\'') || encoded[length - 1] != quote) return FALSE;
    char inner[PasswordBufferSize] = {};
    for (int i = 1; i < length - 1 && i <= MaxPasswordLength; ++i) inner[i - 1] = encoded[i];
    BOOL matches = lstrcmpi(inner, stored) == 0;
    ForgetPassword(inner);
    return matches;
}
