// The setup dialog's note on the video mode: the full effect needs a 256-colour palette
// device.
#include <charconv>
#include <cstdint>

#include "settings/setup_dialog.h"

void FormatVideoModeNote(LPSTR note, int bitsPerPixel, int planes) {
    long bits = static_cast<long>(bitsPerPixel) * planes;
    if (bits < 0) bits = 0;
    if (bits == 8) {
        lstrcpy(note, "All screen saver features are fully functional in this video mode.");
        return;
    }
    // The count is written in full as long as it fits in 64 bits; a wider device (none
    // exists) gets its power of two.
    char colors[32];
    if (bits < 64) {
        std::uint64_t count = std::uint64_t{1} << bits;
        *std::to_chars(colors, colors + sizeof(colors) - 1, count).ptr = '\0';
    } else {
        wsprintf(colors, "2^%ld", static_cast<LONG>(bits > 0x7FFFFFFFL ? 0x7FFFFFFFL : bits));
    }
    wsprintf(note,
             "You are running in a %s color video mode.  Some animation features are "
             "available only in 256 color video modes.  Please consult the docs for more "
             "info.",
             colors);
}

void ShowVideoModeNote(HWND edit) {
    HDC dc = GetDC(0);
    if (dc == 0) return;
    char note[256];
    FormatVideoModeNote(note, GetDeviceCaps(dc, BITSPIXEL), GetDeviceCaps(dc, PLANES));
    SetWindowText(edit, note);
    ReleaseDC(0, dc);
}
