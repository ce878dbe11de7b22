/*
 * Finds the richest 32 x 32 image among the icons with the wanted id and turns its palette indices
 * into opaque 32-bit pixels, leaving masked pixels at 0.
 */
#include "display/window_icon.h"

namespace glimra {

std::optional<WindowIconPixels> ModuleIconPixels(const MODULERESOURCES& resources, UINT id) {
    const ICONIMAGE* best = nullptr;
    for (int i = 0; i < resources.iconCount; ++i) {
        const ICONRESOURCE* icon = resources.icons[i];
        if (icon == nullptr || icon->id != id) continue;
        for (int j = 0; j < icon->imageCount; ++j) {
            const ICONIMAGE& image = icon->images[j];
            if (image.width != 32 || image.height != 32 || image.pixels == nullptr ||
                image.palette == nullptr)
                continue;
            // Only a larger count replaces the choice, so among images of 2, 16 and 16 colours the
            // first with 16 stays.
            if (best == nullptr || image.colors > best->colors) best = &image;
        }
    }
    if (best == nullptr) return std::nullopt;
    WindowIconPixels pixels{};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (best->mask != nullptr && best->mask[i] != 0) continue;  // transparent
        const BYTE index = best->pixels[i];
        // An index past the image's colours becomes opaque black instead of reading beyond the
        // palette.
        const DWORD colour = index < best->colors ? best->palette[index] : 0;
        pixels[i] = 0xFF000000u | (colour & 0x00FFFFFFu);
    }
    return pixels;
}

}  // namespace glimra
