// The pixels of one top-level window, or of the composed screen.
#pragma once

#include <cstdint>
#include <vector>

namespace glimra {

// On the 256-colour palette device a pixel is a system-palette index (0..255); in the
// other modes it is a colour, 0x00RRGGBB.
using Pixel = std::uint32_t;

class Surface {
public:
    Surface(int width, int height, Pixel fill = 0)
        : width_(width), height_(height),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Pixel* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Pixel* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    Pixel at(int x, int y) const { return row(y)[x]; }
    void set(int x, int y, Pixel p) { row(y)[x] = p; }
    std::vector<Pixel>& pixels() { return pixels_; }
    const std::vector<Pixel>& pixels() const { return pixels_; }

    // Keeps what fits of the old pixels.
    void resize(int width, int height, Pixel fill = 0);

private:
    int width_;
    int height_;
    std::vector<Pixel> pixels_;
};

inline void Surface::resize(int width, int height, Pixel fill) {
    std::vector<Pixel> next(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    for (int y = 0; y < height && y < height_; ++y)
        for (int x = 0; x < width && x < width_; ++x)
            next[static_cast<std::size_t>(y) * width + x] = at(x, y);
    width_ = width;
    height_ = height;
    pixels_ = std::move(next);
}

}  // namespace glimra
