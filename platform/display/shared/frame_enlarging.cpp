/*
 * Checks that the enlarged frame fits the target, then paints it row by row. Slots at factor 1 go
 * to ConvertSlots in one call; otherwise WidenRow repeats each pixel along one target row, which
 * is then copied down to complete the squares. The colour lookup is passed in, so slots and ready
 * pixels share the same loops.
 */
#include "display/shared/frame_enlarging.h"

#include <cstring>

namespace glimra {

namespace {

// One row of `width` source pixels, each `Factor` times; the source pixel through
// `colourOf`. A fixed factor lets the compiler unroll the inner copies.
template <int Factor, typename Source, typename ColourOf>
void WidenRow(const Source* from, int width, std::uint32_t* to, ColourOf colourOf) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t c = colourOf(from[x]);
        for (int i = 0; i < Factor; ++i) *to++ = c;
    }
}

template <typename Source, typename ColourOf>
void WidenRow(int factor, const Source* from, int width, std::uint32_t* to, ColourOf colourOf) {
    switch (factor) {
    case 2: WidenRow<2>(from, width, to, colourOf); break;
    case 3: WidenRow<3>(from, width, to, colourOf); break;
    case 4: WidenRow<4>(from, width, to, colourOf); break;
    // Factor 1, which only 32-bit pixels bring here, and 5 upwards.
    default:
        for (int x = 0; x < width; ++x)
            for (int i = 0; i < factor; ++i) *to++ = colourOf(from[x]);
    }
}

}  // namespace

bool EnlargeFrame(const FrameRows& frame, const SlotColours& colours, const TargetRows& target,
                  int left, int top, int factor) {
    // The products are 64-bit so that a large factor cannot overflow. A frame 640 wide at factor 2
    // fits a target of 1300 up to left 20.
    if (factor < 1 || left < 0 || top < 0 ||
        std::int64_t{frame.width} * factor > target.width - left ||
        std::int64_t{frame.height} * factor > target.height - top)
        return false;
    if (frame.slots && factor == 1) {
        ConvertSlots(SlotRows{frame.pixels, frame.pitch, frame.width, frame.height},
                     target.pixels + top * target.pitch + static_cast<std::ptrdiff_t>(left) * 4,
                     target.pitch, colours);
        return true;
    }
    const std::size_t rowBytes =
        static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(factor) * 4;
    std::uint8_t* base = target.pixels + static_cast<std::ptrdiff_t>(left) * 4;
    for (int y = 0; y < frame.height; ++y) {
        const std::uint8_t* from = frame.pixels + y * frame.pitch;
        // With top 10 and factor 3, frame row 2 fills target rows 16 to 18.
        std::uint8_t* first = base + (top + static_cast<std::ptrdiff_t>(y) * factor) * target.pitch;
        auto* row = reinterpret_cast<std::uint32_t*>(first);
        if (frame.slots)
            WidenRow(factor, from, frame.width, row,
                     [&](std::uint8_t slot) { return colours.pixel[slot]; });
        else
            WidenRow(factor, reinterpret_cast<const std::uint32_t*>(from), frame.width, row,
                     [](std::uint32_t pixel) { return pixel; });
        // Only the frame's own width is copied, so target pixels beside it keep their contents.
        for (int i = 1; i < factor; ++i) std::memcpy(first + i * target.pitch, first, rowBytes);
    }
    return true;
}

}  // namespace glimra
