// A frame drawn into window pixels smaller than itself, as a smaller monitor shows the
// screen: each window pixel the average of the frame pixels it covers, so that a stroke of
// one pixel is never dropped whatever its place; a place that cannot be filled is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/shared/frame_shrinking.h"

namespace glimra {
namespace {

constexpr std::uint32_t White = 0x00FFFFFF;
constexpr std::uint32_t Sentinel = 0x00ABCDEF;

// 32-bit pixels in rows `pitch` bytes apart, a few bytes wider than the pixels.
struct Pixels {
    Pixels(int w, int h, std::uint32_t fill)
        : width(w), height(h), pitch(w * 4 + 8), bytes(static_cast<std::size_t>(pitch * h)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) set(x, y, fill);
    }
    void set(int x, int y, std::uint32_t p) {
        std::memcpy(&bytes[static_cast<std::size_t>(y * pitch + 4 * x)], &p, 4);
    }
    std::uint32_t at(int x, int y) const {
        std::uint32_t p = 0;
        std::memcpy(&p, &bytes[static_cast<std::size_t>(y * pitch + 4 * x)], 4);
        return p;
    }
    FrameRows frame() const { return {bytes.data(), pitch, width, height, false}; }
    TargetRows target() { return {bytes.data(), pitch, width, height}; }
    int width;
    int height;
    int pitch;
    std::vector<std::uint8_t> bytes;
};

TEST(FrameShrinking, EachPixelIsTheAverageOfWhatItCovers) {
    struct Case {
        const char* name;
        int frameWidth;
        int frameHeight;
        std::vector<std::uint32_t> frame;  // row by row
        int width;
        int height;
        std::vector<std::uint32_t> shown;
    };
    const Case cases[] = {
        {"same size: a copy", 2, 1, {0x00102030, 0x00405060}, 2, 1, {0x00102030, 0x00405060}},
        {"two to one across", 2, 1, {0x00000000, 0x00FEFEFE}, 1, 1, {0x007F7F7F}},
        {"two by two to one",
         2,
         2,
         {0x00000000, 0x00FF0000, 0x0000FF00, 0x000000FF},
         1,
         1,
         {0x00404040}},
        // Three to two: the middle pixel shared half and half.
        {"three to two",
         3,
         1,
         {0x00000000, 0x00000000, 0x00FFFFFF},
         2,
         1,
         {0x00000000, 0x00AAAAAA}},
        {"each byte on its own", 2, 1, {0xFF000000, 0x01000000}, 1, 1, {0x80000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels frame(c.frameWidth, c.frameHeight, 0);
        for (int i = 0; i < c.frameWidth * c.frameHeight; ++i)
            frame.set(i % c.frameWidth, i / c.frameWidth, c.frame[static_cast<std::size_t>(i)]);
        Pixels target(c.width + 2, c.height + 2, Sentinel);
        ASSERT_TRUE(ShrinkFrame(frame.frame(), {}, target.target(), {1, 1, c.width, c.height}));
        for (int y = 0; y < c.height + 2; ++y)
            for (int x = 0; x < c.width + 2; ++x) {
                const bool inside = x >= 1 && x <= c.width && y >= 1 && y <= c.height;
                const std::uint32_t expected =
                    inside ? c.shown[static_cast<std::size_t>((y - 1) * c.width + x - 1)]
                           : Sentinel;
                EXPECT_EQ(target.at(x, y), expected) << x << "," << y;
            }
    }
}

TEST(FrameShrinking, SlotsShowTheirColoursAveraged) {
    SlotColours colours;
    colours.pixel[3] = 0x00000000;
    colours.pixel[200] = 0x00FEFEFE;
    std::vector<std::uint8_t> slots = {3, 200, 0, 0};  // one row, a pitch of 4
    Pixels target(1, 1, Sentinel);
    ASSERT_TRUE(ShrinkFrame({slots.data(), 4, 2, 1, true}, colours, target.target(), {0, 0, 1, 1}));
    EXPECT_EQ(target.at(0, 0), 0x007F7F7Fu);
}

// A black stroke one pixel wide on white, at every place across a frame shown narrower
// (30 on 20 is 1920 on 1280): it always leaves a mark, at least as dark as half of it
// spread over one target pixel, and its ink is kept. Taking the nearest pixel instead drops it at some places
// ("Pas svord"). 273 on 88 is a size where a target pixel's shares, each rounded on its
// own, would add up to more than a whole.
TEST(FrameShrinking, AStrokeOfOnePixelIsNeverDropped) {
    struct Case {
        int from;
        int to;
    };
    for (Case c : {Case{30, 20}, Case{40, 20}, Case{50, 20}, Case{61, 20}, Case{273, 88}}) {
        for (int stroke = 0; stroke < c.from; ++stroke) {
            SCOPED_TRACE(std::to_string(c.from) + " on " + std::to_string(c.to) + ", stroke at " +
                         std::to_string(stroke));
            Pixels frame(c.from, 4, White);
            for (int y = 0; y < 4; ++y) frame.set(stroke, y, 0);
            Pixels target(c.to, 3, Sentinel);
            ASSERT_TRUE(ShrinkFrame(frame.frame(), {}, target.target(), {0, 0, c.to, 3}));
            int darkest = 255;
            double ink = 0;
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < c.to; ++x) {
                    const int level = static_cast<int>(target.at(x, y) & 0xFF);
                    darkest = std::min(darkest, level);
                    ink += 255 - level;
                }
            // A stroke split between two target pixels gives at least half of itself to
            // one: that one is darkened by its share, less rounding.
            EXPECT_LE(darkest, 255 - 255 * c.to / (2 * c.from) + 2);
            // The stroke's 4 x 255 of ink over from x 4 pixels, on to x 3: a level of
            // rounding a pixel.
            EXPECT_NEAR(ink, 4.0 * 255 * (c.to * 3.0) / (c.from * 4.0), c.to * 3.0);
        }
    }
}

TEST(FrameShrinking, APlaceThatCannotBeFilledIsRefusedWhole) {
    Pixels frame(4, 4, 0x00123456);
    struct Case {
        const char* name;
        TargetPlace place;
    };
    const Case cases[] = {
        {"empty", {0, 0, 0, 3}},
        {"wider than the frame", {0, 0, 5, 3}},
        {"taller than the frame", {0, 0, 3, 5}},
        {"past the target's right", {2, 0, 3, 3}},
        {"past the target's bottom", {0, 2, 3, 3}},
        {"left of the target", {-1, 0, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels target(4, 4, Sentinel);
        EXPECT_FALSE(ShrinkFrame(frame.frame(), {}, target.target(), c.place));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(target.at(x, y), Sentinel);
    }
}

}  // namespace
}  // namespace glimra
