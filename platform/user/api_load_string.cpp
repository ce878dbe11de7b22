// LoadString: a text of the module's string table.
#include <algorithm>
#include <cstring>

#include "platform.h"
#include "win31/user.h"

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferSize) {
    glimra::Platform& platform = glimra::Platform::current();
    // The failure switch comes before everything else, so a simulated failure looks like a missing
    // string: 0, with the buffer untouched.
    if (platform.failures().shouldFail(glimra::Service::LoadString)) return 0;
    const MODULERESOURCES* module = platform.module();
    if (module == nullptr || instance != platform.moduleInstance()) return 0;
    if (buffer == nullptr || bufferSize <= 0) return 0;
    for (int i = 0; i < module->stringCount; ++i) {
        const STRINGRESOURCE& s = module->strings[i];
        if (s.id != id || s.text == nullptr) continue;
        // One byte is kept for the terminator: with bufferSize 4, "Hello" gives n = 3, and "Hel"
        // is stored. The check above keeps bufferSize - 1 from going negative before the unsigned
        // cast.
        std::size_t n =
            std::min<std::size_t>(std::strlen(s.text), static_cast<std::size_t>(bufferSize - 1));
        std::memcpy(buffer, s.text, n);
        buffer[n] = '\0';
        return static_cast<int>(n);
    }
    return 0;
}
