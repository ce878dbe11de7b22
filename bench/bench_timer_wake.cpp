// What a one-millisecond timer costs on the real clock, next to what the host itself charges
// for waking a process a thousand times a second. The saver's timer fires every millisecond
// whatever it shows, so this is the part of its processor time that no drawing can save.
// The "CPU" column is the figure: processor time of the thread per wake.
#include <benchmark/benchmark.h>

#include <poll.h>

#include <filesystem>
#include <memory>

#include "display/headless/headless_backend.h"
#include "platform.h"
#include "win31.h"

namespace {

using namespace glimra;

// The floor: a process that does nothing but sleep for a millisecond and wake.
void BM_BareOneMillisecondSleep(benchmark::State& state) {
    for (auto _ : state) poll(nullptr, 0, 1);
}
BENCHMARK(BM_BareOneMillisecondSleep)->Unit(benchmark::kMicrosecond)->Iterations(2000);

LRESULT TimerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// The platform's turn: the message loop waits for a 1 ms timer on the real clock and
// dispatches its WM_TIMER to a window that does nothing with it.
void BM_TimerTurn(benchmark::State& state) {
    PlatformConfig config;
    config.clock = ClockKind::Real;
    config.screenWidth = 64;
    config.screenHeight = 48;
    config.configDir = std::filesystem::temp_directory_path();
    Platform platform(config, std::make_unique<HeadlessBackend>(64, 48, 32, 24));

    WNDCLASS wc{};
    wc.lpfnWndProc = TimerProc;
    wc.lpszClassName = "BenchTimer";
    RegisterClass(&wc);
    HWND window = CreateWindowEx(0, "BenchTimer", "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, 0, 0, 0, nullptr);
    SetTimer(window, 1, 1, nullptr);
    MSG msg;
    for (auto _ : state) {
        do {
            GetMessage(&msg, 0, 0, 0);
            DispatchMessage(&msg);
        } while (msg.message != WM_TIMER);
    }
    KillTimer(window, 1);
    DestroyWindow(window);
}
BENCHMARK(BM_TimerTurn)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
