// The fit of the emulated screen in a real window of any size, and the pointer's way
// back through it.
#include <gtest/gtest.h>

#include "display/shared/viewport.h"

namespace glimra {
namespace {

struct FitCase {
    int screenWidth, screenHeight, windowWidth, windowHeight;
    int left, top, width, height;
};

TEST(SdlViewport, FitsTheScreenKeepingItsProportions) {
    const FitCase cases[] = {
        {640, 480, 640, 480, 0, 0, 640, 480},        // the window of --window
        {640, 480, 1280, 960, 0, 0, 1280, 960},      // twice the size
        {640, 480, 1920, 1080, 240, 0, 1440, 1080},  // bars left and right
        {640, 480, 640, 1000, 0, 260, 640, 480},     // bars above and below
        {1920, 1080, 1920, 1080, 0, 0, 1920, 1080},  // full screen at the display's size
        {4000, 3000, 800, 600, 0, 0, 800, 600},      // shown smaller
        {16383, 1, 100, 100, 0, 49, 100, 1},         // never less than a pixel
        {640, 480, 0, 0, 0, 0, 1, 1},                // a window not shown yet
        // A scale the monitor's sides do not divide: a whole multiple, not a column or
        // row of pixels one wider than the rest.
        {640, 480, 1281, 961, 0, 0, 1280, 960},
        {640, 480, 1923, 1442, 1, 1, 1920, 1440},
        {10, 10, 23, 23, 0, 0, 23, 23},  // well past a multiple: the fit
        {10, 10, 23, 21, 1, 0, 20, 20},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screenWidth << "x" << c.screenHeight << " in "
                                          << c.windowWidth << "x" << c.windowHeight);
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
        {640, 480, 640, 480}, {640, 480, 1280, 960}, {640, 480, 1920, 1080}, {10, 7, 11, 8},
        {3, 3, 700, 20},      {640, 480, 1281, 961}, {320, 240, 1283, 962},
    };
    for (const Sizes& c : sizes) {
        Viewport v(c.screenWidth, c.screenHeight, c.windowWidth, c.windowHeight);
        for (int x = 0; x < c.screenWidth; ++x)
            for (int y = 0; y < c.screenHeight; ++y) {
                const ScreenPoint w = v.toWindow(x, y);
                ASSERT_EQ(v.toScreen(w.x, w.y), (ScreenPoint{x, y}))
                    << c.screenWidth << "x" << c.screenHeight << " in " << c.windowWidth << "x"
                    << c.windowHeight << " at " << x << "," << y;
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

}  // namespace
}  // namespace glimra
