// How a module hands its resources and its module definition to the platform: the
// resource compiler's output, written as C++ data.
#pragma once

#include "types.h"

struct STRINGRESOURCE {
    UINT id;
    LPCSTR text;
};

struct MODULEDEFINITION {
    LPCSTR name;
    LPCSTR description;
    UINT expectedWindowsVersion;  // 0x030A for 3.10
    UINT localHeapBytes;
    UINT stackBytes;
    const LPCSTR* exports;
    int exportCount;
};

// One control of a dialog template. Positions and sizes are in dialog units.
struct DIALOGITEM {
    INT16 id;          // -1 for controls that are never addressed
    LPCSTR className;  // "BUTTON", "EDIT", "STATIC", "SCROLLBAR", "COMBOBOX", "LISTBOX"
    LPCSTR text;       // may be null
    DWORD style;       // WS_CHILD | WS_VISIBLE are not implied: write them
    INT16 x;
    INT16 y;
    INT16 cx;
    INT16 cy;
};

// A dialog template, as the resource compiler would have stored it.
struct DIALOGRESOURCE {
    UINT id;
    DWORD style;  // DS_SETFONT says pointSize and faceName apply
    INT16 x;
    INT16 y;
    INT16 cx;
    INT16 cy;
    LPCSTR caption;
    INT16 pointSize;
    LPCSTR faceName;
    const DIALOGITEM* items;
    int itemCount;
};

// One image of an icon: width x height pixels with `colors` colours (2 or 16), one byte a
// pixel holding an index into `palette` (0x00RRGGBB entries), and a mask: 1 = transparent.
struct ICONIMAGE {
    INT16 width;
    INT16 height;
    INT16 colors;
    const DWORD* palette;
    const BYTE* pixels;  // width * height, top row first
    const BYTE* mask;    // width * height, top row first
};

struct ICONRESOURCE {
    UINT id;
    const ICONIMAGE* images;
    int imageCount;
};

struct MODULERESOURCES {
    const MODULEDEFINITION* definition;
    const STRINGRESOURCE* strings;
    int stringCount;
    const DIALOGRESOURCE* const* dialogs;
    int dialogCount;
    const ICONRESOURCE* const* icons;
    int iconCount;
};
