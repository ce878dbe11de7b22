// How the emulated screen reaches the real one: the fit of the screen in a window of any
// size, and the conversion of its pixels through the system palette as it stands.
#include <gtest/gtest.h>

#ifdef GLIMRA_HAVE_SDL

#include <win31.h>

#include <cstring>
#include <vector>

#include "display/sdl/frame_conversion.h"
#include "display/sdl/viewport.h"

namespace glimra {
namespace {

struct FitCase {
    int screenWidth, screenHeight, windowWidth, windowHeight;
    int left, top, width, height;
};

TEST(SdlViewport, FitsTheScreenKeepingItsProportions) {
    const FitCase cases[] = {
        {640, 480, 640, 480, 0, 0, 640, 480},         // the window of --window
        {640, 480, 1280, 960, 0, 0, 1280, 960},       // twice the size
        {640, 480, 1920, 1080, 240, 0, 1440, 1080},   // bars left and right
        {640, 480, 640, 1000, 0, 260, 640, 480},      // bars above and below
        {1920, 1080, 1920, 1080, 0, 0, 1920, 1080},   // full screen at the display's size
        {4000, 3000, 800, 600, 0, 0, 800, 600},       // shown smaller
        {16383, 1, 100, 100, 0, 49, 100, 1},          // never less than a pixel
        {640, 480, 0, 0, 0, 0, 1, 1},                 // a window not shown yet
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screenWidth << "x" << c.screenHeight << " in " << c.windowWidth
                                          << "x" << c.windowHeight);
        Viewport v(c.screenWidth, c.screenHeight, c.windowWidth, c.windowHeight);
        EXPECT_EQ(v.left(), c.left);
        EXPECT_EQ(v.top(), c.top);
        EXPECT_EQ(v.width(), c.width);
        EXPECT_EQ(v.height(), c.height);
    }
}

TEST(SdlViewport, EveryScreenPixelComesBackFromTheWindow) {
    // Warping to a screen pixel and reading the pointer there must give the same pixel,
    // or the platform's own cursor moves would look like the user's.
    struct Sizes {
        int screenWidth, screenHeight, windowWidth, windowHeight;
    };
    const Sizes sizes[] = {
        {640, 480, 640, 480}, {640, 480, 1280, 960}, {640, 480, 1920, 1080}, {10, 7, 11, 8}, {3, 3, 700, 20},
    };
    for (const Sizes& c : sizes) {
        Viewport v(c.screenWidth, c.screenHeight, c.windowWidth, c.windowHeight);
        for (int x = 0; x < c.screenWidth; ++x)
            for (int y = 0; y < c.screenHeight; ++y) {
                const ScreenPoint w = v.toWindow(x, y);
                ASSERT_EQ(v.toScreen(w.x, w.y), (ScreenPoint{x, y}))
                    << c.screenWidth << "x" << c.screenHeight << " in " << c.windowWidth << "x" << c.windowHeight
                    << " at " << x << "," << y;
            }
    }
}

TEST(SdlViewport, PositionsOffThePictureAreAtItsNearestEdge) {
    Viewport v(640, 480, 1920, 1080);  // the picture spans x = 240..1679
    EXPECT_EQ(v.toScreen(0, 0), (ScreenPoint{0, 0}));
    EXPECT_EQ(v.toScreen(239, 540), (ScreenPoint{0, 240}));
    EXPECT_EQ(v.toScreen(1680, 1079), (ScreenPoint{639, 479}));
    EXPECT_EQ(v.toScreen(-100, -100), (ScreenPoint{0, 0}));
    EXPECT_EQ(v.toScreen(5000, 5000), (ScreenPoint{639, 479}));
}

// Rows of `width` words with `pad` spare words at the end of each, filled with a marker.
struct Frame {
    Frame(int width, int height, int pad)
        : pitchWords(width + pad), words(static_cast<std::size_t>(pitchWords * height), Marker) {}
    std::uint32_t at(int x, int y) const { return words[static_cast<std::size_t>(y * pitchWords + x)]; }
    int pitch() const { return pitchWords * 4; }

