/*
 * Loads a whole file into memory and decodes it with libpng's simplified API, first the header,
 * then the pixels as RGB.
 */
#include "png_read.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace glimra::testing {

std::string ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

PngImage ReadPng(const std::filesystem::path& file) {
    std::string bytes = ReadFileBytes(file);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw std::runtime_error(file.string() + ": " + image.message);
    PngImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // Both flags describe the file's own format, so they are taken before the request for RGB
    // below overwrites it. The colour map bit is masked out, so a palette of RGB entries counts as
    // RGB too.
    out.eightBitRgb = (image.format & ~PNG_FORMAT_FLAG_COLORMAP) == PNG_FORMAT_RGB;
    out.colourMapped = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    image.format = PNG_FORMAT_RGB;
    // Three bytes a pixel, rows unpadded: 4 by 2 takes 24.
    out.rgb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 3);
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr))
        throw std::runtime_error(file.string() + ": " + image.message);
    return out;
}

}  // namespace glimra::testing
