// How the emulated screen reaches the real one: the fit of the screen in a window of any
// size, and its pixels seen through the system palette as it stands.
#include <gtest/gtest.h>

#ifdef GLIMRA_HAVE_SDL

#include <win31.h>

#include <vector>

#include "display/sdl/frame_source.h"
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
        // A scale the monitor's sides do not divide: a whole multiple, not a column or
        // row of pixels one wider than the rest.
        {640, 480, 1281, 961, 0, 0, 1280, 960},
        {640, 480, 1923, 1442, 1, 1, 1920, 1440},
        {10, 10, 23, 23, 0, 0, 23, 23},               // well past a multiple: the fit
        {10, 10, 23, 21, 1, 0, 20, 20},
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
        {640, 480, 1281, 961}, {320, 240, 1283, 962},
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

// What a frame shows: `source` blitted into a 32-bit surface, as every target takes it.
class Shown {
public:
    explicit Shown(SDL_Surface* source)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_BlitSurface(source, nullptr, surface_, nullptr);
    }
    ~Shown() { SDL_FreeSurface(surface_); }
    Shown(const Shown&) = delete;
    Shown& operator=(const Shown&) = delete;
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface_->pixels)[y * surface_->pitch / 4 + x];
    }

private:
    SDL_Surface* surface_;
};

std::uint32_t Argb(Rgb c) { return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

TEST(SdlFrames, PaletteDevicePixelsGoThroughTheSystemPalette) {
    SystemPalette system;
    Surface pixels(PixelFormat::Slots8, 3, 2);
    const Pixel slots[] = {0, 7, 9, 246, 250, 255};
    for (int i = 0; i < 6; ++i) pixels.set(i % 3, i / 3, slots[i]);

    FrameSource source;
    SDL_Surface* frame = source.update(pixels, &system);
    ASSERT_NE(frame, nullptr);
    Shown shown(frame);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(shown.at(i % 3, i / 3), Argb(system.colour(static_cast<int>(slots[i])))) << "slot " << slots[i];
    EXPECT_EQ(shown.at(0, 0), 0xFF000000u);  // black
    EXPECT_EQ(shown.at(1, 0), 0xFFC0C0C0u);  // the desktop's light grey
    EXPECT_EQ(shown.at(2, 1), 0xFFFFFFFFu);  // white
}

TEST(SdlFrames, APaletteStepRecoloursTheNextFrameWithoutAPixelChanged) {
    SystemPalette system;
    LogicalPalette palette({PALETTEENTRY{10, 20, 30, PC_RESERVED}, PALETTEENTRY{40, 50, 60, PC_RESERVED}});
    const HPALETTE handle = 0x1234;
    ASSERT_EQ(system.realize(handle, palette, true), 2u);
    Surface pixels(PixelFormat::Slots8, 2, 1);
    pixels.set(0, 0, static_cast<Pixel>(system.slotFor(handle, palette, 0)));
    pixels.set(1, 0, static_cast<Pixel>(system.slotFor(handle, palette, 1)));
    const std::vector<Pixel> before = pixels.values();

    FrameSource source;
    {
        Shown shown(source.update(pixels, &system));
        EXPECT_EQ(shown.at(0, 0), 0xFF0A141Eu);
        EXPECT_EQ(shown.at(1, 0), 0xFF28323Cu);
    }
    palette.entry(0) = PALETTEENTRY{200, 100, 0, PC_RESERVED};
    ASSERT_TRUE(system.animate(handle, palette, 0));
    {
        Shown shown(source.update(pixels, &system));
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
        FrameSource source;
        {
            SDL_Surface* frame = source.update(pixels, c.palette);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->pixels, c.palette != nullptr ? static_cast<const void*>(pixels.row<std::uint8_t>(0))
                                                          : static_cast<const void*>(pixels.row<Pixel>(0)));
            Shown shown(frame);
            EXPECT_EQ(shown.at(1, 1), 0xFF000000u);
        }
        pixels.set(1, 1, c.drawn);
        {
            Shown shown(source.update(pixels, c.palette));
            EXPECT_EQ(shown.at(1, 1), c.shown);
        }
        // Other pixels, another size: the frame follows them.
        Surface larger(c.format, 3, 1, c.drawn);
        Shown shown(source.update(larger, c.palette));
        EXPECT_EQ(shown.at(2, 0), c.shown);
    }
}

TEST(SdlFrames, DirectColourPixelsAreTakenAsTheyStand) {
    Surface pixels(PixelFormat::Colours32, 2, 2);
    const Pixel colours[] = {0x000000, 0x123456, 0xFFFFFF, 0xC0C0C0};
    for (int i = 0; i < 4; ++i) pixels.set(i % 2, i / 2, colours[i]);
    FrameSource source;
    SDL_Surface* frame = source.update(pixels, nullptr);
    ASSERT_NE(frame, nullptr);
    Shown shown(frame);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shown.at(i % 2, i / 2), 0xFF000000u | colours[i]);
}

