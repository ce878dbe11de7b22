// A window that showed its own pixels goes on through OpenGL in the same X window, and
// the change shows nothing: the picture the switch leaves, every frame after it and the
// next palette step are exactly what the screen holds. Each case opens a window on an
// Xvfb of its own (whose OpenGL the processor draws, taken here as if a graphics
// processor did) and reads the X screen back.
#include <gtest/gtest.h>

#ifdef GLIMRA_HAVE_SDL

#include <win31.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "display/sdl/testing/sdl_probe.h"
#include "gdi/logical_palette.h"
#include "xvfb_session.h"

namespace glimra::testing {
namespace {

constexpr int ScreenWidth = 8;
constexpr int ScreenHeight = 6;
constexpr int AnimatedSlots = 12;

struct Case {
    const char* name;
    bool slots;  // the 256-colour device, else colours without a palette
    int scale;   // window pixels across one of the screen
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::uint32_t Word(Rgb c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

class SwitchToOpenGl : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        tools_ = XTools::find();
        if (!tools_)
            return MissingOnThisMachine("needs Xvfb, xdpyinfo, xdotool and ImageMagick's import");
        session_ = std::make_unique<XvfbSession>(*tools_, 64, 48);
        setenv("DISPLAY", session_->display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_RENDER_DRIVER");
        std::string error;
        window_ = ProbeWindow::open(ScreenWidth, ScreenHeight, GetParam().scale, error);
        ASSERT_NE(window_, nullptr) << error;
        window_->show("switch");
        path_ = std::filesystem::path(::testing::TempDir()) /
                ("switch-" + std::to_string(getpid()) + ".png");
        entries_.clear();
        for (int i = 0; i < AnimatedSlots; ++i)
            entries_.push_back(PALETTEENTRY{static_cast<BYTE>(20 * i),
                                            static_cast<BYTE>(255 - 20 * i),
                                            static_cast<BYTE>(7 * i), PC_RESERVED});
        palette_ = std::make_unique<LogicalPalette>(entries_);
        ASSERT_EQ(system_.realize(Handle, *palette_, true), static_cast<UINT>(AnimatedSlots));
        pixels_ = GetParam().slots ? slotsScreen() : coloursScreen(0);
    }

    void TearDown() override {
        if (!path_.empty()) std::filesystem::remove(path_);
    }

    // The animated slots between static colours at the corners.
    Surface slotsScreen() {
        Surface pixels(PixelFormat::Slots8, ScreenWidth, ScreenHeight);
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                pixels.set(x, y,
                           static_cast<Pixel>(system_.slotFor(
                               Handle, *palette_, (x + y * ScreenWidth) % AnimatedSlots)));
        pixels.set(0, 0, 0);
        pixels.set(ScreenWidth - 1, ScreenHeight - 1, 255);
        return pixels;
    }

    static Surface coloursScreen(int shift) {
        Surface pixels(PixelFormat::Colours32, ScreenWidth, ScreenHeight);
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                pixels.set(x, y,
                           (static_cast<Pixel>((x * 31 + shift) & 0xFF) << 16) |
                               (static_cast<Pixel>(y * 45) << 8) |
                               static_cast<Pixel>((x * y * 13 + shift) & 0xFF));
        return pixels;
    }

    const SystemPalette* palette() const { return GetParam().slots ? &system_ : nullptr; }

    // What the window must show of `pixels_`, each screen pixel a square of the scale's side.
    std::vector<std::uint32_t> expected() const {
        const int f = GetParam().scale;
        std::vector<std::uint32_t> words;
        for (int y = 0; y < ScreenHeight * f; ++y)
            for (int x = 0; x < ScreenWidth * f; ++x) {
                const Pixel p = pixels_.at(x / f, y / f);
                words.push_back(GetParam().slots ? Word(system_.colour(static_cast<int>(p))) : p);
            }
        return words;
    }

    std::vector<std::uint32_t> shown() {
        PumpSdlEvents();
        const auto [left, top] = window_->position();
        const Screenshot shot = session_->screenshot(path_);
        const int f = GetParam().scale;
        std::vector<std::uint32_t> words;
        for (int y = 0; y < ScreenHeight * f; ++y)
            for (int x = 0; x < ScreenWidth * f; ++x) words.push_back(shot.at(left + x, top + y));
        return words;
    }

    void present() { window_->present(pixels_, version_, palette()); }

    // Presents until the window shows the screen: a frame drawn before the window is on
    // the screen is lost.
    void presentUntilShown() {
        const std::vector<std::uint32_t> wanted = expected();
        std::vector<std::uint32_t> seen;
        Eventually(
            [&] {
                present();
                seen = shown();
                return seen == wanted;
            },
            5000ms);
        EXPECT_EQ(seen, wanted) << "presented by " << window_->presentation();
    }

    static constexpr HPALETTE Handle = 0x2345;
    std::optional<XTools> tools_;
    std::unique_ptr<XvfbSession> session_;
    std::unique_ptr<ProbeWindow> window_;
    std::filesystem::path path_;
    std::vector<PALETTEENTRY> entries_;
    std::unique_ptr<LogicalPalette> palette_;
    SystemPalette system_;
    Surface pixels_{PixelFormat::Slots8, 1, 1};
    std::uint64_t version_ = 1;
};

TEST_P(SwitchToOpenGl, TheSameWindowShowsTheSamePictureAndTheNextStep) {
    ASSERT_EQ(window_->presentation(), "window pixels") << "Xvfb's OpenGL is the processor's";
    presentUntilShown();
    const std::vector<std::uint32_t> before = expected();
    const std::string window = std::to_string(window_->xWindow());
    ASSERT_EQ(session_->windowsNamed("switch"), std::vector<std::string>{window});

    std::string why;
    ASSERT_TRUE(window_->switchToOpenGl(why)) << why;
    EXPECT_EQ(window_->presentation(), "opengl");
    EXPECT_EQ(std::to_string(window_->xWindow()), window) << "the frames stay in the window";
    EXPECT_EQ(session_->windowsNamed("switch"), std::vector<std::string>{window})
        << "no second window";
    EXPECT_EQ(shown(), before) << "the switch itself changes nothing on the screen";
    // The first frames through OpenGL, the pixels not sent before, then the same again.
    for (int frame = 0; frame < 3; ++frame) {
        present();
        EXPECT_EQ(shown(), before) << "frame " << frame << " after the switch";
    }

    // The next step: new colours for the same slots, or new pixels.
    if (GetParam().slots) {
        for (int i = 0; i < AnimatedSlots; ++i) {
            palette_->entry(static_cast<std::size_t>(i)) = PALETTEENTRY{
                static_cast<BYTE>(250 - 9 * i), 30, static_cast<BYTE>(11 * i), PC_RESERVED};
            ASSERT_TRUE(system_.animate(Handle, *palette_, static_cast<std::size_t>(i)));
        }
    } else {
        pixels_ = coloursScreen(100);
        version_ = 2;
    }
    ASSERT_NE(expected(), before);
    presentUntilShown();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SwitchToOpenGl,
    ::testing::Values(Case{"PaletteSlots", true, 1}, Case{"PaletteSlotsScaled", true, 3},
                      Case{"Colours", false, 1}, Case{"ColoursScaled", false, 3}),
    [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace glimra::testing

#else

TEST(OpenGlSwitch, NeedsTheSdlBackend) { GTEST_SKIP() << "built without the SDL backend"; }

#endif
