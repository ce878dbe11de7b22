/*
 * Draws one emulated frame into an output's 32-bit buffer at the place a viewport gives it.
 * DrawPicture clips the changed area to the frame and picks one of three ways by size: averaging
 * through ShrinkFrame, whole squares through EnlargeFrame, or DrawNearest for the rest. ColoursOf
 * and RowsOf prepare its input, turning a palette into pixels and a surface into plain row
 * pointers. Nothing is kept between calls, so the caller says what changed and gets back the
 * target rectangle to report as damage.
 */
#include "display/wayland/picture_drawing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "display/shared/frame_shrinking.h"

namespace glimra {

namespace {

// The screen pixels [from, to) of one axis that a whole multiple `factor` puts wholly in
// [0, extent) of the target, the picture starting at `origin`.
void WholePixels(int origin, int factor, int extent, int& from, int& to) {
    // Rounds up, so a pixel cut by the near edge is left out. With origin -5 and factor 2, (5 + 1)
    // / 2 = 3: pixel 3 lands on target 1, while pixel 2 would start at -1.
    from = std::max(from, (-origin + factor - 1) / factor);
    if (origin >= 0) from = std::max(from, 0);
    // Rounds down for the far edge. With origin -5, factor 2 and extent 100, 105 / 2 = 52, so
    // pixel 51 is the last, on targets 97 and 98.
    to = std::min(to, (extent - origin) / factor);
}

void FillBlack(const TargetRows& target, const Rect& area) {
    const Rect r = area.intersect({0, 0, target.width, target.height});
    for (int y = r.top; y < r.bottom; ++y)
        std::memset(target.pixels + y * target.pitch + static_cast<std::ptrdiff_t>(r.left) * 4, 0,
                    static_cast<std::size_t>(r.width()) * 4);
}

// The nearest screen pixel for each target pixel, for a picture at no whole multiple.
void DrawNearest(const FrameRows& frame, const SlotColours& colours, const TargetRows& target,
                 const Viewport& picture, const Rect& area) {
    // The column sums are the same for every row, so they are done once here. `area` must lie
    // inside the picture, or the indices would leave the frame.
    std::vector<int> columns(static_cast<std::size_t>(area.width()));
    for (int x = area.left; x < area.right; ++x)
        columns[static_cast<std::size_t>(x - area.left)] =
            static_cast<int>(std::int64_t{x - picture.left()} * frame.width / picture.width());
    for (int y = area.top; y < area.bottom; ++y) {
        // The product is taken in 64 bits before the division, which rounds down. With 480 rows
        // shown on 720, target row 100 reads screen row 66.
        const auto sy =
            static_cast<int>(std::int64_t{y - picture.top()} * frame.height / picture.height());
        const std::uint8_t* from = frame.pixels + sy * frame.pitch;
        auto* to = reinterpret_cast<std::uint32_t*>(target.pixels + y * target.pitch) + area.left;
        if (frame.slots)
            for (int column : columns) *to++ = colours.pixel[from[column]];
        else
            for (int column : columns) *to++ = reinterpret_cast<const std::uint32_t*>(from)[column];
    }
}

}  // namespace

Rect DrawPicture(const FrameRows& frame, const SlotColours& colours, const TargetRows& target,
                 const Viewport& picture, Rect changed, bool borders) {
    const Rect whole{0, 0, target.width, target.height};
    const Rect placed{picture.left(), picture.top(), picture.left() + picture.width(),
                      picture.top() + picture.height()};
    if (borders) {
        // The strips above and below take the full width and the side strips just the picture's
        // rows, so that corners are not filled twice.
        FillBlack(target, {0, 0, target.width, placed.top});
        FillBlack(target, {0, placed.bottom, target.width, target.height});
        FillBlack(target, {0, placed.top, placed.left, placed.bottom});
        FillBlack(target, {placed.right, placed.top, target.width, placed.bottom});
    }
    changed = changed.intersect({0, 0, frame.width, frame.height});
    // Rounds down, so the products below must confirm that both axes fit exactly: 640x480 on
    // 1920x1440 gives 3 and is sharp, on 1900x1425 gives 2 and is not.
    const int factor = picture.width() / frame.width;
    const bool sharp = factor >= 1 && picture.width() == factor * frame.width &&
                       picture.height() == factor * frame.height;
    // A small picture that reaches beyond the target does not count here and falls to the nearest
    // pixel, which clips.
    const bool smaller = picture.width() <= frame.width && picture.height() <= frame.height &&
                         placed.left >= 0 && placed.top >= 0 && placed.right <= target.width &&
                         placed.bottom <= target.height;
    Rect drawn;
    if (smaller && !sharp) {
        // Each target pixel averages those it covers, so a change anywhere reaches the
        // pixels around it: the whole picture again.
        if (!changed.empty() &&
            ShrinkFrame(frame, colours, target,
                        {placed.left, placed.top, placed.width(), placed.height()}))
            drawn = placed;
    } else if (sharp) {
        int left = changed.left, right = changed.right, top = changed.top, bottom = changed.bottom;
        WholePixels(picture.left(), factor, target.width, left, right);
        WholePixels(picture.top(), factor, target.height, top, bottom);
        if (left < right && top < bottom) {
            // The part is a window into the frame, not a copy: it starts at the first visible
            // pixel and keeps the frame's pitch.
            const std::uint8_t* origin = frame.pixels + top * frame.pitch +
                                         static_cast<std::ptrdiff_t>(left) * (frame.slots ? 1 : 4);
            const FrameRows part{origin, frame.pitch, right - left, bottom - top, frame.slots};
            EnlargeFrame(part, colours, target, picture.left() + left * factor,
                         picture.top() + top * factor, factor);
            drawn = Rect{picture.left() + left * factor, picture.top() + top * factor,
                         picture.left() + right * factor, picture.top() + bottom * factor};
        }
    } else if (!changed.empty()) {
        // The target pixels whose nearest screen pixel may have changed, a pixel wider
        // on each side for the rounding.
        const auto toTarget = [](int screen, int origin, int size, int extent) {
            return origin + static_cast<int>(std::int64_t{screen} * size / extent);
        };
        // Without the extra pixel the right edge could fall short. With 640 columns on 960,
        // changed column 100 maps to [150, 151), yet target 151 also reads column 100.
        Rect area{toTarget(changed.left, picture.left(), picture.width(), frame.width) - 1,
                  toTarget(changed.top, picture.top(), picture.height(), frame.height) - 1,
                  toTarget(changed.right, picture.left(), picture.width(), frame.width) + 1,
                  toTarget(changed.bottom, picture.top(), picture.height(), frame.height) + 1};
        area = area.intersect(placed).intersect(whole);
        if (!area.empty()) DrawNearest(frame, colours, target, picture, area);
        drawn = area;
    }
    // The borders surround the picture, so the damage is then the whole target, even when little
    // or none of the picture was drawn.
    return borders ? whole : drawn;
}

SlotColours ColoursOf(const SystemPalette& palette) {
    SlotColours colours;
    for (int slot = 0; slot < SystemPalette::Size; ++slot) {
        const Rgb c = palette.colour(slot);
        // Red 255, green 128, blue 0 becomes 0x00FF8000; the top byte stays zero.
        colours.pixel[static_cast<std::size_t>(slot)] =
            (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
    return colours;
}

// The pitch is worked out from the width, so the surface's rows must follow each other without
// gaps. The result points into `pixels` and must not outlive it.
FrameRows RowsOf(const Surface& pixels, bool slots) {
    return {slots ? pixels.row<std::uint8_t>(0)
                  : reinterpret_cast<const std::uint8_t*>(pixels.row<Pixel>(0)),
            static_cast<std::ptrdiff_t>(pixels.width()) * (slots ? 1 : 4), pixels.width(),
            pixels.height(), slots};
}

}  // namespace glimra