    static constexpr std::uint32_t Marker = 0xDEADBEEF;
    int pitchWords;
    std::vector<std::uint32_t> words;
};

TEST(SdlFrames, PaletteDevicePixelsGoThroughTheSystemPalette) {
    SystemPalette system;
    Surface pixels(3, 2);
    const Pixel slots[] = {0, 7, 9, 246, 250, 255};
    for (int i = 0; i < 6; ++i) pixels.set(i % 3, i / 3, slots[i]);

    Frame frame(3, 2, 2);
    const PaletteLut lut = PaletteLutOf(system);
    ConvertFrame(pixels, &lut, frame.words.data(), frame.pitch());
    for (int i = 0; i < 6; ++i) {
        const Rgb c = system.colour(static_cast<int>(slots[i]));
        const std::uint32_t expected = 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
        EXPECT_EQ(frame.at(i % 3, i / 3), expected) << "slot " << slots[i];
    }
    EXPECT_EQ(frame.at(0, 0), 0xFF000000u);  // black
    EXPECT_EQ(frame.at(1, 0), 0xFFC0C0C0u);  // the desktop's light grey
    EXPECT_EQ(frame.at(2, 1), 0xFFFFFFFFu);  // white
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(frame.at(3, y), Frame::Marker) << "row " << y << " padding";
        EXPECT_EQ(frame.at(4, y), Frame::Marker) << "row " << y << " padding";
    }
}

TEST(SdlFrames, APaletteStepRecoloursTheNextFrameWithoutAPixelChanged) {
    SystemPalette system;
    LogicalPalette palette({PALETTEENTRY{10, 20, 30, PC_RESERVED}, PALETTEENTRY{40, 50, 60, PC_RESERVED}});
    const HPALETTE handle = 0x1234;
    ASSERT_EQ(system.realize(handle, palette, true), 2u);
    const int first = system.slotFor(handle, palette, 0);
    const int second = system.slotFor(handle, palette, 1);

    Surface pixels(2, 1);
    pixels.set(0, 0, static_cast<Pixel>(first));
    pixels.set(1, 0, static_cast<Pixel>(second));
    const std::vector<Pixel> before = pixels.pixels();

    Frame frame(2, 1, 0);
    PaletteLut lut = PaletteLutOf(system);
    ConvertFrame(pixels, &lut, frame.words.data(), frame.pitch());
    EXPECT_EQ(frame.at(0, 0), 0xFF0A141Eu);
    EXPECT_EQ(frame.at(1, 0), 0xFF28323Cu);

    palette.entry(0) = PALETTEENTRY{200, 100, 0, PC_RESERVED};
    ASSERT_TRUE(system.animate(handle, palette, 0));
    lut = PaletteLutOf(system);
    ConvertFrame(pixels, &lut, frame.words.data(), frame.pitch());
    EXPECT_EQ(frame.at(0, 0), 0xFFC86400u);
    EXPECT_EQ(frame.at(1, 0), 0xFF28323Cu);
    EXPECT_EQ(pixels.pixels(), before);
}

TEST(SdlFrames, DirectColourPixelsAreTakenAsTheyStand) {
    Surface pixels(2, 2);
    const Pixel colours[] = {0x000000, 0x123456, 0xFFFFFF, 0xC0C0C0};
    for (int i = 0; i < 4; ++i) pixels.set(i % 2, i / 2, colours[i]);
    Frame frame(2, 2, 1);
    ConvertFrame(pixels, nullptr, frame.words.data(), frame.pitch());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frame.at(i % 2, i / 2), 0xFF000000u | colours[i]);
    EXPECT_EQ(frame.at(2, 0), Frame::Marker);
    EXPECT_EQ(frame.at(2, 1), Frame::Marker);
}

}  // namespace
}  // namespace glimra

#else

TEST(SdlFrames, NeedsTheSdlBackend) { GTEST_SKIP() << "built without the SDL backend"; }

#endif
