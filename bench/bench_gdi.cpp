// GDI's hot paths at full-HD size: the saver's whole-screen blit, a palette step, the
// composition of the screen under a dialog, and the conversion of the composed screen for
// a snapshot or a presented frame. Each runs on the palette device, whose windows keep a
// byte a pixel, and in full colour, a word a pixel.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "display/headless/headless_backend.h"
#include "gdi/gdi.h"
#include "platform.h"
#include "win31.h"

namespace {

using namespace glimra;

constexpr int Width = 1920;
constexpr int Height = 1080;

LRESULT SceneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// A full-screen window with the saver's 235-entry reserved palette realized into its DC,
// and an 8-bit DIB of the screen's size whose colour table holds palette indices.
class Scene {
public:
    explicit Scene(int colors) {
        PlatformConfig config;
        config.screenWidth = Width;
        config.screenHeight = Height;
        config.colors = colors;
        config.configDir = std::filesystem::temp_directory_path();
        platform_ = std::make_unique<Platform>(
            config, std::make_unique<HeadlessBackend>(Width, Height, Width / 2, Height / 2));

        WNDCLASS wc{};
        wc.lpfnWndProc = SceneProc;
        wc.hbrBackground = GetStockObject(BLACK_BRUSH);
        wc.lpszClassName = "BenchScene";
        RegisterClass(&wc);
        window_ = CreateWindowEx(WS_EX_TOPMOST, "BenchScene", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                 Width, Height, 0, 0, 0, nullptr);
        dc_ = GetDC(window_);

        std::vector<std::uint8_t> block(sizeof(LOGPALETTE) + 235 * sizeof(PALETTEENTRY));
        auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
        lp->palVersion = 0x300;
        lp->palNumEntries = 235;
        entries_.resize(235);
        for (int i = 0; i < 235; ++i) {
            entries_[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 0, PC_RESERVED};
            lp->palPalEntry[i] = entries_[i];
        }
        palette_ = CreatePalette(lp);
        SelectPalette(dc_, palette_, FALSE);
        RealizePalette(dc_);

        stride_ = (Width + 3) & ~3;
        bits_.resize(static_cast<std::size_t>(stride_) * Height);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                bits_[static_cast<std::size_t>(y) * stride_ + x] =
                    static_cast<std::uint8_t>((x * 7 + y * 3) % 235);
        header_.resize(sizeof(BITMAPINFOHEADER) + 256 * 4);
        auto* h = reinterpret_cast<BITMAPINFOHEADER*>(header_.data());
        *h = BITMAPINFOHEADER{40, Width, Height, 1, 8, BI_RGB, 0, 0, 0, 235, 0};
        auto* table = reinterpret_cast<std::uint16_t*>(header_.data() + sizeof(BITMAPINFOHEADER));
        for (std::uint16_t i = 0; i < 235; ++i) table[i] = i;
    }

    int blit() {
        return SetDIBitsToDevice(dc_, 0, 0, Width, Height, 0, 0, 0, Height, bits_.data(),
                                 reinterpret_cast<const BITMAPINFO*>(header_.data()),
                                 DIB_PAL_COLORS);
    }

    void animate(int step) {
        for (auto& e : entries_) e.peBlue = static_cast<BYTE>(step);
        AnimatePalette(palette_, 0, 235, entries_.data());
    }

    Screen& screen() { return platform_->gdi().screen(); }

    // A dialog-sized window over the saver's, so that the screen is put together.
    void addDialog() {
        dialog_ = CreateWindowEx(WS_EX_TOPMOST, "BenchScene", "", WS_POPUP | WS_VISIBLE, 700, 400,
                                 420, 260, 0, 0, 0, nullptr);
    }

private:
    std::unique_ptr<Platform> platform_;
    HWND window_ = 0;
    HWND dialog_ = 0;
    HDC dc_ = 0;
    HPALETTE palette_ = 0;
    std::vector<PALETTEENTRY> entries_;
    int stride_ = 0;
    std::vector<std::uint8_t> bits_;
    std::vector<std::uint8_t> header_;
};

void BM_SetDIBitsToDevice(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(scene.blit());
    state.SetItemsProcessed(state.iterations() * Width * Height);
}
BENCHMARK(BM_SetDIBitsToDevice)->Arg(256)->Arg(16777216)->Unit(benchmark::kMillisecond);

void BM_AnimatePalette235(benchmark::State& state) {
    Scene scene(256);
    scene.blit();
    int step = 0;
    for (auto _ : state) scene.animate(++step & 0xFF);
}
BENCHMARK(BM_AnimatePalette235)->Unit(benchmark::kMicrosecond);

void BM_ScreenToRgb(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    scene.blit();
    std::vector<std::uint8_t> rgb;
    for (auto _ : state) {
        scene.screen().toRgb(rgb);
        benchmark::DoNotOptimize(rgb.data());
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}
BENCHMARK(BM_ScreenToRgb)->Arg(256)->Arg(16777216)->Unit(benchmark::kMillisecond);

// The saver's blit under a dialog, then the composition that a frame or a snapshot needs.
void BM_BlitThenComposeUnderADialog(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    scene.addDialog();
    for (auto _ : state) {
        scene.blit();
        benchmark::DoNotOptimize(&scene.screen().compose());
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}
BENCHMARK(BM_BlitThenComposeUnderADialog)->Arg(256)->Arg(16777216)->Unit(benchmark::kMillisecond);

// A blit followed by the snapshot conversion: the first composition after a change.
void BM_BlitThenToRgb(benchmark::State& state) {
    Scene scene(256);
    std::vector<std::uint8_t> rgb;
    for (auto _ : state) {
        scene.blit();
        scene.screen().toRgb(rgb);
        benchmark::DoNotOptimize(rgb.data());
    }
}
BENCHMARK(BM_BlitThenToRgb)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
