/*
 * Checks when the screen tells its backend of a change: once for a run of changes, and again only
 * after the screen has been looked at through compose() or toRgb(). Each test drives a
 * CountingPlatform through drawing and palette calls and compares the counter its backend raises.
 * Both set the counter to 0 after a compose(), so that the notices of the setup don't count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "test_platform.h"
#include "window_fixture.h"

namespace glimra {
namespace {

using testing::MakePopup;

// A backend that counts how often it is told that the screen changed.
class CountingBackend final : public Backend {
public:
    explicit CountingBackend(int* notices) : notices_(notices) {}
    int screenWidth() const override { return 32; }
    int screenHeight() const override { return 24; }
    void collectInput(std::uint32_t, InputSink&) override {}
    void screenChanged() override { ++*notices_; }

private:
    int* notices_;
};

struct CountingPlatform {
    explicit CountingPlatform(int colors)
        : platform(std::make_unique<CountingBackend>(&notices), {.colors = colors}) {}
    // Must stand before platform: members are initialized in this order, and the backend writes
    // through the address from the moment it is made until the platform is gone.
    int notices = 0;
    testing::TestPlatform platform;
};

TEST(ScreenNotice, OncePerChangeUntilTheScreenIsLookedAt) {
    CountingPlatform cp(256);
    HWND w = MakePopup(0, 0, 8, 8);
    HDC dc = GetDC(w);
    EXPECT_GE(cp.notices, 1);  // the window appeared
    Screen& screen = cp.platform.platform().gdi().screen();
    screen.compose();
    cp.notices = 0;
    PatBlt(dc, 0, 0, 2, 2, WHITENESS);
    EXPECT_EQ(cp.notices, 1);
    PatBlt(dc, 0, 0, 2, 2, BLACKNESS);
    EXPECT_EQ(cp.notices, 1);  // told already, and the backend has not looked since
    std::vector<std::uint8_t> rgb;
    // Reading the pixels out counts as the look that lets the next change be told; without it the
    // silence checked below would prove nothing.
    screen.toRgb(rgb);
    PatBlt(dc, 100, 100, 2, 2, BLACKNESS);  // outside the window: nothing changed
    HDC desktop = GetDC(0);
    PatBlt(desktop, 0, 0, 32, 24, WHITENESS);  // the desktop shows nothing of it
    EXPECT_EQ(cp.notices, 1);

    LOGPALETTE lp{0x300, 1, {{5, 5, 5, PC_RESERVED}}};
    HPALETTE palette = CreatePalette(&lp);
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    EXPECT_EQ(cp.notices, 2);  // a slot took a new colour
    screen.compose();
    // The entry already has this colour, so there is no notice even though compose() has just
    // looked.
    PALETTEENTRY same{5, 5, 5, PC_RESERVED};
    AnimatePalette(palette, 0, 1, &same);
    EXPECT_EQ(cp.notices, 2);
    PALETTEENTRY next{6, 5, 5, PC_RESERVED};
    AnimatePalette(palette, 0, 1, &next);
    EXPECT_EQ(cp.notices, 3);
}

TEST(ScreenNotice, AnimationWithoutPaletteDeviceChangesNothingOnScreen) {
    CountingPlatform cp(16777216);
    HWND w = MakePopup(0, 0, 8, 8);
    HDC dc = GetDC(w);
    LOGPALETTE lp{0x300, 1, {{5, 5, 5, PC_RESERVED}}};
    HPALETTE palette = CreatePalette(&lp);
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    cp.platform.platform().gdi().screen().compose();
    cp.notices = 0;
    PALETTEENTRY next{6, 5, 5, PC_RESERVED};
    AnimatePalette(palette, 0, 1, &next);
    EXPECT_EQ(cp.notices, 0);
}

}  // namespace
}  // namespace glimra
