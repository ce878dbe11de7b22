// LoadIcon and DrawIcon.
#include "gdi/gdi.h"
#include "platform.h"
#include "user/look/icons.h"
#include "win31/dialogs.h"

namespace glimra::look {

// Reads the handle back the way LoadIcon built it: below IconModuleBase it is a system icon's
// number, from there on a place in the current module's list, so 0x8002 is module->icons[2].
const ICONIMAGE* IconImage(HICON icon) {
    if (icon < IconModuleBase) return SystemIconImage(icon);
    const MODULERESOURCES* module = Platform::current().module();
    int place = icon - IconModuleBase;
    // The place is checked on every call, since a handle is a plain number and may lie past the
    // end of the list.
    if (module == nullptr || module->icons == nullptr || place >= module->iconCount) return nullptr;
    const ICONRESOURCE* resource = module->icons[place];
    if (resource == nullptr || resource->imageCount <= 0) return nullptr;
    const ICONIMAGE* best = &resource->images[0];
    for (int i = 0; i < resource->imageCount; ++i) {
        const ICONIMAGE& image = resource->images[i];
        bool full = image.width == 32 && image.height == 32;
        bool bestFull = best->width == 32 && best->height == 32;
        // Any 32x32 image displaces one of another size, whatever its colours; between two 32x32
        // images only strictly more colours win, so a tie keeps the earlier. Sizes 16x16, 32x32
        // with 2 colours, 32x32 with 16 colours end at the third.
        if (full && (!bestFull || image.colors > best->colors)) best = &image;
    }
    return best;
}

}  // namespace glimra::look

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    using namespace glimra;
    if (!IS_INTRESOURCE(name)) return 0;  // icons are named by number here
    WORD id = RESOURCE_NUMBER(name);
    if (instance == 0) return look::SystemIconImage(id) != nullptr ? id : 0;
    Platform& platform = Platform::current();
    const MODULERESOURCES* module = platform.module();
    // Only the running module's own instance has icons to search; any other instance gets 0.
    if (module == nullptr || instance != platform.moduleInstance() || module->icons == nullptr)
        return 0;
    for (int i = 0; i < module->iconCount; ++i)
        if (module->icons[i] != nullptr && module->icons[i]->id == id &&
            module->icons[i]->imageCount > 0)
            return static_cast<HICON>(look::IconModuleBase + i);
    return 0;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    const ICONIMAGE* image = glimra::look::IconImage(icon);
    if (image == nullptr) return FALSE;
    return glimra::Platform::current().gdi().drawIconImage(dc, x, y, *image);
}
