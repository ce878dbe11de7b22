/*
 * Decodes a PNG file with libpng's simplified interface and shows it on the canvas as one wholly
 * changed frame, giving libpng's message when either reading step fails.
 */
#include "display/web/still_frame.h"

#include <png.h>

#include <cstdint>
#include <vector>

#include "display/web/page_bridge.h"

namespace glimra {

bool ShowStillFrame(const std::filesystem::path& file, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
        error = file.string() + ": " + image.message;
        return false;
    }
    // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format: 640 x 480 at 4
    // bytes a pixel takes 1,228,800 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        error = file.string() + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    page::ShowPixels(rgba.data(), width, height, 0, 0, width, height, page::Now());
    return true;
}

}  // namespace glimra
