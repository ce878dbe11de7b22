/*
 * Moves text between SDL's UTF-8 clipboard and Windows-1252 strings; the buffer SDL returns is the
 * caller's, so it is freed once converted.
 */
#include "display/sdl/sdl_clipboard.h"

#include <SDL.h>

#include "kernel/windows_1252.h"

namespace glimra {

std::string SdlClipboardText() {
    if (SDL_HasClipboardText() != SDL_TRUE) return {};
    char* utf8 = SDL_GetClipboardText();
    if (utf8 == nullptr) return {};
    std::string text = Windows1252FromUtf8(utf8);
    SDL_free(utf8);
    return text;
}

void SetSdlClipboardText(const std::string& text) {
    SDL_SetClipboardText(Utf8FromWindows1252(text).c_str());
}

}  // namespace glimra
