// The image of an icon, chosen among those of its resource.
#include "user/look/icons.h"

namespace glimra::look {

const ICONIMAGE* IconImage(const MODULERESOURCES* module, HICON icon) {
    if (icon < IconModuleBase) return SystemIconImage(icon);
    // Cannot be negative, as smaller handles have already returned, so only the upper bound needs
    // checking.
    int place = icon - IconModuleBase;
    if (module == nullptr || module->icons == nullptr || place >= module->iconCount) return nullptr;
    const ICONRESOURCE* resource = module->icons[place];
    if (resource == nullptr || resource->imageCount <= 0) return nullptr;
    // Starting from the first image gives a fallback: when no image is 32x32, nothing in the loop
    // replaces it and the first is returned, even if a later one has more colours.
    const ICONIMAGE* best = &resource->images[0];
    for (int i = 0; i < resource->imageCount; ++i) {
        const ICONIMAGE& image = resource->images[i];
        bool full = image.width == 32 && image.height == 32;
        bool bestFull = best->width == 32 && best->height == 32;
        if (full && (!bestFull || image.colors > best->colors)) best = &image;
    }
    return best;
}

}  // namespace glimra::look
