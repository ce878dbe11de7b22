#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/pixels/slot_conversion.h"

namespace glimra {
namespace {

constexpr std::uint8_t Untouched = 0xA5;

// Four different bytes in every pixel, none the same in two slots: a path that mixes up
// bytes, slots or the halves of the table shows.
SlotColours TestColours() {
    SlotColours colours;
    std::uint32_t state = 12345;
    for (std::uint32_t& pixel : colours.pixel) {
        state = state * 1103515245u + 12345u;
        pixel = state ^ (state >> 13);
    }
    for (std::size_t slot = 0; slot < colours.pixel.size(); ++slot)
        colours.pixel[slot] =
            (colours.pixel[slot] & 0xFFFFFF00u) | static_cast<std::uint32_t>(slot);
    return colours;
}

struct Shape {
    int width;
    int height;
    std::size_t sourceOffset;  // bytes past a 64-byte boundary
    std::size_t targetOffset;
    std::ptrdiff_t extraSourcePitch;  // bytes after each row, in both
    std::ptrdiff_t extraTargetPitch;
};

std::string Describe(const Shape& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " from +" +
           std::to_string(s.sourceOffset) + " to +" + std::to_string(s.targetOffset) + " pitch +" +
           std::to_string(s.extraSourcePitch) + "/+" + std::to_string(s.extraTargetPitch);
}

// Every slot value comes in every run of 256 pixels, in an order no table walks.
std::uint8_t SlotAt(int index) { return static_cast<std::uint8_t>(index * 167 + 5); }

// Converts with `path` into a target filled with a marker, and checks every byte: the
// pixels the plain look-up gives inside the rows, the marker everywhere else.
void CheckPath(SlotPath path, const Shape& shape) {
    SCOPED_TRACE(std::string(NameOf(path)) + " " + Describe(shape));
    const SlotColours colours = TestColours();
    const std::ptrdiff_t sourcePitch = shape.width + shape.extraSourcePitch;
    const std::ptrdiff_t targetPitch = 4 * shape.width + shape.extraTargetPitch;
    alignas(64) static std::uint8_t sourceSpace[64 + 2100 * 8];
    std::vector<std::uint8_t> targetSpace(64 + 64 +
                                          static_cast<std::size_t>(targetPitch * shape.height));
    ASSERT_LE(static_cast<std::size_t>(sourcePitch * shape.height) + shape.sourceOffset,
              sizeof sourceSpace);
    std::uint8_t* source = sourceSpace + shape.sourceOffset;
    std::memset(sourceSpace, 0, sizeof sourceSpace);
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x)
            source[y * sourcePitch + x] = SlotAt(y * shape.width + x);
    std::fill(targetSpace.begin(), targetSpace.end(), Untouched);
    auto* aligned = reinterpret_cast<std::uint8_t*>(
        (reinterpret_cast<std::uintptr_t>(targetSpace.data()) + 63) & ~std::uintptr_t{63});
    std::uint8_t* target = aligned + shape.targetOffset;

    ConvertSlots(path, SlotRows{source, sourcePitch, shape.width, shape.height}, target,
                 targetPitch, colours);

    int wrong = 0;
    for (std::size_t i = 0; i < targetSpace.size() && wrong < 5; ++i) {
        const std::ptrdiff_t at = &targetSpace[i] - target;
        std::uint8_t expected = Untouched;
        if (at >= 0 && at < targetPitch * shape.height && at % targetPitch < 4 * shape.width) {
            const std::ptrdiff_t y = at / targetPitch;
            const std::ptrdiff_t inRow = at % targetPitch;
            const std::ptrdiff_t x = inRow / 4;
            const std::uint32_t pixel =
                colours.pixel[SlotAt(static_cast<int>(y * shape.width + x))];
            std::uint8_t bytes[4];
            std::memcpy(bytes, &pixel, 4);
            expected = bytes[inRow % 4];
        }
        if (targetSpace[i] != expected) {
            ADD_FAILURE() << "byte " << at << " of the target is " << int{targetSpace[i]}
                          << ", not " << int{expected};
            ++wrong;
        }
    }
}

class SlotConversion : public ::testing::TestWithParam<SlotPath> {
protected:
    void SetUp() override {
        const std::vector<SlotPath> available = AvailableSlotPaths();
        if (std::find(available.begin(), available.end(), GetParam()) == available.end())
            GTEST_SKIP() << "this processor does not run the " << NameOf(GetParam()) << " path";
    }
};

// Widths below, at and past each path's step (4, 8, 64 pixels) and its alignment, up
// to a screen's width; rows enough for every slot value to come in each.
TEST_P(SlotConversion, GivesThePlainLookUpForEverySlotAndWidth) {
    for (int width : {1,  2,  3,  4,  5,   7,   8,   9,   15,  16,  17,   31,  32,
                      33, 63, 64, 65, 127, 128, 129, 255, 256, 257, 1919, 1920})
        CheckPath(GetParam(), Shape{width, 256 / width + 2, 0, 0, 0, 0});
}

// Rows that start off any boundary, on both sides, and rows with bytes after them that
// are not the picture's.
TEST_P(SlotConversion, HonoursOffsetsAndPitches) {
    const Shape shapes[] = {
        {65, 5, 1, 0, 0, 0},    // slots off their boundary
        {65, 5, 0, 4, 0, 0},    // pixels on a word, off the vector boundary
        {65, 5, 0, 60, 0, 0},   // one pixel before a boundary
        {130, 3, 3, 1, 0, 0},   // pixels off their word: no store past the cache fits
        {200, 3, 0, 2, 0, 2},   // and each row further off
        {67, 6, 0, 0, 13, 12},  // wider rows than pixels, each row off by 12 more bytes
        {129, 4, 7, 8, 5, 36}, {1919, 3, 0, 0, 1, 4},  // a screen's odd width, rows padded
    };
    for (const Shape& shape : shapes) CheckPath(GetParam(), shape);
}

TEST_P(SlotConversion, WritesNothingForAnEmptyPicture) {
    for (const Shape& shape : {Shape{0, 4, 0, 0, 0, 16}, Shape{16, 0, 0, 0, 0, 0}})
        CheckPath(GetParam(), shape);
}

INSTANTIATE_TEST_SUITE_P(Paths, SlotConversion,
                         ::testing::Values(SlotPath::Plain, SlotPath::Sse2, SlotPath::Avx2,
                                           SlotPath::Avx512Vbmi),
                         [](const ::testing::TestParamInfo<SlotPath>& path) {
                             return std::string(NameOf(path.param));
                         });

TEST(SlotConversionChoice, TheFastestPathIsOneTheProcessorRunsAndThePlainLoopIsAlwaysThere) {
    const std::vector<SlotPath> available = AvailableSlotPaths();
    ASSERT_FALSE(available.empty());
    EXPECT_EQ(available.back(), SlotPath::Plain);
    EXPECT_EQ(FastestSlotPath(), available.front());
}

}  // namespace
}  // namespace glimra
