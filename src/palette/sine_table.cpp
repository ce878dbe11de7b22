#include <cmath>
#include <numbers>

#include "palette/palette_animator.h"

static std::array<INT16, WaveSamples> BuildSineTable() {
    std::array<INT16, WaveSamples> table{};
    for (int i = 0; i < WaveSamples; ++i) {
        double angle = 2.0 * std::numbers::pi * (i + 1) / WaveSamples;
        table[static_cast<std::size_t>(i)] =
            static_cast<INT16>(std::lround(16382.0 * std::sin(angle)));
    }
    // The table is defined with this one sample a step off the rounded sine (-3981).
    table[1967] = -3980;
    return table;
}

const std::array<INT16, WaveSamples> SineTable = BuildSineTable();
