// Snapshots as files: 8-bit RGB PNG, or for a screen of palette slots an 8-bit PNG with
// that palette as its own (the same pixels, a third of the bytes to compress); top row
// first, nothing in the file that depends on when or where it was written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace glimra {

// The PNG bytes of a `width` x `height` image of RGB triples, top row first.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb);

// The PNG bytes of a `width` x `height` image of palette indices, top row first, whose
// colours are `palette`: RGB triples, 1 to 256 of them. Throws std::invalid_argument when
// the sizes do not match or an index has no colour.
std::vector<std::uint8_t> EncodePalettePng(int width, int height,
                                           const std::vector<std::uint8_t>& indices,
                                           const std::vector<std::uint8_t>& palette);

// Writes PNG bytes to `path` whole or not at all: a temporary file beside it, then a
// rename. Throws std::runtime_error naming the file and the cause.
void WritePngFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& png);
// The same for an image of RGB triples.
void WritePngFile(const std::filesystem::path& path, int width, int height,
                  const std::vector<std::uint8_t>& rgb);

}  // namespace glimra
