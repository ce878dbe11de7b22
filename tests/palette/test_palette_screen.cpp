// The animator seen on the screen: a picture blitted once through its palette changes
// colour on the 256-colour display without a pixel being rewritten, and keeps the colours
// of its blit on a display without a palette.
#include <cstring>
#include <vector>

#include "animator_fixture.h"
#include "gdi/gdi.h"

namespace glimra::testing {
namespace {

// A picture whose column x holds palette index x is blitted once, the palette is animated, and the
// screen is compared with its earlier state. Open makes the window, its DC and the animator and
// shows the first palette; BlitIndexRamp then draws through that palette, and Animate moves it on.
// The blit has to follow Open's first tick, since the picture is compared with the palette current
// at that moment. Pixels gives the composed pixel values and Rgb the colours they show, so either
// can change without the other.
constexpr int Width = 235;
constexpr int Height = 12;
constexpr int Stride = 236;  // rows are padded to four bytes

class PaletteScreenTest : public AnimatorFixture {
protected:
    void Open(int colors) {
        platform_ = std::make_unique<TestPlatform>(Display(colors));
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = DefWindowProc;
        windowClass.hInstance = platform_->instance();
        windowClass.hbrBackground = GetStockObject(BLACK_BRUSH);
        windowClass.lpszClassName = "PaletteScreenTest";
        ASSERT_NE(RegisterClass(&windowClass), 0);
        // The window lies at the screen's origin and on top, so picture coordinates are also
        // screen coordinates in ExpectPictureShows.
        window_ = CreateWindowEx(WS_EX_TOPMOST, "PaletteScreenTest", "", WS_POPUP | WS_VISIBLE, 0,
                                 0, 640, 480, 0, 0, platform_->instance(), nullptr);
        ASSERT_NE(window_, 0);
        dc_ = GetDC(window_);
        ASSERT_NE(dc_, 0);
        animator_ = CreateAnimator(dc_);
        ASSERT_NE(animator_, nullptr);
        // Effect 2 has neither ramp nor Fade nor spikes, and a palette lasts one second, short
        // enough for Animate to pass a change.
        Configure(2, 1, 10, 1);
        NewPalette(animator_);
        // A tick at the counter value of creation is not due, so the clock has to move first.
        AdvanceVirtualTick(1);
        PaletteTick(animator_, 9);  // the first palette is shown
    }

    // Replaces the base version because this DC belongs to window_ and must be released with it.
    // The animator goes first, while the DC whose palette it restores still exists.
    void TearDown() override {
        if (animator_ != nullptr) DestroyAnimator(animator_);
        animator_ = nullptr;
        if (dc_ != 0) ReleaseDC(window_, dc_);
        dc_ = 0;
        if (window_ != 0) DestroyWindow(window_);
    }

    // Pixel x of every row is palette index x.
    void BlitIndexRamp() {
        // With DIB_PAL_COLORS the colour table holds 16-bit indexes into the DC's palette instead
        // of RGB values, so each entry takes a WORD.
        std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + AnimatedEntries * sizeof(WORD));
        BITMAPINFOHEADER header{};
        header.biSize = sizeof(BITMAPINFOHEADER);
        header.biWidth = Width;
        header.biHeight = Height;
        header.biPlanes = 1;
        header.biBitCount = 8;
        header.biCompression = BI_RGB;
        header.biClrUsed = AnimatedEntries;
        std::memcpy(info.data(), &header, sizeof header);
        // The table maps i to i, so a byte in the picture names the palette entry of the same
        // number.
        for (WORD i = 0; i < AnimatedEntries; ++i)
            std::memcpy(info.data() + sizeof header + i * sizeof(WORD), &i, sizeof i);
        std::vector<BYTE> bits(Stride * Height);
        // All rows are alike, so the bottom-up row order of a positive biHeight makes no
        // difference.
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                bits[static_cast<std::size_t>(y * Stride + x)] = static_cast<BYTE>(x);
        ASSERT_EQ(
            SetDIBitsToDevice(dc_, 0, 0, Width, Height, 0, 0, 0, Height, bits.data(),
                              reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_PAL_COLORS),
            Height);
    }

    Screen& screen() { return platform_->platform().gdi().screen(); }
    std::vector<Pixel> Pixels() { return screen().compose().values(); }
    std::vector<std::uint8_t> Rgb() {
        std::vector<std::uint8_t> rgb;
        screen().toRgb(rgb);
        return rgb;
    }
    // The screen shows entry x of `palette` in column x of the picture.
    void ExpectPictureShows(const Channels& palette) {
        std::vector<std::uint8_t> rgb = Rgb();
        int w = screen().width();
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                // Three bytes a pixel, in rows as wide as the screen, not the picture.
                std::size_t at = static_cast<std::size_t>((y * w + x) * 3);
                ASSERT_EQ(rgb[at], palette[0][x]) << "x " << x << " y " << y;
                ASSERT_EQ(rgb[at + 1], palette[1][x]) << "x " << x << " y " << y;
                ASSERT_EQ(rgb[at + 2], palette[2][x]) << "x " << x << " y " << y;
            }
        }
    }
    // A few hundred steps, with palette changes among them.
    void Animate() {
        for (int tick = 0; tick < 300; ++tick) {
            // With an interval of 9, a tick each 10 ms is due every time; 300 of them cover three
            // seconds.
            AdvanceVirtualTick(10);
            PaletteTick(animator_, 9);
        }
    }

    HWND window_ = 0;
};

TEST_F(PaletteScreenTest, On256ColoursThePictureChangesColourWithItsPixelsUntouched) {
    Open(256);
    BlitIndexRamp();
    Channels shownAtBlit = Copy(animator_->Current);
    ExpectPictureShows(shownAtBlit);
    // Taken before the animation, to show that the colours change through the palette alone.
    std::vector<Pixel> pixels = Pixels();
    std::vector<std::uint8_t> rgb = Rgb();

    Animate();
    EXPECT_EQ(Pixels(), pixels);
    EXPECT_NE(Rgb(), rgb);
    EXPECT_NE(Copy(animator_->Current), shownAtBlit);
    ExpectPictureShows(Copy(animator_->Current));
}

TEST_F(PaletteScreenTest, WithoutAPaletteThePictureKeepsTheColoursOfItsBlit) {
    // This many colours means true colour: the blit turns indexes into colours, and later palette
    // changes cannot reach them.
    Open(16777216);
    BlitIndexRamp();
    Channels shownAtBlit = Copy(animator_->Current);
    ExpectPictureShows(shownAtBlit);
    std::vector<std::uint8_t> rgb = Rgb();

    Animate();
    EXPECT_NE(Copy(animator_->Current), shownAtBlit) << "palette changes went on";
    EXPECT_EQ(Rgb(), rgb);
}

}  // namespace
}  // namespace glimra::testing
