// Whether the machine has a graphics processor that OpenGL could draw on.
#pragma once

#include <filesystem>

namespace glimra {

// Whether `devices` (the machine's /dev) holds a device node OpenGL could draw on besides
// the processor: a DRM one (dri/card*, dri/renderD*) or an NVIDIA one (nvidia*). Without
// one every OpenGL draws on the processor, and asking a driver which is not worth its time.
bool HasGraphicsDevice(const std::filesystem::path& devices = "/dev");

}  // namespace glimra
