// SDL's events as the input translator reads them.
#pragma once

#include <SDL.h>

#include "display/shared/host_event.h"

namespace glimra {

// `event` field by field in SDL's own numbers; an event the translator has no use for is
// of kind Other.
HostEvent HostEventOf(const SDL_Event& event);

}  // namespace glimra
