// The page's side of the web backend, in plain types: what the page's script
// (app/web/page_host.js) does for it. Only the web backend calls these.
#pragma once

#include <cstdint>
#include <string>

namespace glimra::page {

// Input as the page queued it.
struct PageInput {
    enum Kind { None = 0, KeyDown, KeyUp, MouseMove, ButtonDown, ButtonUp, Wheel, Blur, Focus };
    int kind = None;
    int keyCode = 0;    // the DOM keyCode: the Windows virtual key
    int codePoint = 0;  // the character the key types, as the page's `key` says; 0: none
    int x = 0;          // the canvas pixel under the mouse
    int y = 0;
    int button = 0;     // 0 left, 1 middle, 2 right, as the DOM numbers them
    int delta = 0;      // the wheel's turn, 120 a notch, positive away from the user
    int modifiers = 0;  // 1 Shift, 2 Ctrl, 4 Alt
};

// The oldest input the page queued; kind None when there is none.
PageInput TakeInput();
// Waits until input comes or `milliseconds` have passed (negative: until input).
void Wait(int milliseconds);
// Puts `width` x `height` RGBA pixels on the canvas; only the part at (x, y), w x h, changed.
// `startedAt` is when making the frame began, on the host's clock in milliseconds.
void ShowPixels(const std::uint8_t* rgba, int width, int height, int x, int y, int w, int h,
                double startedAt);
// Whether the page draws slots through the palette itself (WebGL 2); asked once.
bool DrawsSlots();
// Puts `width` x `height` one-byte slots on the canvas through `palette` (256 RGBA
// entries; null: the palette last given); only the slots at (x, y), w x h, changed.
void ShowSlots(const std::uint8_t* slots, int width, int height, int x, int y, int w, int h,
               const std::uint8_t* palette, double startedAt);
void SetCursorVisible(bool visible);
// The clipboard's text as UTF-8, as the page last saw or set it.
std::string ClipboardText();
void SetClipboardText(const std::string& utf8);
// The host's clock in milliseconds, as the page reads it.
double Now();

}  // namespace glimra::page
