/*
 * Checks the command line first, then reads an integer setting whose section, key and file names
 * come from the module's string resources.
 */
#include "screen_lock.h"

#include "options.h"
#include "resources/string_table.h"

namespace glimra {

bool LocksTheScreen(HINSTANCE module, std::string_view commandLine) {
    if (!IsSaverCommandLine(commandLine)) return false;
    char section[64] = {};
    char key[64] = {};
    char file[64] = {};
    if (LoadString(module, IDS_SETTINGS_SECTION, section, sizeof section) == 0 ||
        LoadString(module, IDS_PWPROTECTED_KEY, key, sizeof key) == 0 ||
        LoadString(module, IDS_INI_FILE_NAME, file, sizeof file) == 0)
        return false;
    // A missing file, section or key gives the default 0, so the run counts as unlocked.
    return GetPrivateProfileInt(section, key, 0, file) != 0;
}

}  // namespace glimra
