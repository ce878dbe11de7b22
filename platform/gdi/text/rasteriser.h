// One face at one pixel size, rendered as Windows 3.1 drew text: hinted for monochrome
// and one bit a pixel, never smoothed. Glyphs are rendered once and kept.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace glimra::text {

struct Glyph {
    int advance = 0;     // whole pixels to the next character's origin
    int subAdvance = 0;  // the same in sixty-fourths of a pixel, unrounded
    int left = 0;        // first bitmap column, relative to the origin
    int top = 0;         // first bitmap row, relative to the cell top
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bits;  // width * height, 1 = ink, top row first
    bool ink(int x, int y) const { return bits[static_cast<std::size_t>(y) * width + x] != 0; }
};

struct FaceMetrics {
    int height = 0;  // the cell: ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int averageWidth = 0;  // of a-z and A-Z, rounded: what dialog base units are made of
    int maxWidth = 0;
};

class Rasteriser {
public:
    enum class Weight { Regular, Bold };
    // Opens the face file at `pixelSize` pixels to the em; std::runtime_error when the file
    // cannot be read as a face.
    Rasteriser(const std::string& file, int pixelSize, Weight weight = Weight::Regular);
    ~Rasteriser();
    Rasteriser(const Rasteriser&) = delete;
    Rasteriser& operator=(const Rasteriser&) = delete;

    const FaceMetrics& metrics() const { return metrics_; }
    // A byte of the Windows character set.
    const Glyph& glyph(unsigned char c);
    // In sixty-fourths of a pixel (text::SubPixels).
    int advance(unsigned char c) { return glyph(c).subAdvance; }

private:
    struct Library;
    Glyph render(unsigned char c);

    std::unique_ptr<Library> ft_;
    Weight weight_;
    FaceMetrics metrics_;
    std::array<std::unique_ptr<Glyph>, 256> glyphs_;
};

}  // namespace glimra::text
