// Password protection: the stored form of the shared screen-saver password, its
// scramble and comparison.
#pragma once

#include <win31.h>

#include "password/password_state.h"

// Mixed into the first character of each scramble pass. It is part of the stored format
// shared by every saver of the system, not a secret.
constexpr BYTE ScrambleMark = 0x1D;

// Upper-cases a typed password in place and scrambles it into its stored form.
void EncodePassword(LPSTR text);
// The scramble of an upper-cased text, in place; the length never changes.
void ScrambleText(LPSTR text);
// Exclusive-or of the character with the low byte of key, kept only when the result is a
// character the stored form may hold. 1 when the character changed, 0 when it stayed.
BOOL MixChar(LPSTR character, WORD key);
// An encoded password is correct when it equals the stored one, letter case aside; or,
// when the stored entry stood in enclosing quotes in the file, when the encoded form is
// in quotes and what they enclose equals it.
BOOL PasswordMatches(LPCSTR encoded, LPCSTR stored, BOOL storedInQuotes);

// The stored form from the shared entry, at most 20 characters; empty when none. TRUE
// when the entry stood in the file inside enclosing quotes, which the read removed.
BOOL ReadStoredPassword(LPSTR buffer);
// Writes a stored form, also the empty one, which removes the password.
void WriteStoredPassword(LPCSTR encoded);
// Reads at most 20 characters of a password box.
void ReadPasswordBox(HWND box, LPSTR buffer);
// Overwrites a buffer that held a typed password before it goes out of use.
void ForgetPassword(LPSTR buffer);
