// The emulated screen's pixels as the sdl backend hands them to SDL: seen through the
// system palette as it stands, read in place, and drawn by the backend's own passes
// exactly as SDL's blit draws them. SDL's surfaces need no display.
#include <gtest/gtest.h>

#ifdef GLIMRA_HAVE_SDL

#include <win31.h>

#include <vector>

#include "display/sdl/testing/frame_probe.h"
#include "gdi/logical_palette.h"

namespace glimra::testing {
namespace {

std::uint32_t Argb(Rgb c) {
    return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

TEST(SdlFrames, PaletteDevicePixelsGoThroughTheSystemPalette) {
    SystemPalette system;
    Surface pixels(PixelFormat::Slots8, 3, 2);
    const Pixel slots[] = {0, 7, 9, 246, 250, 255};
    for (int i = 0; i < 6; ++i) pixels.set(i % 3, i / 3, slots[i]);

    FrameProbe source;
    ASSERT_TRUE(source.update(pixels, &system));
    const Pixels32 shown = source.shownBySdl();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(shown.at(i % 3, i / 3), Argb(system.colour(static_cast<int>(slots[i]))))
            << "slot " << slots[i];
    EXPECT_EQ(shown.at(0, 0), 0xFF000000u);  // black
    EXPECT_EQ(shown.at(1, 0), 0xFFC0C0C0u);  // the desktop's light grey
    EXPECT_EQ(shown.at(2, 1), 0xFFFFFFFFu);  // white
}

TEST(SdlFrames, APaletteStepRecoloursTheNextFrameWithoutAPixelChanged) {
    SystemPalette system;
    LogicalPalette palette(
        {PALETTEENTRY{10, 20, 30, PC_RESERVED}, PALETTEENTRY{40, 50, 60, PC_RESERVED}});
    const HPALETTE handle = 0x1234;
    ASSERT_EQ(system.realize(handle, palette, true), 2u);
    Surface pixels(PixelFormat::Slots8, 2, 1);
    pixels.set(0, 0, static_cast<Pixel>(system.slotFor(handle, palette, 0)));
    pixels.set(1, 0, static_cast<Pixel>(system.slotFor(handle, palette, 1)));
    const std::vector<Pixel> before = pixels.values();

    FrameProbe source;
    {
        ASSERT_TRUE(source.update(pixels, &system));
        const Pixels32 shown = source.shownBySdl();
        EXPECT_EQ(shown.at(0, 0), 0xFF0A141Eu);
        EXPECT_EQ(shown.at(1, 0), 0xFF28323Cu);
    }
    palette.entry(0) = PALETTEENTRY{200, 100, 0, PC_RESERVED};
    ASSERT_TRUE(system.animate(handle, palette, 0));
    {
        ASSERT_TRUE(source.update(pixels, &system));
        const Pixels32 shown = source.shownBySdl();
        EXPECT_EQ(shown.at(0, 0), 0xFFC86400u);
        EXPECT_EQ(shown.at(1, 0), 0xFF28323Cu);
    }
    EXPECT_EQ(pixels.values(), before);
}

TEST(SdlFrames, TheFrameReadsTheComposedPixelsInPlace) {
    // The host's picture is to be the only other full-size buffer: a frame is the
    // composed pixels themselves, and a pixel drawn since the last frame shows in the next.
    SystemPalette system;
    struct Case {
        PixelFormat format;
        const SystemPalette* palette;
        Pixel drawn;
        std::uint32_t shown;
    };
    for (const Case& c : {Case{PixelFormat::Slots8, &system, 255, 0xFFFFFFFFu},
                          Case{PixelFormat::Colours32, nullptr, 0x123456, 0xFF123456u}}) {
        SCOPED_TRACE(c.palette != nullptr ? "slots" : "colours");
        Surface pixels(c.format, 2, 2, 0);
        FrameProbe source;
        ASSERT_TRUE(source.update(pixels, c.palette));
        EXPECT_EQ(source.frameData(), c.palette != nullptr
                                          ? static_cast<const void*>(pixels.row<std::uint8_t>(0))
                                          : static_cast<const void*>(pixels.row<Pixel>(0)));
        EXPECT_EQ(source.shownBySdl().at(1, 1), 0xFF000000u);
        pixels.set(1, 1, c.drawn);
        ASSERT_TRUE(source.update(pixels, c.palette));
        EXPECT_EQ(source.shownBySdl().at(1, 1), c.shown);
        // Other pixels, another size: the frame follows them.
        Surface larger(c.format, 3, 1, c.drawn);
        ASSERT_TRUE(source.update(larger, c.palette));
        EXPECT_EQ(source.shownBySdl().at(2, 0), c.shown);
    }
}

TEST(SdlFrames, DirectColourPixelsAreTakenAsTheyStand) {
    Surface pixels(PixelFormat::Colours32, 2, 2);
    const Pixel colours[] = {0x000000, 0x123456, 0xFFFFFF, 0xC0C0C0};
    for (int i = 0; i < 4; ++i) pixels.set(i % 2, i / 2, colours[i]);
    FrameProbe source;
    ASSERT_TRUE(source.update(pixels, nullptr));
    const Pixels32 shown = source.shownBySdl();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shown.at(i % 2, i / 2), 0xFF000000u | colours[i]);
}

TEST(SdlFrames, TheOwnPaletteBlitShowsWhatSdlsBlitShows) {
    // Widths that leave pixels over after the four-at-a-time part, both 32-bit formats
    // the targets come in, and rows of targets that start off the 16-byte boundary.
    SystemPalette system;
    struct Case {
        int width, height;
        WindowFormat format;
        int offset;  // pixels from the start of a wider surface
    };
    for (const Case& c :
         {Case{1, 1, WindowFormat::Rgb888, 0}, Case{7, 3, WindowFormat::Argb8888, 0},
          Case{33, 5, WindowFormat::Rgb888, 1}, Case{64, 2, WindowFormat::Argb8888, 3}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " at " << c.offset);
        Surface pixels(PixelFormat::Slots8, c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                pixels.set(x, y, static_cast<Pixel>((x * 37 + y * 101) % 256));
        FrameProbe source;
        ASSERT_TRUE(source.update(pixels, &system));

        const Pixels32 got = source.ownBlit(c.format, c.offset);
        const Pixels32 want = source.sdlBlit(c.format);
        // RGB888 leaves its top byte to the writer.
        const std::uint32_t mask = c.format == WindowFormat::Rgb888 ? 0x00FFFFFFu : 0xFFFFFFFFu;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(got.at(x, y) & mask, want.at(x, y) & mask) << "at " << x << "," << y;
    }
}

TEST(SdlFrames, AnEnlargedFrameIsEachPixelASquareInItsPlace) {
    // Both kinds of frame, every scale, widths that are no multiple of four, a place off
    // the corner; a sentinel shows that nothing beside the place is written.
    SystemPalette system;
    struct Case {
        bool palette;
        int width, height, factor, left, top;
    };
    constexpr std::uint32_t Sentinel = 0x00ABCDEF;
    for (const Case& c :
         {Case{true, 5, 3, 2, 0, 0}, Case{true, 7, 2, 3, 1, 2}, Case{true, 3, 3, 4, 2, 1},
          Case{true, 4, 1, 1, 1, 1}, Case{false, 5, 3, 2, 3, 0}, Case{false, 2, 2, 4, 0, 1}}) {
        SCOPED_TRACE(::testing::Message()
                     << (c.palette ? "slots " : "direct ") << c.width << "x" << c.height
                     << " times " << c.factor << " at " << c.left << "," << c.top);
        Surface pixels(c.palette ? PixelFormat::Slots8 : PixelFormat::Colours32, c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                pixels.set(x, y,
                           c.palette
                               ? static_cast<Pixel>((x * 37 + y * 101) % 256)
                               : static_cast<Pixel>(0x010203u * static_cast<unsigned>(x + 7 * y)));
        FrameProbe source;
        ASSERT_TRUE(source.update(pixels, c.palette ? &system : nullptr));
        const Pixels32 plain = source.ownBlit(WindowFormat::Rgb888);
        const int w = c.left + c.width * c.factor + 2;
        const int h = c.top + c.height * c.factor + 1;
        const FrameProbe::Enlarged enlarged =
            source.enlarged(w, h, Sentinel, c.left, c.top, c.factor);
        ASSERT_TRUE(enlarged.drawn);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int sx = x - c.left;
                const int sy = y - c.top;
                const bool inside =
                    sx >= 0 && sy >= 0 && sx < c.width * c.factor && sy < c.height * c.factor;
                ASSERT_EQ(enlarged.target.at(x, y) & 0x00FFFFFFu,
                          inside ? plain.at(sx / c.factor, sy / c.factor) & 0x00FFFFFFu : Sentinel)
                    << "at " << x << "," << y;
            }
        // A place that reaches past the target is refused whole.
        for (const auto& [left, top] : {std::pair{c.left + 3, c.top}, std::pair{c.left, -1}}) {
            const FrameProbe::Enlarged refused =
                source.enlarged(w, h, Sentinel, left, top, c.factor);
            EXPECT_FALSE(refused.drawn) << "at " << left << "," << top;
            EXPECT_EQ(refused.target.at(c.left, c.top) & 0x00FFFFFFu, Sentinel);
        }
    }
}

}  // namespace
}  // namespace glimra::testing

#else

TEST(SdlFrames, NeedsTheSdlBackend) { GTEST_SKIP() << "built without the SDL backend"; }

#endif
