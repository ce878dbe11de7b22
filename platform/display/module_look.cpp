/*
 * Takes a module's icon and title from its resources; the icon is set first, so a module without a
 * description still returns with it.
 */
#include "display/module_look.h"

#include <string_view>

#include "display/window_icon.h"

namespace glimra {

ModuleLook LookOfModule(const MODULERESOURCES& resources) {
    ModuleLook look;
    look.icon = ModuleIconPixels(resources);
    if (resources.definition == nullptr || resources.definition->description == nullptr)
        return look;
    std::string_view description = resources.definition->description;
    constexpr std::string_view SaverPrefix = "SCRNSAVE : ";
    // The match is exact, blanks included: "SCRNSAVE : Stars" gives "Stars", while
    // "SCRNSAVE:Stars" stays whole as the title.
    if (description.starts_with(SaverPrefix)) description.remove_prefix(SaverPrefix.size());
    look.title = std::string(description);
    return look;
}

}  // namespace glimra
