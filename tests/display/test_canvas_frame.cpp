// The canvas's pixels: RGBA bytes in memory order, converted only where the screen changed,
// and whole when the palette changed under pixels that did not.
#include <gtest/gtest.h>

#include <array>

#include "display/web/canvas_frame.h"
#include "gdi/logical_palette.h"

namespace glimra::testing {
namespace {

// Feeds small frames to a canvas and checks both the box that update() reports and the bytes it
// leaves. A frame brings a surface, a changed box, a version and, for slot pixels, the system
// palette. The canvas converts everything on the first frame, on a new size or after a palette
// change, and otherwise only the changed box. The palette tests share a fixture that realises one
// animated entry before any pixel uses its slot.
std::array<std::uint8_t, 4> CanvasAt(const CanvasFrame& canvas, int x, int y) {
    const std::uint8_t* p = canvas.rgba() + (static_cast<std::size_t>(y) * canvas.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A 256-colour screen whose slot `slot_` animates.
class PaletteCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        // Realising comes first, because it gives the logical entry the system slot that is read
        // next and stored in the pixel.
        ASSERT_EQ(palette_.realize(Handle, logical_, true), 1u);
        slot_ = logical_.slot(0);
        pixels_.set(1, 1, slot_);
        pixels_.set(2, 0, 255);  // white, a static slot
    }
    void animateTo(BYTE r, BYTE g, BYTE b) {
        // PC_RESERVED is kept because it marks an entry as open to animation. The slot stays the
        // same, so pixels that hold it change colour without being written.
        logical_.entry(0) = {r, g, b, PC_RESERVED};
        ASSERT_EQ(palette_.animate(Handle, logical_, 0, 1), 1);
    }
    // The version stays at 1, so these tests tell frames apart only by the changed box and the
    // state of the palette.
    PixelFrame frame(Rect changed) const { return {&pixels_, changed, 1, &palette_}; }

    static constexpr HPALETTE Handle = 0x2222;
    SystemPalette palette_;
    LogicalPalette logical_{{{10, 20, 30, PC_RESERVED}}};
    Surface pixels_{PixelFormat::Slots8, 4, 3};
    int slot_ = 0;
    CanvasFrame canvas_;
};

TEST_F(PaletteCanvas, TheFirstFrameIsConvertedWholeThroughThePalette) {
    // The box passed in is empty, yet all of the 4 x 3 canvas is reported, since there was no
    // earlier picture to keep.
    EXPECT_EQ(canvas_.update(frame({})), (Rect{0, 0, 4, 3}));
    ASSERT_EQ(canvas_.width(), 4);
    ASSERT_EQ(canvas_.height(), 3);
    EXPECT_EQ(CanvasAt(canvas_, 1, 1), (std::array<std::uint8_t, 4>{10, 20, 30, 255}));
    EXPECT_EQ(CanvasAt(canvas_, 2, 0), (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(CanvasAt(canvas_, 0, 0), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
}

TEST_F(PaletteCanvas, APaletteStepRedrawsEverythingThoughNoPixelChanged) {
    canvas_.update(frame({}));
    animateTo(200, 100, 50);
    EXPECT_EQ(canvas_.update(frame({})), (Rect{0, 0, 4, 3}));
    EXPECT_EQ(CanvasAt(canvas_, 1, 1), (std::array<std::uint8_t, 4>{200, 100, 50, 255}));
}

TEST_F(PaletteCanvas, WithThePaletteStillOnlyTheChangedPartIsConverted) {
    canvas_.update(frame({}));
    // The same frame again, with palette and pixels untouched, converts nothing.
    EXPECT_TRUE(canvas_.update(frame({})).empty());
    pixels_.set(0, 2, 255);
    pixels_.set(3, 2, 255);  // outside what the frame says changed: left as it was
    // Right and bottom are exclusive, so {0, 2, 1, 3} is the single pixel (0, 2).
    EXPECT_EQ(canvas_.update(frame({0, 2, 1, 3})), (Rect{0, 2, 1, 3}));
    EXPECT_EQ(CanvasAt(canvas_, 0, 2), (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(CanvasAt(canvas_, 3, 2), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
}

TEST(ColourCanvas, ColoursBecomeRgbaAndANewSizeIsDrawnWhole) {
    Surface pixels(PixelFormat::Colours32, 3, 2);
    pixels.set(2, 1, 0x123456);
    CanvasFrame canvas;
    // Only one pixel is named as changed, but the canvas had no size before, so all 3 x 2 are
    // converted.
    EXPECT_EQ(canvas.update({&pixels, {2, 1, 3, 2}, 1, nullptr}), (Rect{0, 0, 3, 2}));
    EXPECT_EQ(CanvasAt(canvas, 2, 1), (std::array<std::uint8_t, 4>{0x12, 0x34, 0x56, 255}));
    pixels.set(0, 0, 0xFF0000);
    // A box larger than the surface is cut to it: 9 x 9 comes back as 3 x 2.
    EXPECT_EQ(canvas.update({&pixels, {0, 0, 9, 9}, 2, nullptr}), (Rect{0, 0, 3, 2}));
    EXPECT_EQ(CanvasAt(canvas, 0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    Surface wider(PixelFormat::Colours32, 5, 2, 0x00FF00);
    // The box is empty, but the width went from 3 to 5, which forces a whole redraw.
    EXPECT_EQ(canvas.update({&wider, {}, 3, nullptr}), (Rect{0, 0, 5, 2}));
    EXPECT_EQ(CanvasAt(canvas, 4, 1), (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
}

}  // namespace
}  // namespace glimra::testing
