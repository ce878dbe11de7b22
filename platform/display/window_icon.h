// The real window's icon: the module's own icon resource, as the host shows it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "win31/resources.h"

namespace glimra {

constexpr UINT WindowIconResource = 102;

using WindowIconPixels = std::array<std::uint32_t, 32 * 32>;  // 0xAARRGGBB, top row first

// The 32 x 32 image of icon `id` with the most colours, its transparent pixels clear;
// none when the module has no such icon or no 32 x 32 image of it.
std::optional<WindowIconPixels> ModuleIconPixels(const MODULERESOURCES& resources,
                                                 UINT id = WindowIconResource);

}  // namespace glimra
