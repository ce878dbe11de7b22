/*
 * Reads device capabilities through DCs of a test platform and compares them with fixed
 * expectations. The platform's options choose the colour count and screen size, so it has to be
 * built before GetDC is called. One test walks the four colour modes with a fresh platform per
 * pass; the other looks at screen size, an unknown index and handles that are no longer valid.
 */
#include <gtest/gtest.h>

#include "platform_options.h"
#include "test_platform.h"
#include "win31.h"

namespace glimra {
namespace {

using testing::Options;
using testing::TestPlatform;
using testing::TestPlatformOptions;

struct CapsCase {
    int colors;
    int bitsPixel;
    // NUMCOLORS is 20 with a palette, the static colours and not the 256 slots, and -1 at 16 and
    // 24 bits a pixel.
    int numColors;
    // Compared as a whole value, so an extra capability bit fails the test as a missing one does.
    int rasterCaps;
    int sizePalette;
    int numReserved;
};

TEST(DeviceCaps, EveryColourMode) {
    const CapsCase cases[] = {
        {256, 8, 20, RC_BITBLT | RC_DIBTODEV | RC_PALETTE, 256, 20},
        {16, 4, 16, RC_BITBLT | RC_DIBTODEV, 0, 0},
        {65536, 16, -1, RC_BITBLT | RC_DIBTODEV, 0, 0},
        {16777216, 24, -1, RC_BITBLT | RC_DIBTODEV, 0, 0},
    };
    for (const auto& c : cases) {
        TestPlatform tp(Options(c.colors, 800, 600));
        HDC dc = GetDC(0);
        ASSERT_NE(dc, 0);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 800) << c.colors;
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 600) << c.colors;
        EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), c.bitsPixel) << c.colors;
        EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1) << c.colors;
        EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), c.numColors) << c.colors;
        EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS), c.rasterCaps) << c.colors;
        EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), c.sizePalette) << c.colors;
        EXPECT_EQ(GetDeviceCaps(dc, NUMRESERVED), c.numReserved) << c.colors;
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96) << c.colors;
        EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY) << c.colors;
        EXPECT_EQ(ReleaseDC(0, dc), 1);
    }
}

TEST(DeviceCaps, ScreenSizeOfTheBackendAndOfEveryDC) {
    TestPlatform tp(Options(256, 1366, 1));
    HDC desktop = GetDC(GetDesktopWindow());
    ASSERT_NE(desktop, 0);
    EXPECT_EQ(GetDeviceCaps(desktop, HORZRES), 1366);
    EXPECT_EQ(GetDeviceCaps(desktop, VERTRES), 1);
    // 1366 pixels * 25.4 / 96 is 361.4, cut to 361.
    EXPECT_EQ(GetDeviceCaps(desktop, HORZSIZE), 361);  // millimetres at 96 dpi
    EXPECT_EQ(GetDeviceCaps(desktop, 9999), 0);
    // A DC that is not (any more) gives nothing.
    ReleaseDC(GetDesktopWindow(), desktop);
    EXPECT_EQ(GetDeviceCaps(desktop, HORZRES), 0);
    EXPECT_EQ(GetDeviceCaps(0, RASTERCAPS), 0);
}

}  // namespace
}  // namespace glimra
