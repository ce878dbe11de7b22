// The real screen: a window, or the whole display, with the real keyboard and mouse.
#pragma once

#include <memory>
#include <string>

#include "display/backend.h"
#include "platform_config.h"

namespace glimra {

// Full screen unless `config.window`. Null, with `error` set to one line that names
// --display=headless, when there is no display to open.
std::unique_ptr<Backend> MakeSdlBackend(const PlatformConfig& config, std::string& error);

}  // namespace glimra
