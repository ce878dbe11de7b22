/*
 * Checks the palette PNG encoder by a round trip: an image is encoded, written to a temporary
 * folder, read back and compared with RGB pixels worked out here without the encoder. The plain
 * RGB encoder takes the same route as a cross-check. A second test feeds the palette encoder input
 * that cannot form an image and expects an exception.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "png_read.h"
#include "runtime/recording/png_writer.h"
#include "test_platform.h"

namespace glimra::testing {
namespace {

PngImage Decode(const TempDir& dir, const std::string& name, const std::vector<std::uint8_t>& png) {
    WritePngFile(dir.path() / name, png);
    return ReadPng(dir.path() / name);
}

// A palette image reads back as the RGB image its palette makes of it, whatever the
// size of the palette, and the same bytes come out of the same image every time.
TEST(PalettePng, ReadsBackAsTheColoursItsPaletteGivesItsPixels) {
    TempDir dir;
    // Both ends of the allowed range, the size just below the full one, and small sizes between.
    for (int entries : {1, 2, 17, 255, 256}) {
        SCOPED_TRACE(std::to_string(entries) + " colours");
        const int width = 37;
        const int height = 11;
        std::vector<std::uint8_t> palette(3 * static_cast<std::size_t>(entries));
        // Entry k starts with the byte 11k + 7 modulo 256, which differs for all 256 entries, so a
        // pixel given a wrong index shows as a wrong colour.
        for (std::size_t i = 0; i < palette.size(); ++i)
            palette[i] = static_cast<std::uint8_t>(i * 89 + 7);
        std::vector<std::uint8_t> indices(static_cast<std::size_t>(width * height));
        std::vector<std::uint8_t> rgb;
        for (std::size_t i = 0; i < indices.size(); ++i) {
            // The added row number shifts the pattern from row to row: with 17 colours, pixel 37,
            // the first of row 1, gets (481 + 1) % 17 = 6.
            indices[i] =
                static_cast<std::uint8_t>((i * 13 + i / width) % static_cast<std::size_t>(entries));
            for (int c = 0; c < 3; ++c)
                rgb.push_back(palette[3 * indices[i] + static_cast<std::size_t>(c)]);
        }
        const std::vector<std::uint8_t> png = EncodePalettePng(width, height, indices, palette);
        EXPECT_EQ(png, EncodePalettePng(width, height, indices, palette));
        const PngImage image = Decode(dir, "palette.png", png);
        EXPECT_TRUE(image.colourMapped);
        EXPECT_EQ(image.width, width);
        EXPECT_EQ(image.height, height);
        EXPECT_EQ(image.rgb, rgb);
        EXPECT_EQ(Decode(dir, "rgb.png", EncodePng(width, height, rgb)).rgb, image.rgb);
    }
}

TEST(PalettePng, RefusesPixelsAndPalettesThatDoNotMakeAnImage) {
    const std::vector<std::uint8_t> two = {0, 0, 0, 255, 255, 255};
    struct Case {
        const char* why;
        int width;
        int height;
        std::vector<std::uint8_t> indices;
        std::vector<std::uint8_t> palette;
    };
    // The "no width" case has no pixels either, so its count agrees with 0 x 1 and the zero side
    // itself must be refused. With two colours, index 2 is the first one past the end.
    const Case cases[] = {
        {"fewer pixels than the size", 2, 2, {0, 1, 0}, two},
        {"no width", 0, 1, {}, two},
        {"an index past the palette", 2, 1, {0, 2}, two},
        {"no palette", 1, 1, {0}, {}},
        {"a palette of part of a colour", 1, 1, {0}, {1, 2, 3, 4}},
        {"257 colours", 1, 1, {0}, std::vector<std::uint8_t>(3 * 257)},
    };
    for (const Case& c : cases)
        EXPECT_THROW(EncodePalettePng(c.width, c.height, c.indices, c.palette),
                     std::invalid_argument)
            << c.why;
}

}  // namespace
}  // namespace glimra::testing
