/*
 * Looks through device folders for entries whose names begin with a known graphics prefix, and
 * stops at the first match.
 */
#include "display/sdl/graphics_device.h"

#include <initializer_list>
#include <string>
#include <system_error>

namespace glimra {

namespace {

bool AnyNamed(const std::filesystem::path& folder, std::initializer_list<const char*> starts) {
    std::error_code error;
    // A folder that is missing or cannot be read sets `error`, which ends the loop with no match.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        for (const char* start : starts)
            if (name.rfind(start, 0) == 0) return true;
    }
    return false;
}

}  // namespace

bool HasGraphicsDevice(const std::filesystem::path& devices) {
    return AnyNamed(devices / "dri", {"card", "renderD"}) || AnyNamed(devices, {"nvidia"});
}

}  // namespace glimra
