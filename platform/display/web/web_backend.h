// The web backend: the emulated screen in the page's canvas, input from the page, and a
// real clock whose waits end by the page's timers. Plain types only: the page's side is
// in page_bridge.cpp and app/web/page_host.js.
#pragma once

#include <memory>
#include <string>

#include "display/backend.h"
#include "platform_config.h"

namespace glimra {

// The backend for `config`: the screen of its size, 640 x 480 when it has none.
std::unique_ptr<Backend> MakeWebBackend(const PlatformConfig& config, std::string& error);

}  // namespace glimra
