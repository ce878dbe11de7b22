// KERNEL: tick counter, memory, initialisation files, text helpers, procedure
// instances, debug output.
#pragma once

#include "types.h"

// Memory.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GMEM_DDESHARE = 0x2000;  // a block that may be handed to the system (the clipboard)
constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

DWORD GetTickCount();

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);
DWORD GlobalSize(HGLOBAL block);
DWORD GlobalCompact(DWORD bytesWanted);
HLOCAL LocalAlloc(UINT flags, UINT bytes);
HLOCAL LocalFree(HLOCAL block);

// Initialisation files. The file name carries no folder: the files live in the
// platform's configuration folder, which plays the Windows directory.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file);
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer,
                            int bufferSize, LPCSTR file);
// A null value removes the key.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
// This platform's own addition: TRUE when the value of `key` stood in the file inside the
// pair of enclosing quotes that GetPrivateProfileString removes; FALSE when it stood bare
// or is missing. A value written with quotes of its own reads the same as one written
// quoted; this tells the two apart.
BOOL GetPrivateProfileQuoted(LPCSTR section, LPCSTR key, LPCSTR file);

// Text in the Windows character set.
int lstrcmpi(LPCSTR a, LPCSTR b);
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrlen(LPCSTR text);
LPSTR lstrcpy(LPSTR to, LPCSTR from);
LPSTR lstrcat(LPSTR to, LPCSTR from);
LPSTR AnsiUpper(LPSTR text);
// %d %u %ld %lu %x %X %lx %lX %s %c and %%, with flags '-' and '0' and a width.
// Arguments are int for the short forms, 32-bit for the l forms, char* for %s.
int wsprintf(LPSTR buffer, LPCSTR format, ...);

void OutputDebugString(LPCSTR text);

// Procedure instances and modules.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
