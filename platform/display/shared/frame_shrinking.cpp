#include "display/shared/frame_shrinking.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace glimra {

namespace {

// Shares are in 256ths. A channel times its shares, summed, fits 16 bits, so two channels
// of a pixel (bytes 0 and 2, or 1 and 3) are summed at once in one 32-bit word.
constexpr int ShareBits = 8;
constexpr int WholeShare = 1 << ShareBits;
constexpr std::uint32_t EvenBytes = 0x00FF00FFu;
constexpr std::uint32_t HalfInBothLanes = 0x00800080u;

// Along one side, the frame pixels each target pixel averages: `span` of them from
// `first`, by `shares` that add up to WholeShare (zero past the last one it covers).
struct Taps {
    int span = 0;
    std::vector<int> first;
    std::vector<std::uint32_t> shares;
};

// A frame pixel is `to` units long, a target pixel `from`: a target pixel takes of each
// frame pixel the units they share.
Taps TapsOf(int from, int to) {
    Taps taps;
    // The most frame pixels any target pixel covers: one more than the whole ones, unless
    // the boundaries meet.
    for (int t = 0; t < to; ++t) {
        const long long begin = static_cast<long long>(t) * from;
        const long long end = begin + from;
        const long long covered = (end + to - 1) / to - begin / to;
        taps.span = std::max(taps.span, static_cast<int>(covered));
    }
    taps.first.resize(static_cast<std::size_t>(to));
    taps.shares.assign(static_cast<std::size_t>(to) * taps.span, 0);
    for (int t = 0; t < to; ++t) {
        const long long begin = static_cast<long long>(t) * from;
        const long long end = begin + from;
        const int first = static_cast<int>(begin / to);
        taps.first[static_cast<std::size_t>(t)] = first;
        std::uint32_t* shares = &taps.shares[static_cast<std::size_t>(t) * taps.span];
        // Each share is what the pixels so far cover, rounded, less what the ones before
        // took: never below zero, and together exactly a whole.
        long long given = 0;
        for (int k = 0; k < taps.span && static_cast<long long>(first + k) * to < end; ++k) {
            const long long covered = std::min(end, (first + k + 1LL) * to) - begin;
            const long long through = (covered * WholeShare + from / 2) / from;
            shares[k] = static_cast<std::uint32_t>(through - given);
            given = through;
        }
    }
    return taps;
}

// One frame row as 32-bit pixels, its last pixel repeated `extra` times past its end, so
// that a target pixel's span never reads past it.
void ReadRow(const FrameRows& frame, const SlotColours& colours, int y, int extra,
             std::vector<std::uint32_t>& row) {
    row.resize(static_cast<std::size_t>(frame.width + extra));
    const std::uint8_t* from = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch;
    if (frame.slots)
        for (int x = 0; x < frame.width; ++x)
            row[static_cast<std::size_t>(x)] = colours.pixel[from[x]];
    else std::memcpy(row.data(), from, static_cast<std::size_t>(frame.width) * 4);
    std::fill(row.begin() + frame.width, row.end(), row[static_cast<std::size_t>(frame.width - 1)]);
}

// Two channels summed by their shares, back to bytes, rounded.
std::uint32_t Packed(std::uint32_t even, std::uint32_t odd) {
    return (((even + HalfInBothLanes) >> ShareBits) & EvenBytes) |
           ((odd + HalfInBothLanes) & ~EvenBytes);
}

// A frame row narrowed to the target's width, each target pixel its frame pixels averaged.
void NarrowRow(const std::vector<std::uint32_t>& row, const Taps& across, int width,
               std::uint32_t* out) {
    for (int t = 0; t < width; ++t) {
        const std::uint32_t* pixels =
            &row[static_cast<std::size_t>(across.first[static_cast<std::size_t>(t)])];
        const std::uint32_t* shares = &across.shares[static_cast<std::size_t>(t) * across.span];
        std::uint32_t even = 0;
        std::uint32_t odd = 0;
        for (int k = 0; k < across.span; ++k) {
            even += shares[k] * (pixels[k] & EvenBytes);
            odd += shares[k] * ((pixels[k] >> 8) & EvenBytes);
        }
        out[t] = Packed(even, odd);
    }
}

}  // namespace

bool ShrinkFrame(const FrameRows& frame, const SlotColours& colours, const TargetRows& target,
                 const TargetPlace& place) {
    if (place.width < 1 || place.height < 1 || place.width > frame.width ||
        place.height > frame.height || place.left < 0 || place.top < 0 ||
        place.left + place.width > target.width || place.top + place.height > target.height)
        return false;
    const Taps across = TapsOf(frame.width, place.width);
    const Taps down = TapsOf(frame.height, place.height);
    // The narrowed frame rows a target row takes, each narrowed once: the rows a target
    // row takes follow on from the last one's.
    const auto width = static_cast<std::size_t>(place.width);
    std::vector<std::vector<std::uint32_t>> narrowed(static_cast<std::size_t>(down.span),
                                                     std::vector<std::uint32_t>(width));
    std::vector<int> narrowedRow(static_cast<std::size_t>(down.span), -1);
    std::vector<std::uint32_t> row;
    auto narrowedOf = [&](int y) -> const std::uint32_t* {
        const auto slot = static_cast<std::size_t>(y % down.span);
        if (narrowedRow[slot] != y) {
            ReadRow(frame, colours, y, across.span, row);
            NarrowRow(row, across, place.width, narrowed[slot].data());
            narrowedRow[slot] = y;
        }
        return narrowed[slot].data();
    };
    std::vector<std::uint32_t> even(width);
    std::vector<std::uint32_t> odd(width);
    for (int ty = 0; ty < place.height; ++ty) {
        std::fill(even.begin(), even.end(), 0);
        std::fill(odd.begin(), odd.end(), 0);
        const int first = down.first[static_cast<std::size_t>(ty)];
        const std::uint32_t* shares = &down.shares[static_cast<std::size_t>(ty) * down.span];
        for (int k = 0; k < down.span; ++k) {
            const std::uint32_t share = shares[k];
            if (share == 0) continue;
            const std::uint32_t* from = narrowedOf(std::min(first + k, frame.height - 1));
            for (std::size_t i = 0; i < width; ++i) {
                even[i] += share * (from[i] & EvenBytes);
                odd[i] += share * ((from[i] >> 8) & EvenBytes);
            }
        }
        auto* out = reinterpret_cast<std::uint32_t*>(
            target.pixels + static_cast<std::ptrdiff_t>(place.top + ty) * target.pitch +
            static_cast<std::ptrdiff_t>(place.left) * 4);
        for (std::size_t i = 0; i < width; ++i) out[i] = Packed(even[i], odd[i]);
    }
    return true;
}

}  // namespace glimra
