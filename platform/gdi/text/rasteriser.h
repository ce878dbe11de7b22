// One face at one pixel size, rendered as Windows 3.1 drew text: hinted for monochrome
// and one bit a pixel, never smoothed. Glyphs are rendered once and kept.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gdi/text/layout.h"

namespace glimra::text {

struct Glyph {
    int advance = 0;     // whole pixels to the next character's origin, at least the ink's
    int subAdvance = 0;  // the pen's move in sixty-fourths of a pixel, unrounded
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
    // A byte of the Windows character set, its outline moved right by `phase` eighths of
    // a pixel (text::Phases) before it is turned into pixels.
    const Glyph& glyph(unsigned char c, int phase = 0);
    // In sixty-fourths of a pixel (text::SubPixels).
    int advance(unsigned char c) { return glyph(c).subAdvance; }
    // How far right of its whole pixel the glyph drawn at `phase` reaches (text::ReachOf).
    int reach(unsigned char c, int phase);

private:
    struct Library;
    Glyph render(unsigned char c, int phase);

    std::unique_ptr<Library> ft_;
    Weight weight_;
    FaceMetrics metrics_;
    std::array<std::array<std::unique_ptr<Glyph>, Phases>, 256> glyphs_;
};

}  // namespace glimra::text
