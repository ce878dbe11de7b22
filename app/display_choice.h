// Which backend shows the screen, made from the settled options.
#pragma once

#include <memory>
#include <string>

#include "display/backend.h"
#include "platform_config.h"

namespace glimra {

// The sdl backend for `config`; null with a one-line reason in `error` when there is no
// display to open, or when this build has none.
std::unique_ptr<Backend> MakeRealDisplay(const PlatformConfig& config, std::string& error);

}  // namespace glimra
