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

struct DIALOGRESOURCE;  // the dialog templates, defined with the dialog manager
struct ICONRESOURCE;    // the icon images, defined with the icon support

struct MODULERESOURCES {
    const MODULEDEFINITION* definition;
    const STRINGRESOURCE* strings;
    int stringCount;
    const DIALOGRESOURCE* const* dialogs;
    int dialogCount;
    const ICONRESOURCE* const* icons;
    int iconCount;
};
