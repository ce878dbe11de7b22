#include "display/sdl/frame_shrinking.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace glimra {

namespace {

// A frame pixel's share of one target pixel: along one side, the overlap of the frame
// pixel's span with the target pixel's, both counted in units of which a frame pixel has
// `to` and a target pixel `from` (so a target pixel always holds `from` units of shares).
struct Tap {
    int index;
    int weight;
};

std::vector<std::vector<Tap>> TapsOf(int from, int to) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to));
    for (int t = 0; t < to; ++t) {
        const long long begin = static_cast<long long>(t) * from;
        const long long end = begin + from;
        for (int f = static_cast<int>(begin / to); f < from && static_cast<long long>(f) * to < end;
             ++f) {
            const long long overlap = std::min(end, static_cast<long long>(f + 1) * to) -
                                      std::max(begin, static_cast<long long>(f) * to);
            if (overlap > 0)
                taps[static_cast<std::size_t>(t)].push_back({f, static_cast<int>(overlap)});
        }
    }
    return taps;
}

std::uint32_t PixelAt(const FrameRows& frame, const SlotColours& colours, int x, int y) {
    const std::uint8_t* row = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch;
    if (frame.slots) return colours.pixel[row[x]];
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    return pixel;
}

}  // namespace

bool ShrinkFrame(const FrameRows& frame, const SlotColours& colours, const TargetRows& target,
                 const TargetPlace& place) {
    if (place.width < 1 || place.height < 1 || place.width > frame.width ||
        place.height > frame.height || place.left < 0 || place.top < 0 ||
        place.left + place.width > target.width || place.top + place.height > target.height)
        return false;
    const auto across = TapsOf(frame.width, place.width);
    const auto down = TapsOf(frame.height, place.height);
    // Each frame row is first narrowed to the place's width, its four bytes summed apart;
    // the rows a target row covers are then summed by their shares.
    std::vector<std::uint32_t> narrowed(static_cast<std::size_t>(place.width) * 4);
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(place.width) * 4);
    const std::uint64_t whole = static_cast<std::uint64_t>(frame.width) * frame.height;
    for (int ty = 0; ty < place.height; ++ty) {
        std::fill(sums.begin(), sums.end(), 0);
        for (const Tap& row : down[static_cast<std::size_t>(ty)]) {
            for (int tx = 0; tx < place.width; ++tx) {
                std::uint32_t* channels = &narrowed[static_cast<std::size_t>(tx) * 4];
                std::fill(channels, channels + 4, 0);
                for (const Tap& column : across[static_cast<std::size_t>(tx)]) {
                    const std::uint32_t pixel = PixelAt(frame, colours, column.index, row.index);
                    for (int b = 0; b < 4; ++b)
                        channels[b] += ((pixel >> (8 * b)) & 0xFFu) *
                                       static_cast<std::uint32_t>(column.weight);
                }
            }
            for (std::size_t i = 0; i < sums.size(); ++i)
                sums[i] += static_cast<std::uint64_t>(narrowed[i]) *
                           static_cast<std::uint64_t>(row.weight);
        }
        auto* out = reinterpret_cast<std::uint32_t*>(
            target.pixels + static_cast<std::ptrdiff_t>(place.top + ty) * target.pitch +
            static_cast<std::ptrdiff_t>(place.left) * 4);
        for (int tx = 0; tx < place.width; ++tx) {
            std::uint32_t pixel = 0;
            for (int b = 0; b < 4; ++b) {
                const std::uint64_t sum = sums[static_cast<std::size_t>(tx) * 4 + b];
                pixel |= static_cast<std::uint32_t>((sum + whole / 2) / whole) << (8 * b);
            }
            out[tx] = pixel;
        }
    }
    return true;
}

}  // namespace glimra
