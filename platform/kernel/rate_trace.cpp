/*
 * Counts events and prints the totals from within the counting call itself, with no timer, so a
 * quiet spell prints nothing and lengthens the interval.
 */
#include "kernel/rate_trace.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace glimra {

RateTrace::RateTrace() : since_(std::chrono::steady_clock::now()) {
    const char* value = std::getenv("GLIMRA_TRACE_RATES");
    on_ = value != nullptr && std::string_view(value) == "1";
}

void RateTrace::count(std::uint64_t& counter) {
    ++counter;
    using namespace std::chrono;
    const steady_clock::time_point now = steady_clock::now();
    // With the interval begun at 0 s, events at 0.4 s and 1.2 s give one line: two events in 1200
    // ms.
    if (now - since_ < seconds(1)) return;
    std::fprintf(stderr, "glimra: rates: %llu timer messages, %llu palette changes in %lld ms\n",
                 static_cast<unsigned long long>(timers_),
                 static_cast<unsigned long long>(palettes_),
                 static_cast<long long>(duration_cast<milliseconds>(now - since_).count()));
    std::fflush(stderr);
    timers_ = 0;
    palettes_ = 0;
    since_ = now;
}

}  // namespace glimra
