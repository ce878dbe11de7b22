// Snapshots as files: 8-bit RGB PNG, top row first, nothing in the file that depends on
// when or where it was written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace glimra {

// The PNG bytes of a `width` x `height` image of RGB triples, top row first.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb);

// Writes the image to `path` whole or not at all: a temporary file beside it, then a
// rename. Throws std::runtime_error naming the file and the cause.
void WritePngFile(const std::filesystem::path& path, int width, int height,
                  const std::vector<std::uint8_t>& rgb);

}  // namespace glimra
