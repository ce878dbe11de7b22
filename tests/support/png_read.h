// Reads a PNG back for a test: its size, its RGB pixels and its raw bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace glimra::testing {

struct PngImage {
    int width = 0;
    int height = 0;
    bool eightBitRgb = false;       // the file's own format: 8 bits a channel, RGB
    bool colourMapped = false;      // the file's pixels index a palette of its own
    std::vector<std::uint8_t> rgb;  // top row first, through the palette where there is one
};

// Throws std::runtime_error when the file is not a readable PNG.
PngImage ReadPng(const std::filesystem::path& file);

std::string ReadFileBytes(const std::filesystem::path& file);

}  // namespace glimra::testing
