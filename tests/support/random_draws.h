// An independent model of the module's random generator, to tell how many numbers a
// procedure drew and to predict what it will draw.
#pragma once

#include <cstdint>
#include <functional>

namespace glimra::testing {

class ReferenceRandom {
public:
    explicit ReferenceRandom(std::uint32_t seed) : seed_(seed) {}
    int next() {
        seed_ = seed_ * 214013u + 2531011u;
        return static_cast<int>((seed_ >> 16) & 0x7FFF);
    }
    std::uint32_t seed() const { return seed_; }

private:
    std::uint32_t seed_;
};

// Seeds the module's generator with `seed`, runs `action` and returns how many numbers it
// drew (-1 when the generator's position is not within `limit` draws). The module's
// generator is left a few draws further on than `action` left it.
int CountDraws(std::uint32_t seed, const std::function<void()>& action, int limit = 100000);

}  // namespace glimra::testing
