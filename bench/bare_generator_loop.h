// The generator's arithmetic as one plain tight loop, the yardstick for the module's
// generator: the same rectangles in the same order, the same random draws and the same
// float and double rules, with nothing of the module's structure. Its stack, seed, canvas
// pointer, stride and scale are locals and its random generator is inline, so the compiler
// keeps them in registers and no byte written to the canvas makes it load them again.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace glimra::bench {

// Grows a whole image on a canvas as the module's image start leaves it (cleared, its
// corners seeded), from the generator's seed at that moment; returns the seed after the
// last draw. Not inlined, so that a profile shows its cost on its own.
[[gnu::noinline]] inline std::uint32_t BareGeneratorLoop(std::uint8_t* bits, std::uint32_t stride,
                                                         int width, int height, std::uint32_t seed,
                                                         float scale) {
    struct Rect {
        int x1, y1, x2, y2;
    };
    Rect stack[64];
    int top = 0;
    stack[top++] = {0, 0, width, height};

    const double perDraw = static_cast<double>(1.0f / 32767.0f);
    const double half = static_cast<double>(0.5f);
    const double roughness = static_cast<double>(scale);
    auto at = [bits, stride](int x, int y) -> std::uint8_t& {
        return bits[static_cast<std::uint32_t>(y) * stride + static_cast<std::uint32_t>(x)];
    };
    auto edge = [&](int ax, int ay, int mx, int my, int bx, int by) {
        std::uint8_t& m = at(mx, my);
        if (m != 0) return;
        long span = std::labs(ax - bx) + std::labs(ay - by);
        int mean = (at(ax, ay) + at(bx, by)) >> 1;
        seed = seed * 214013u + 2531011u;
        int r = static_cast<int>((seed >> 16) & 0x7FFF);
        double v =
            (static_cast<double>(r) * perDraw - half) * static_cast<double>(span) * roughness +
            static_cast<double>(mean);
        long t = static_cast<long>(v);
        m = static_cast<std::uint8_t>(t < 0 ? 5 : (t > 234 ? 230 : t));
    };

    while (top != 0) {
        Rect r = stack[--top];
        if (r.x2 - r.x1 <= 1 && r.y2 - r.y1 <= 1) continue;
        int mx = (r.x1 + r.x2) >> 1;
        int my = (r.y1 + r.y2) >> 1;
        edge(r.x1, r.y1, mx, r.y1, r.x2, r.y1);
        edge(r.x2, r.y1, r.x2, my, r.x2, r.y2);
        edge(r.x1, r.y2, mx, r.y2, r.x2, r.y2);
        edge(r.x1, r.y1, r.x1, my, r.x1, r.y2);
        at(mx, my) = static_cast<std::uint8_t>(
            (at(r.x1, r.y1) + at(r.x2, r.y1) + at(r.x1, r.y2) + at(r.x2, r.y2)) >> 2);
        stack[top++] = {r.x1, r.y1, mx, my};
        stack[top++] = {mx, r.y1, r.x2, my};
        stack[top++] = {mx, my, r.x2, r.y2};
        stack[top++] = {r.x1, my, mx, r.y2};
    }
    return seed;
}

}  // namespace glimra::bench
