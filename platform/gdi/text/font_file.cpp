/*
 * Tries three fixed folders in order and returns the first path that names a regular file.
 */
#include "gdi/text/font_file.h"

#include <array>
#include <filesystem>
#include <stdexcept>

namespace glimra::text {

std::string FindFontFile(bool bold) {
    const char* name = bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf";
    static constexpr std::array<const char*, 3> Folders{
        "/usr/share/fonts/truetype/liberation2/",
        "/usr/share/fonts/truetype/liberation/",
        "/usr/local/share/fonts/truetype/liberation2/",
    };
    for (const char* folder : Folders) {
        std::string path = std::string(folder) + name;
        // With an error code passed in, a folder that is absent or cannot be read counts as a miss
        // instead of throwing, and the search moves on.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored)) return path;
    }
    throw std::runtime_error(std::string("the text font ") + name + " is missing from " +
                             Folders[0] + ": install the Debian package fonts-liberation2");
}

}  // namespace glimra::text
