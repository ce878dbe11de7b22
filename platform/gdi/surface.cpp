/*
 * Keeps a rectangle of pixels in one vector whose element type is fixed by the format at
 * construction; single-pixel access looks that type up per call, while whole-surface work goes
 * through forRows.
 */
#include "gdi/surface.h"

#include <algorithm>

namespace glimra {

namespace {

using Slots = std::vector<std::uint8_t>;
using Colours = std::vector<Pixel>;

}  // namespace

Surface::Surface(PixelFormat format, int width, int height, Pixel fill)
    : format_(format), width_(width), height_(height) {
    const std::size_t count = pixelCount();
    if (format == PixelFormat::Slots8)
        pixels_.emplace<Slots>(count, static_cast<std::uint8_t>(fill));
    else pixels_.emplace<Colours>(count, fill);
}

Pixel Surface::at(int x, int y) const {
    // Callers keep x and y inside the surface: x == width_ would address the first pixel of the
    // next row.
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    if (const Slots* slots = std::get_if<Slots>(&pixels_)) return (*slots)[i];
    return std::get<Colours>(pixels_)[i];
}

void Surface::set(int x, int y, Pixel p) {
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    if (Slots* slots = std::get_if<Slots>(&pixels_)) (*slots)[i] = static_cast<std::uint8_t>(p);
    else std::get<Colours>(pixels_)[i] = p;
}

std::vector<Pixel> Surface::values() const {
    std::vector<Pixel> out;
    out.reserve(pixelCount());
    forRows(0, height_, [&](int, const auto* row) { out.insert(out.end(), row, row + width_); });
    return out;
}

void Surface::resize(int width, int height, Pixel fill) {
    Surface next(format_, width, height, fill);
    // Growing from 4 to 6 columns copies 4 and leaves 2 at `fill`; shrinking to 3 copies 3. Rows
    // below the old height keep `fill` as well.
    const int keptWidth = std::min(width, width_);
    next.forRows(0, std::min(height, height_), [&](int y, auto* to) {
        const auto* from = row<ElementOf<decltype(to)>>(y);
        std::copy(from, from + keptWidth, to);
    });
    *this = std::move(next);
}

}  // namespace glimra
