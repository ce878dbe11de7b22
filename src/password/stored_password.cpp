// The shared password entry and the password boxes, each read to at most 20 characters.
#include "password/password.h"
#include "settings/settings.h"

BOOL ReadStoredPassword(LPSTR buffer) {
    GetPrivateProfileString(PasswordSection, PasswordKey, "", buffer, PasswordBufferSize,
                            IniFileName);
    return GetPrivateProfileQuoted(PasswordSection, PasswordKey, IniFileName);
}

void WriteStoredPassword(LPCSTR encoded) {
    WritePrivateProfileString(PasswordSection, PasswordKey, encoded, IniFileName);
}

void ReadPasswordBox(HWND box, LPSTR buffer) {
    buffer[0] = 0;
    GetWindowText(box, buffer, PasswordBufferSize);
}

void ForgetPassword(LPSTR buffer) {
    // Through a volatile pointer, so that the stores are not dropped as dead.
    volatile char* bytes = buffer;
    for (int i = 0; i < PasswordBufferSize; ++i) bytes[i] = 0;
}
