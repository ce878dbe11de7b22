// What a one-millisecond timer costs on the real clock, next to what the host itself charges
// for waking a process a thousand times a second. The saver's timer fires every millisecond
// whatever it shows; the loop wakes once a refresh and hands out the timer messages it owes.
// The "CPU" column is the figure: processor time of the thread per timer message, per wake,
// or per second of timers.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <sys/resource.h>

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

HWND TimerWindow() {
    WNDCLASS wc{};
    wc.lpfnWndProc = TimerProc;
    wc.lpszClassName = "BenchTimer";
    RegisterClass(&wc);
    return CreateWindowEx(0, "BenchTimer", "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, 0, 0, 0,
                          nullptr);
}

PlatformConfig RealClockConfig() {
    PlatformConfig config;
    config.clock = ClockKind::Real;
    config.display = DisplayKind::Sdl;  // no end of its own
    config.screenWidth = 64;
    config.screenHeight = 48;
    config.configDir = std::filesystem::temp_directory_path();
    return config;
}

// Moves only when told.
class SteppedHostClock final : public HostClock {
public:
    std::uint32_t now() const override { return now_; }
    void advance(std::uint32_t ms) { now_ += ms; }

private:
    std::uint32_t now_ = 0;
};

// A refresh's worth of a 1 ms timer, owed at once as after a wake: its sixteen timer
// messages handed out, each at its own millisecond, without a sleep between them.
void BM_OwedRefreshOfTimers(benchmark::State& state) {
    constexpr int Owed = 16;
    auto host = std::make_unique<SteppedHostClock>();
    SteppedHostClock& clock = *host;
    Platform platform(RealClockConfig(), std::make_unique<HeadlessBackend>(64, 48, 32, 24),
                      std::move(host));
    HWND window = TimerWindow();
    SetTimer(window, 1, 1, nullptr);
    MSG msg;
    for (auto _ : state) {
        clock.advance(Owed);
        for (int delivered = 0; delivered < Owed;) {
            GetMessage(&msg, 0, 0, 0);
            DispatchMessage(&msg);
            if (msg.message == WM_TIMER) ++delivered;
        }
    }
    state.SetItemsProcessed(state.iterations() * Owed);
    KillTimer(window, 1);
    DestroyWindow(window);
}
BENCHMARK(BM_OwedRefreshOfTimers)->Unit(benchmark::kMicrosecond);

// A real second of a 1 ms timer on the host's clock: the wakes it takes (voluntary
// context switches) and the timer messages it gets, as counters a second.
void BM_RealSecondOfTimers(benchmark::State& state) {
    Platform platform(RealClockConfig(), std::make_unique<HeadlessBackend>(64, 48, 32, 24));
    HWND window = TimerWindow();
    SetTimer(window, 1, 1, nullptr);
    MSG msg;
    double wakes = 0;
    double timers = 0;
    for (auto _ : state) {
        rusage before{};
        getrusage(RUSAGE_THREAD, &before);
        const DWORD end = GetTickCount() + 1000;
        while (static_cast<LONG>(GetTickCount() - end) < 0) {
            GetMessage(&msg, 0, 0, 0);
            DispatchMessage(&msg);
            if (msg.message == WM_TIMER) ++timers;
        }
        rusage after{};
        getrusage(RUSAGE_THREAD, &after);
        wakes += static_cast<double>(after.ru_nvcsw - before.ru_nvcsw);
    }
    state.counters["wakes/s"] = benchmark::Counter(wakes / static_cast<double>(state.iterations()));
    state.counters["timers/s"] =
        benchmark::Counter(timers / static_cast<double>(state.iterations()));
    KillTimer(window, 1);
    DestroyWindow(window);
}
BENCHMARK(BM_RealSecondOfTimers)->Unit(benchmark::kMillisecond)->Iterations(3);

// The platform's turn: the message loop waits for a 1 ms timer on the real clock and
// dispatches its WM_TIMER to a window that does nothing with it; one turn in a refresh's
// worth sleeps.
void BM_TimerTurn(benchmark::State& state) {
    Platform platform(RealClockConfig(), std::make_unique<HeadlessBackend>(64, 48, 32, 24));
    HWND window = TimerWindow();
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
