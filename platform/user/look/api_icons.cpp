// LoadIcon and DrawIcon.
#include "gdi/gdi.h"
#include "platform.h"
#include "user/look/icons.h"
#include "win31/dialogs.h"

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    using namespace glimra;
    // A name given as a string pointer is refused before RESOURCE_NUMBER treats it as a number.
    if (!IS_INTRESOURCE(name)) return 0;  // icons are named by number here
    WORD id = RESOURCE_NUMBER(name);
    if (instance == 0) return look::SystemIconImage(id) != nullptr ? id : 0;
    Platform& platform = Platform::current();
    const MODULERESOURCES* module = platform.module();
    if (module == nullptr || instance != platform.moduleInstance() || module->icons == nullptr)
        return 0;
    // The handle carries the place in the list, not the id: an icon found at place 2 gives 0x8002.
    // With duplicate ids the first wins, and entries without images are passed over because
    // IconImage would answer null for them.
    for (int i = 0; i < module->iconCount; ++i)
        if (module->icons[i] != nullptr && module->icons[i]->id == id &&
            module->icons[i]->imageCount > 0)
            return static_cast<HICON>(look::IconModuleBase + i);
    return 0;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    glimra::Platform& platform = glimra::Platform::current();
    const ICONIMAGE* image = glimra::look::IconImage(platform.module(), icon);
    if (image == nullptr) return FALSE;
    return platform.gdi().drawIconImage(dc, x, y, *image);
}
