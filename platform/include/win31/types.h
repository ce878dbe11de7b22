// The basic types of the Windows 3.1 API as this platform offers them.
// Integers keep their 16-bit meaning; pointers and LPARAM are host-sized so that a
// far pointer fits wherever the module passes one.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint16_t;
using INT16 = std::int16_t;
using LONG = std::int32_t;
using BOOL = std::int16_t;
using ATOM = std::uint16_t;

using WPARAM = std::uint16_t;
using LPARAM = std::intptr_t;
using LRESULT = std::int32_t;

using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Handles are 16-bit, as on Windows 3.1; 0 is no handle.
using HANDLE = std::uint16_t;
using HWND = HANDLE;
using HINSTANCE = HANDLE;
using HMODULE = HANDLE;
using HTASK = HANDLE;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HPALETTE = HANDLE;
using HBRUSH = HANDLE;
using HPEN = HANDLE;
using HFONT = HANDLE;
using HBITMAP = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;
using HMENU = HANDLE;
using HGLOBAL = HANDLE;
using HRSRC = HANDLE;

// A fixed local block is reached by its address, as a near pointer was on Windows.
using HLOCAL = void*;

constexpr HANDLE NULL_HANDLE = 0;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);
using HOOKPROC = LRESULT (*)(int, WPARAM, LPARAM);
using FARPROC = void (*)();

struct POINT {
    INT16 x;
    INT16 y;
};

struct RECT {
    INT16 left;
    INT16 top;
    INT16 right;
    INT16 bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

inline WORD LOWORD(DWORD value) { return static_cast<WORD>(value & 0xFFFF); }
inline WORD HIWORD(DWORD value) { return static_cast<WORD>(value >> 16); }
inline BYTE LOBYTE(WORD value) { return static_cast<BYTE>(value & 0xFF); }
inline BYTE HIBYTE(WORD value) { return static_cast<BYTE>(value >> 8); }
inline LONG MAKELONG(WORD low, WORD high) {
    return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
inline LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(low, high)));
}
// A resource named by number travels in the place of its name, as on Windows. Here the
// number is an address inside a block reserved for the numbers, instead of an address
// below 64 KiB: a host may place strings there (WebAssembly puts its data from 1024), and
// a name must never be taken for a number. Number 0 is the null pointer, as on Windows.
namespace win31_detail {
inline char ResourceNumbers[0x10000];
}
inline LPCSTR MAKEINTRESOURCE(WORD id) {
    return id == 0 ? nullptr : win31_detail::ResourceNumbers + id;
}
// The number a resource name stands for; 0 for the null name and for a string.
inline WORD RESOURCE_NUMBER(LPCSTR name) {
    auto offset = reinterpret_cast<std::uintptr_t>(name) -
                  reinterpret_cast<std::uintptr_t>(win31_detail::ResourceNumbers);
    return offset < 0x10000 ? static_cast<WORD>(offset) : 0;
}
inline bool IS_INTRESOURCE(LPCSTR name) { return name == nullptr || RESOURCE_NUMBER(name) != 0; }
// Hands a callback of any signature to a service that takes a FARPROC, and back.
template <typename Proc>
inline FARPROC AsFarProc(Proc proc) {
    return reinterpret_cast<FARPROC>(proc);
}
template <typename Proc>
inline Proc FromFarProc(FARPROC proc) {
    return reinterpret_cast<Proc>(proc);
}
