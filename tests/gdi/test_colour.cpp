#include <gtest/gtest.h>

#include <stdexcept>

#include "gdi/colour.h"

namespace glimra {
namespace {

struct ColourCase {
    Rgb in;
    Rgb out;
};

TEST(Colour, Widen565RepeatsTheHighBits) {
    const ColourCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{255, 255, 255}, {255, 255, 255}},
        // 5 bits 10000 -> 10000100; 6 bits 100000 -> 10000010
        {{128, 128, 128}, {132, 130, 132}},
        // the low bits are dropped before widening
        {{7, 3, 7}, {0, 0, 0}},
        {{8, 4, 8}, {8, 4, 8}},
        // 11111 from 248..255, 111111 from 252..255
        {{248, 252, 250}, {255, 255, 255}},
        // 01111 -> 01111011; 011111 -> 01111101
        {{127, 127, 127}, {123, 125, 123}},
        {{200, 100, 50}, {206, 101, 49}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Widen565(c.in), c.out) << int(c.in.r) << "," << int(c.in.g) << "," << int(c.in.b);
    }
}

TEST(Colour, NearestVgaBySquaredDistanceFirstOfEquals) {
    const ColourCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{255, 255, 255}, {255, 255, 255}},
        {{192, 192, 192}, {192, 192, 192}},
        {{200, 10, 10}, {255, 0, 0}},
        {{150, 20, 20}, {128, 0, 0}},
        {{100, 100, 100}, {128, 128, 128}},
        {{32, 32, 32}, {0, 0, 0}},
        // 64 lies as far from 0 as from 128 in each channel: black comes first
        {{64, 0, 0}, {0, 0, 0}},
        // 3 x 32^2 to both greys: light grey (7) comes before dark grey (8)
        {{160, 160, 160}, {192, 192, 192}},
        {{0, 200, 200}, {0, 255, 255}},
        // 127^2 from dark yellow (3) and from yellow (11): the first wins
        {{255, 128, 0}, {128, 128, 0}},
        // 3 x 64^2 from black, dark red, dark green, ..., dark grey: black
        {{64, 64, 64}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NearestVga(c.in), c.out)
            << int(c.in.r) << "," << int(c.in.g) << "," << int(c.in.b);
    }
}

TEST(Colour, DirectPixelPerMode) {
    Rgb c{200, 100, 50};
    EXPECT_EQ(DirectPixel(ColourMode::Rgb888, c), 0x00C86432u);
    EXPECT_EQ(DirectPixel(ColourMode::Rgb565, c), 0x00CE6531u);
    EXPECT_EQ(DirectPixel(ColourMode::Vga16, c), 0x00808000u);  // dark yellow
    EXPECT_EQ(UnpackPixel(PackPixel(c)), c);
}

TEST(Colour, ModesOfTheColourCount) {
    EXPECT_EQ(ColourModeFor(256), ColourMode::Palette256);
    EXPECT_EQ(ColourModeFor(16), ColourMode::Vga16);
    EXPECT_EQ(ColourModeFor(65536), ColourMode::Rgb565);
    EXPECT_EQ(ColourModeFor(16777216), ColourMode::Rgb888);
    EXPECT_THROW(ColourModeFor(2), std::invalid_argument);
    EXPECT_THROW(ColourModeFor(0), std::invalid_argument);
}

}  // namespace
}  // namespace glimra
