// A surface keeps a byte a pixel on the palette device and a word in the other modes; both
// must hold, give back and keep through a resize exactly the values drawn into them.
#include <gtest/gtest.h>

#include <vector>

#include "gdi/surface.h"

namespace glimra {
namespace {

struct FormatCase {
    PixelFormat format;
    Pixel value;  // a pixel as drawn
    Pixel kept;   // as the surface gives it back
    std::size_t bytes;
};

const FormatCase Formats[] = {
    {PixelFormat::Slots8, 0x1F7, 0xF7, 1},  // a slot is one byte: the low one
    {PixelFormat::Colours32, 0xC0FFEE, 0xC0FFEE, 4},
};

TEST(Surface, HoldsEachPixelInItsFormat) {
    for (const FormatCase& c : Formats) {
        SCOPED_TRACE(c.bytes);
        Surface s(c.format, 3, 2, 7);
        EXPECT_EQ(s.bytesPerPixel(), c.bytes);
        EXPECT_EQ(s.values(), std::vector<Pixel>(6, 7));
        s.set(2, 1, c.value);
        EXPECT_EQ(s.at(2, 1), c.kept);
        EXPECT_EQ(s.values(), (std::vector<Pixel>{7, 7, 7, 7, 7, c.kept}));
        // The rows handed out are those at() reads, one after the other.
        std::vector<int> rows;
        s.forRows(0, 2, [&](int y, auto* row) {
            rows.push_back(y);
            EXPECT_EQ(static_cast<Pixel>(row[2]), s.at(2, y));
        });
        EXPECT_EQ(rows, (std::vector<int>{0, 1}));
    }
}

TEST(Surface, AResizeKeepsWhatFitsAndFillsTheRest) {
    for (const FormatCase& c : Formats) {
        SCOPED_TRACE(c.bytes);
        Surface s(c.format, 3, 2, 1);
        s.set(0, 0, 2);
        s.set(2, 1, 3);
        s.resize(2, 3, 9);  // narrower and taller
        EXPECT_EQ(s.format(), c.format);
        EXPECT_EQ(s.values(), (std::vector<Pixel>{2, 1, 1, 1, 9, 9}));
        s.resize(4, 1, 5);  // wider and lower
        EXPECT_EQ(s.values(), (std::vector<Pixel>{2, 1, 5, 5}));
    }
}

}  // namespace
}  // namespace glimra
