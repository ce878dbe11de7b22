// What the real window shows, whichever way the frames reach it: OpenGL looking the
// palette up itself, or the window's own pixels written by the processor. Each case opens
// a window on an Xvfb of its own, presents a known screen and reads the X screen back.
#include <gtest/gtest.h>

#ifdef GLIMRA_HAVE_SDL

#include <win31.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "display/sdl/testing/sdl_probe.h"
#include "gdi/logical_palette.h"
#include "mapped_libraries.h"
#include "xvfb_session.h"

namespace glimra::testing {
namespace {

constexpr int ScreenWidth = 8;
constexpr int ScreenHeight = 6;

class Presentation : public ::testing::TestWithParam<const char*> {
protected:
    // Pixels of the window across one of the screen.
    virtual int scale() const { return 1; }
    // The renderer the case asks SDL for; empty: none.
    virtual const char* asked() const { return GetParam(); }

    void SetUp() override {
        tools_ = XTools::find();
        if (!tools_)
            return MissingOnThisMachine("needs Xvfb, xdpyinfo, xdotool and ImageMagick's import");
        session_ = std::make_unique<XvfbSession>(*tools_, 64, 48);
        setenv("DISPLAY", session_->display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        if (*asked() != '\0') setenv("SDL_RENDER_DRIVER", asked(), 1);
        std::string error;
        window_ = ProbeWindow::open(ScreenWidth, ScreenHeight, scale(), error);
        ASSERT_NE(window_, nullptr) << error;
        window_->show("presentation");
        // Each case runs in a process of its own, side by side with the others.
        path_ = std::filesystem::path(::testing::TempDir()) /
                ("presentation-" + std::to_string(getpid()) + ".png");
    }

    void TearDown() override {
        if (!path_.empty()) std::filesystem::remove(path_);
    }

    // Presents until the window shows `expected` (0x00RRGGBB, row by row): a frame drawn
    // before the window is on the screen is lost.
    void expectShown(const Surface& pixels, std::uint64_t version, const SystemPalette* palette,
                     const std::vector<std::uint32_t>& screen) {
        // Each screen pixel a square of the scale's side in the window.
        const int f = scale();
        std::vector<std::uint32_t> expected;
        for (int y = 0; y < ScreenHeight * f; ++y)
            for (int x = 0; x < ScreenWidth * f; ++x)
                expected.push_back(screen[(y / f) * ScreenWidth + x / f]);
        std::vector<std::uint32_t> shown;
        const bool seen = Eventually(
            [&] {
                PumpSdlEvents();
                window_->present(pixels, version, palette);
                const auto [left, top] = window_->position();
                const Screenshot shot = session_->screenshot(path_);
                shown.clear();
                for (int y = 0; y < ScreenHeight * f; ++y)
                    for (int x = 0; x < ScreenWidth * f; ++x)
                        shown.push_back(shot.at(left + x, top + y));
                return shown == expected;
            },
            5000ms);
        EXPECT_TRUE(seen) << "presented by " << window_->presentation();
        EXPECT_EQ(shown, expected);
    }

    std::optional<XTools> tools_;
    std::unique_ptr<XvfbSession> session_;
    std::unique_ptr<ProbeWindow> window_;
    std::filesystem::path path_;
};

std::uint32_t Word(Rgb c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

// The libraries of OpenGL drawn by the processor that this process has mapped.
std::vector<std::string> ProcessorOpenGlMapped() {
    return MappedLibraries({"swrast_dri", "libLLVM", "llvmpipe", "libgallium"});
}

// Only a window that is asked for no renderer chooses by itself: a case of its own, not an
// instance of each way.
class UnaskedPresentation : public Presentation {
protected:
    const char* asked() const override { return ""; }
};

// Unasked, the window finds out who draws OpenGL without mapping the processor's
// renderer. Defined first, so that also in one process this case runs before any that
// asks for OpenGL and maps it for good.
TEST_F(UnaskedPresentation, OpenGlOnTheProcessorIsLoadedOnlyWhenAskedFor) {
    EXPECT_EQ(ProcessorOpenGlMapped(), std::vector<std::string>{})
        << "presented by " << window_->presentation();
}

TEST_P(Presentation, TheFramesGoTheWayAsked) {
    // On Xvfb OpenGL runs on the processor: unasked, the window's own pixels cost less.
    const std::string expected = std::string(asked()) == "opengl" ? "opengl" : "window pixels";
    EXPECT_EQ(window_->presentation(), expected);
}

TEST_P(Presentation, SlotsShowThroughThePaletteAndAStepRecoloursThemWithoutThePixels) {
    SystemPalette system;
    std::vector<PALETTEENTRY> entries;
    for (int i = 0; i < 12; ++i)
        entries.push_back(PALETTEENTRY{static_cast<BYTE>(20 * i), static_cast<BYTE>(255 - 20 * i),
                                       static_cast<BYTE>(7 * i), PC_RESERVED});
    LogicalPalette palette(entries);
    const HPALETTE handle = 0x2345;
    ASSERT_EQ(system.realize(handle, palette, true), 12u);

    // Static colours at the corners, the twelve animated slots between them.
    Surface pixels(PixelFormat::Slots8, ScreenWidth, ScreenHeight);
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            pixels.set(
                x, y,
                static_cast<Pixel>(system.slotFor(handle, palette, (x + y * ScreenWidth) % 12)));
    pixels.set(0, 0, 0);
    pixels.set(ScreenWidth - 1, 0, 255);
    pixels.set(0, ScreenHeight - 1, 7);
    pixels.set(ScreenWidth - 1, ScreenHeight - 1, 249);
    auto expectedColours = [&] {
        std::vector<std::uint32_t> words;
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                words.push_back(Word(system.colour(static_cast<int>(pixels.at(x, y)))));
        return words;
    };
    expectShown(pixels, 1, &system, expectedColours());

    for (std::size_t i = 0; i < 12; ++i) {
        palette.entry(i) = PALETTEENTRY{static_cast<BYTE>(250 - 9 * i), 30,
                                        static_cast<BYTE>(11 * i), PC_RESERVED};
        ASSERT_TRUE(system.animate(handle, palette, i));
    }
    // The same version: only the palette's colours may have gone to the window.
    expectShown(pixels, 1, &system, expectedColours());
}

TEST_P(Presentation, ColoursWithoutAPaletteShowAsTheyStand) {
    Surface pixels(PixelFormat::Colours32, ScreenWidth, ScreenHeight);
    std::vector<std::uint32_t> expected;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            const Pixel colour = (static_cast<Pixel>(x * 31) << 16) |
                                 (static_cast<Pixel>(y * 45) << 8) |
                                 static_cast<Pixel>((x * y * 13) & 0xFF);
            pixels.set(x, y, colour);
            expected.push_back(colour);
        }
    expectShown(pixels, 1, nullptr, expected);
}

// A window of scale 3: the size and every pixel three times, sharp, whichever way the
// frames go.
class ScaledPresentation : public Presentation {
protected:
    int scale() const override { return 3; }
};

TEST_P(ScaledPresentation, TheWindowIsTheScreenTimesTheScaleEachPixelASquare) {
    const auto [width, height] = window_->size();
    EXPECT_EQ(width, ScreenWidth * 3);
    EXPECT_EQ(height, ScreenHeight * 3);
    SystemPalette system;
    Surface pixels(PixelFormat::Slots8, ScreenWidth, ScreenHeight);
    std::vector<std::uint32_t> screen;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            pixels.set(x, y,
                       static_cast<Pixel>((x * 3 + y * 5) % 20 < 10 ? (x * 3 + y * 5) % 10
                                                                    : 246 + (x + y) % 10));
            screen.push_back(Word(system.colour(static_cast<int>(pixels.at(x, y)))));
        }
    expectShown(pixels, 1, &system, screen);
    Surface direct(PixelFormat::Colours32, ScreenWidth, ScreenHeight);
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            direct.set(x, y, 0x102030u * static_cast<Pixel>(1 + x + y * 3) & 0xFFFFFF);
    std::vector<std::uint32_t> colours;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) colours.push_back(direct.at(x, y));
    expectShown(direct, 2, nullptr, colours);
}

const auto WayName = [](const ::testing::TestParamInfo<const char*>& way) {
    return *way.param == '\0' ? std::string("Unasked") : std::string(way.param);
};
INSTANTIATE_TEST_SUITE_P(Ways, Presentation, ::testing::Values("", "opengl", "software"), WayName);
INSTANTIATE_TEST_SUITE_P(Ways, ScaledPresentation, ::testing::Values("", "opengl"), WayName);

}  // namespace
}  // namespace glimra::testing

#else

TEST(SdlPresentation, NeedsTheSdlBackend) { GTEST_SKIP() << "built without the SDL backend"; }

#endif
