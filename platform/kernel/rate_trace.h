// GLIMRA_TRACE_RATES=1: for measurements, a line on standard error about once a second
// of real time with the timer messages handed out and the palette animations that
// changed a colour in it.
#pragma once

#include <chrono>
#include <cstdint>

namespace glimra {

class RateTrace {
public:
    RateTrace();
    void timerMessage() {
        if (on_) count(timers_);
    }
    void paletteChange() {
        if (on_) count(palettes_);
    }

private:
    void count(std::uint64_t& counter);

    bool on_;
    std::uint64_t timers_ = 0;
    std::uint64_t palettes_ = 0;
    std::chrono::steady_clock::time_point since_;
};

}  // namespace glimra
