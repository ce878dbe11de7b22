#include "random_draws.h"

#include <array>

#include "shell/random.h"

namespace glimra::testing {

int CountDraws(std::uint32_t seed, const std::function<void()>& action, int limit) {
    SeedRandom(seed);
    action();
    // Four numbers in a row identify the position; one alone could repeat by chance.
    std::array<int, 4> probe{};
    for (int& value : probe) value = Random();

    ReferenceRandom reference(seed);
    std::array<int, 4> window{};
    for (int& value : window) value = reference.next();
    for (int drawn = 0; drawn <= limit; ++drawn) {
        if (window == probe) return drawn;
        for (std::size_t i = 0; i + 1 < window.size(); ++i) window[i] = window[i + 1];
        window.back() = reference.next();
    }
    return -1;
}

}  // namespace glimra::testing
