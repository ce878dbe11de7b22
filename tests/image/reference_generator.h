// A model of the midpoint-displacement generator, written from the rules rather than from
// the module's code: it recurses where the module keeps a stack, and works on its own copy
// of the pixel buffer, so that a test can state the exact image the module must grow.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "random_draws.h"

namespace glimra::testing {

struct ReferenceCanvas {
    long width = 0;
    long height = 0;
    long stride = 0;                  // the width raised to a multiple of 4
    std::vector<std::uint8_t> bytes;  // stride x (height + 3)

    ReferenceCanvas(long w, long h)
        : width(w),
          height(h),
          stride((w + 3) / 4 * 4),
          bytes(static_cast<std::size_t>(stride * (h + 3)), 0) {}
    std::uint8_t& at(long x, long y) { return bytes[static_cast<std::size_t>(y * stride + x)]; }
};

class ReferenceGenerator {
public:
    ReferenceGenerator(ReferenceCanvas& canvas, std::uint32_t seed, float roughnessScale)
        : canvas_(canvas), random_(seed), scale_(roughnessScale) {}

    // Grows the rectangle (corners included) as the module does, from the values the
    // canvas holds; every rectangle taken, split or dropped, counts as one step.
    void grow(long x1, long y1, long x2, long y2) {
        ++steps_;
        if (x2 - x1 <= 1 && y2 - y1 <= 1) return;
        long mx = (x1 + x2) / 2;
        long my = (y1 + y2) / 2;
        edge(x1, y1, mx, y1, x2, y1);
        edge(x2, y1, x2, my, x2, y2);
        edge(x1, y2, mx, y2, x2, y2);
        edge(x1, y1, x1, my, x1, y2);
        int sum = canvas_.at(x1, y1) + canvas_.at(x2, y1) + canvas_.at(x1, y2) + canvas_.at(x2, y2);
        canvas_.at(mx, my) = static_cast<std::uint8_t>(sum / 4);
        // The quarter pushed last is grown first.
        grow(x1, my, mx, y2);
        grow(mx, my, x2, y2);
        grow(mx, y1, x2, my);
        grow(x1, y1, mx, my);
    }

    long steps() const { return steps_; }
    ReferenceRandom& random() { return random_; }

private:
    void edge(long ax, long ay, long mx, long my, long bx, long by) {
        std::uint8_t& m = canvas_.at(mx, my);
        if (m != 0) return;
        long span = std::labs(ax - bx) + std::labs(ay - by);
        int mean = (canvas_.at(ax, ay) + canvas_.at(bx, by)) / 2;
        int r = random_.next();
        const float perDraw = 1.0f / 32767.0f;
        const float half = 0.5f;
        double v =
            (static_cast<double>(r) * static_cast<double>(perDraw) - static_cast<double>(half)) *
                static_cast<double>(span) * static_cast<double>(scale_) +
            static_cast<double>(mean);
        long t = static_cast<long>(v);
        m = static_cast<std::uint8_t>(t < 0 ? 5 : (t > 234 ? 230 : t));
    }

    ReferenceCanvas& canvas_;
    ReferenceRandom random_;
    float scale_;
    long steps_ = 0;
};

// The seed after which the generator's next number is r (0..32767).
inline std::uint32_t SeedForNext(int r) {
    // 214013 is odd, so it has an inverse modulo 2^32 (Newton's iteration).
    std::uint32_t inverse = 214013u;
    for (int i = 0; i < 5; ++i) inverse *= 2u - 214013u * inverse;
    std::uint32_t wanted = static_cast<std::uint32_t>(r) << 16;
    return (wanted - 2531011u) * inverse;
}

}  // namespace glimra::testing
