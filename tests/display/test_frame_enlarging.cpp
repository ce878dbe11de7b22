// A frame drawn into window pixels at a whole multiple of its size: each pixel a square
// in its place, a slot as its colour, nothing written beside the place, and a place that
// does not fit refused whole.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "display/shared/frame_enlarging.h"

namespace glimra {
namespace {

constexpr std::uint32_t Sentinel = 0x00ABCDEF;

// A frame of `width` x `height` in rows a few bytes wider than its pixels, as a surface's
// pitch may be; a slot frame's colours are made up, one a slot.
struct Frame {
    Frame(bool slotFrame, int w, int h)
        : slots(slotFrame),
          width(w),
          height(h),
          pitch((w * (slotFrame ? 1 : 4) + 7) / 4 * 4 + 4),
          bytes(static_cast<std::size_t>(pitch * h)) {
        for (int i = 0; i < 256; ++i)
            colours.pixel[static_cast<std::size_t>(i)] = 0x00010307u * static_cast<unsigned>(i);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (slots) {
                    const auto slot = static_cast<std::uint8_t>((x * 37 + y * 101) % 256);
                    bytes[static_cast<std::size_t>(y * pitch + x)] = slot;
                } else {
                    const std::uint32_t pixel = 0x010203u * static_cast<unsigned>(x + 7 * y);
                    std::memcpy(&bytes[static_cast<std::size_t>(y * pitch + 4 * x)], &pixel, 4);
                }
            }
    }
    // The window pixel that frame pixel (x, y) stands for.
    std::uint32_t shown(int x, int y) const {
        if (slots) return colours.pixel[bytes[static_cast<std::size_t>(y * pitch + x)]];
        std::uint32_t pixel;
        std::memcpy(&pixel, &bytes[static_cast<std::size_t>(y * pitch + 4 * x)], 4);
        return pixel;
    }
    FrameRows rows() const { return {bytes.data(), pitch, width, height, slots}; }

    bool slots;
    int width, height, pitch;
    std::vector<std::uint8_t> bytes;
    SlotColours colours;
};

// Window pixels of `width` x `height`, every one the sentinel.
struct Target {
    Target(int w, int h) : width(w), height(h), words(static_cast<std::size_t>(w * h), Sentinel) {}
    TargetRows rows() {
        return {reinterpret_cast<std::uint8_t*>(words.data()), width * 4, width, height};
    }
    std::uint32_t at(int x, int y) const { return words[static_cast<std::size_t>(y * width + x)]; }

    int width, height;
    std::vector<std::uint32_t> words;
};

TEST(FrameEnlarging, EachPixelIsASquareInItsPlace) {
    // Both kinds of frame, every scale, widths that are no multiple of four, a place off
    // the corner, and one that fills the target to its last row and column.
    struct Case {
        bool slots;
        int width, height, factor, left, top, spareX, spareY;
    };
    const Case cases[] = {
        {true, 5, 3, 2, 0, 0, 2, 1},  {true, 7, 2, 3, 1, 2, 2, 1},  {true, 3, 3, 4, 2, 1, 2, 1},
        {true, 4, 1, 1, 1, 1, 2, 1},  {true, 9, 2, 1, 0, 0, 0, 0},  {true, 2, 3, 5, 1, 0, 0, 0},
        {false, 5, 3, 2, 3, 0, 2, 1}, {false, 2, 2, 4, 0, 1, 2, 1}, {false, 3, 2, 1, 2, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.slots ? "slots " : "direct ") << c.width << "x" << c.height << " times "
                     << c.factor << " at " << c.left << "," << c.top);
        const Frame frame(c.slots, c.width, c.height);
        Target target(c.left + c.width * c.factor + c.spareX,
                      c.top + c.height * c.factor + c.spareY);
        ASSERT_TRUE(
            EnlargeFrame(frame.rows(), frame.colours, target.rows(), c.left, c.top, c.factor));
        for (int y = 0; y < target.height; ++y)
            for (int x = 0; x < target.width; ++x) {
                const int sx = x - c.left;
                const int sy = y - c.top;
                const bool inside =
                    sx >= 0 && sy >= 0 && sx < c.width * c.factor && sy < c.height * c.factor;
                ASSERT_EQ(target.at(x, y),
                          inside ? frame.shown(sx / c.factor, sy / c.factor) : Sentinel)
                    << "at " << x << "," << y;
            }
    }
}

TEST(FrameEnlarging, APlaceThatDoesNotFitIsRefusedWhole) {
    const Frame frame(true, 4, 3);
    struct Case {
        const char* what;
        int left, top, factor;
    };
    // The target is exactly 8 x 6: the frame twice its size at (0, 0) and nowhere else.
    const Case cases[] = {
        {"one column too far right", 1, 0, 2}, {"one row too far down", 0, 1, 2},
        {"left of the target", -1, 0, 2},      {"above the target", 0, -1, 2},
        {"too large a factor", 0, 0, 3},       {"no factor", 0, 0, 0},
        {"a negative factor", 0, 0, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target target(8, 6);
        EXPECT_FALSE(
            EnlargeFrame(frame.rows(), frame.colours, target.rows(), c.left, c.top, c.factor));
        EXPECT_EQ(target.words, std::vector<std::uint32_t>(8 * 6, Sentinel))
            << "something was drawn";
    }
    Target fits(8, 6);
    EXPECT_TRUE(EnlargeFrame(frame.rows(), frame.colours, fits.rows(), 0, 0, 2));
}

}  // namespace
}  // namespace glimra
