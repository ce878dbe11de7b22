/*
 * Carries plain values between the C++ code and the page's `Module.glimraPage` object. The body of
 * each EM_JS block is JavaScript that runs in the page, and the functions of `glimra::page` wrap
 * these blocks so that callers see C++ types only. A pointer reaches the script as a byte offset
 * into the WebAssembly memory, where the script finds pixels, slots and palettes.
 */
#include "display/web/page_bridge.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(int, GlimraPageTakeInput, (int* fields), {
    return Module.glimraPage.takeInput(fields >> 2);
});
// The await suspends the C++ caller until the page's promise settles, so the browser can run its
// own events meanwhile. That needs a build with Asyncify or its equivalent.
EM_ASYNC_JS(void, GlimraPageWait, (int milliseconds), {
    await Module.glimraPage.wait(milliseconds);
});
EM_JS(void, GlimraPageShow, (const unsigned char* rgba, int width, int height, int x, int y,
                             int w, int h, double startedAt), {
    Module.glimraPage.show(rgba, width, height, x, y, w, h, startedAt);
});
EM_JS(int, GlimraPageDrawsSlots, (), {
    return Module.glimraPage.drawsSlots() ? 1 : 0;
});
EM_JS(void, GlimraPageShowSlots, (const unsigned char* slots, int width, int height, int x,
                                  int y, int w, int h, const unsigned char* palette,
                                  double startedAt), {
    Module.glimraPage.showSlots(slots, width, height, x, y, w, h, palette, startedAt);
});
EM_JS(void, GlimraPageSetCursorVisible, (int visible), {
    Module.glimraPage.setCursorVisible(visible !== 0);
});
// allocateUTF8 puts the string in malloc memory, so whoever calls this owns the result and has to
// free it.
EM_JS(char*, GlimraPageClipboardText, (), {
    return allocateUTF8(Module.glimraPage.clipboardText());
});
EM_JS(void, GlimraPageSetClipboardText, (const char* text), {
    Module.glimraPage.setClipboardText(UTF8ToString(text));
});
// clang-format on

namespace glimra::page {

PageInput TakeInput() {
    int fields[8] = {};
    PageInput input;
    // The script gets the address divided by 4, an index of 32-bit words: byte 4096 is word 1024.
    // A field it does not write stays 0.
    input.kind = GlimraPageTakeInput(fields);
    input.keyCode = fields[0];
    input.codePoint = fields[1];
    input.x = fields[2];
    input.y = fields[3];
    input.button = fields[4];
    input.delta = fields[5];
    input.modifiers = fields[6];
    return input;
}

void Wait(int milliseconds) { GlimraPageWait(milliseconds); }

void ShowPixels(const std::uint8_t* rgba, int width, int height, int x, int y, int w, int h,
                double startedAt) {
    GlimraPageShow(rgba, width, height, x, y, w, h, startedAt);
}

bool DrawsSlots() { return GlimraPageDrawsSlots() != 0; }

void ShowSlots(const std::uint8_t* slots, int width, int height, int x, int y, int w, int h,
               const std::uint8_t* palette, double startedAt) {
    GlimraPageShowSlots(slots, width, height, x, y, w, h, palette, startedAt);
}

void SetCursorVisible(bool visible) { GlimraPageSetCursorVisible(visible ? 1 : 0); }

std::string ClipboardText() {
    char* text = GlimraPageClipboardText();
    std::string copy = text != nullptr ? text : "";
    // Freed only after `copy` holds the bytes; free accepts null, so no test is needed.
    std::free(text);
    return copy;
}

void SetClipboardText(const std::string& utf8) { GlimraPageSetClipboardText(utf8.c_str()); }

double Now() { return emscripten_get_now(); }

}  // namespace glimra::page
