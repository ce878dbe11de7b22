// The pixels of one top-level window, or of the composed screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

namespace glimra {

// A pixel's value: on the 256-colour palette device a system-palette index (0..255); in the
// other modes a colour, 0x00RRGGBB.
using Pixel = std::uint32_t;

// How a surface keeps its pixels. A slot needs one byte, and a palette device's screen at
// a quarter of the size is what lets the host's own 32-bit picture be the only full-size
// one.
enum class PixelFormat {
    Slots8,     // one byte a pixel: std::uint8_t
    Colours32,  // one word a pixel: Pixel
};

class Surface {
public:
    Surface(PixelFormat format, int width, int height, Pixel fill = 0);

    PixelFormat format() const { return format_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t bytesPerPixel() const { return format_ == PixelFormat::Slots8 ? 1 : 4; }
    // Rows lie one after the other without a gap, top row first.
    std::size_t pixelCount() const {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    }

    // Row y as the format's own element: std::uint8_t for Slots8, Pixel for Colours32.
    // Asking for the other element is a programming error (std::bad_variant_access).
    template <typename Element>
    Element* row(int y) {
        return std::get<std::vector<Element>>(pixels_).data() +
               static_cast<std::size_t>(y) * width_;
    }
    template <typename Element>
    const Element* row(int y) const {
        return std::get<std::vector<Element>>(pixels_).data() +
               static_cast<std::size_t>(y) * width_;
    }

    Pixel at(int x, int y) const;
    // A slot surface keeps the low byte of `p`.
    void set(int x, int y, Pixel p);
    // Every pixel's value, top row first.
    std::vector<Pixel> values() const;

    // Calls body(y, row) for the rows [top, bottom), each row typed by the format, so
    // that one generic loop serves both formats with its element type known when it is
    // compiled.
    template <typename Body>
    void forRows(int top, int bottom, Body&& body) {
        if (format_ == PixelFormat::Slots8) {
            for (int y = top; y < bottom; ++y) body(y, row<std::uint8_t>(y));
        } else {
            for (int y = top; y < bottom; ++y) body(y, row<Pixel>(y));
        }
    }
    template <typename Body>
    void forRows(int top, int bottom, Body&& body) const {
        if (format_ == PixelFormat::Slots8) {
            for (int y = top; y < bottom; ++y) body(y, row<std::uint8_t>(y));
        } else {
            for (int y = top; y < bottom; ++y) body(y, row<Pixel>(y));
        }
    }

    // Keeps what fits of the old pixels.
    void resize(int width, int height, Pixel fill = 0);

private:
    PixelFormat format_;
    int width_;
    int height_;
    std::variant<std::vector<std::uint8_t>, std::vector<Pixel>> pixels_;
};

// The element type that a row pointer handed out by forRows points to.
template <typename RowPointer>
using ElementOf = std::remove_const_t<std::remove_pointer_t<RowPointer>>;

}  // namespace glimra