TEST(SdlFrames, TheOwnPaletteBlitShowsWhatSdlsBlitShows) {
    // Widths that leave pixels over after the four-at-a-time part, both 32-bit formats
    // the targets come in, and rows of targets that start off the 16-byte boundary.
    SystemPalette system;
    struct Case {
        int width, height;
        Uint32 format;
        int offset;  // pixels from the start of a wider surface
    };
    for (const Case& c : {Case{1, 1, SDL_PIXELFORMAT_RGB888, 0}, Case{7, 3, SDL_PIXELFORMAT_ARGB8888, 0},
                          Case{33, 5, SDL_PIXELFORMAT_RGB888, 1}, Case{64, 2, SDL_PIXELFORMAT_ARGB8888, 3}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " at " << c.offset);
        Surface pixels(PixelFormat::Slots8, c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) pixels.set(x, y, static_cast<Pixel>((x * 37 + y * 101) % 256));
        FrameSource source;
        SDL_Surface* frame = source.update(pixels, &system);
        ASSERT_NE(frame, nullptr);

        SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, c.width + c.offset, c.height, 32, c.format);
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<std::uint8_t*>(wide->pixels) + 4 * c.offset, c.width, c.height, 32, wide->pitch, c.format);
        SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, c.format);
        BlitFrame(frame, target);
        SDL_BlitSurface(frame, nullptr, expected, nullptr);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const auto* got = static_cast<const std::uint32_t*>(target->pixels) + y * target->pitch / 4 + x;
                const auto* want = static_cast<const std::uint32_t*>(expected->pixels) + y * expected->pitch / 4 + x;
                // RGB888 leaves its top byte to the writer.
                const std::uint32_t mask = c.format == SDL_PIXELFORMAT_RGB888 ? 0x00FFFFFFu : 0xFFFFFFFFu;
                ASSERT_EQ(*got & mask, *want & mask) << "at " << x << "," << y;
            }
        SDL_FreeSurface(expected);
        SDL_FreeSurface(target);
        SDL_FreeSurface(wide);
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
    for (const Case& c : {Case{true, 5, 3, 2, 0, 0}, Case{true, 7, 2, 3, 1, 2}, Case{true, 3, 3, 4, 2, 1},
                          Case{true, 4, 1, 1, 1, 1}, Case{false, 5, 3, 2, 3, 0}, Case{false, 2, 2, 4, 0, 1}}) {
        SCOPED_TRACE(::testing::Message() << (c.palette ? "slots " : "direct ") << c.width << "x" << c.height
                                          << " times " << c.factor << " at " << c.left << "," << c.top);
        Surface pixels(c.palette ? PixelFormat::Slots8 : PixelFormat::Colours32, c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                pixels.set(x, y, c.palette ? static_cast<Pixel>((x * 37 + y * 101) % 256)
                                           : static_cast<Pixel>(0x010203u * static_cast<unsigned>(x + 7 * y)));
        FrameSource source;
        SDL_Surface* frame = source.update(pixels, c.palette ? &system : nullptr);
        ASSERT_NE(frame, nullptr);
        SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_RGB888);
        BlitFrame(frame, plain);
        const int w = c.left + c.width * c.factor + 2;
        const int h = c.top + c.height * c.factor + 1;
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        SDL_FillRect(target, nullptr, Sentinel);
        ASSERT_TRUE(BlitFrameEnlarged(frame, target, c.left, c.top, c.factor));
        auto at = [](SDL_Surface* s, int x, int y) {
            return static_cast<const std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] & 0x00FFFFFFu;
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int sx = x - c.left;
                const int sy = y - c.top;
                const bool inside = sx >= 0 && sy >= 0 && sx < c.width * c.factor && sy < c.height * c.factor;
                ASSERT_EQ(at(target, x, y), inside ? at(plain, sx / c.factor, sy / c.factor) : Sentinel)
                    << "at " << x << "," << y;
            }
        // A place that reaches past the target is refused whole.
        SDL_FillRect(target, nullptr, Sentinel);
        EXPECT_FALSE(BlitFrameEnlarged(frame, target, c.left + 3, c.top, c.factor));
        EXPECT_FALSE(BlitFrameEnlarged(frame, target, c.left, -1, c.factor));
        EXPECT_EQ(at(target, c.left, c.top), Sentinel);
        SDL_FreeSurface(target);
        SDL_FreeSurface(plain);
    }
}

}  // namespace
}  // namespace glimra

#else

TEST(SdlFrames, NeedsTheSdlBackend) { GTEST_SKIP() << "built without the SDL backend"; }

#endif
