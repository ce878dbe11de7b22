/*
 * Puts the visible windows' surfaces together into one picture, records what was drawn since the
 * last frame, and turns pixels into bytes for output. Drawing reports through drawn(), which marks
 * the picture stale and widens that surface's damage box, and compose() rebuilds only a stale
 * picture. Frames can be taken of the whole screen or of each window, and the two reset the damage
 * differently.
 */
#include "gdi/screen.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "gdi/raster.h"

namespace glimra {

// pixelFormat() reads mode_, so mode_ has to stay declared before pixels_. The palette is held by
// reference and must outlive the screen.
Screen::Screen(ColourMode mode, const SystemPalette& palette, int width, int height)
    : mode_(mode),
      palette_(palette),
      width_(width),
      height_(height),
      pixels_(pixelFormat(), 0, 0) {}

Pixel Screen::desktopPixel() const {
    if (paletteDevice()) return 7;
    return DirectPixel(mode_, Rgb{192, 192, 192});
}

std::vector<ScreenLayer> Screen::layers() const {
    return windows_ != nullptr ? windows_->screenLayers() : std::vector<ScreenLayer>{};
}

void Screen::changed() {
    if (notified_) return;
    // Set before the call, so that a watcher which composes at once leaves the flag cleared and
    // hears of the next change.
    notified_ = true;
    if (watcher_ != nullptr) watcher_->screenChanged();
}

void Screen::drawn(const Surface* surface, Rect box) {
    dirty_ = true;
    if (surface == nullptr || box.empty()) return;
    Damage& d = drawn_[surface];
    // The counter starts at 1 and is raised first, so the first drawing gets 2 and differs from
    // the 1 that windowDamage() answers without a record.
    d.version = ++nextVersion_;
    d.box = d.box.unite(box);
}

Rect Screen::screenDamage() const {
    const Rect whole{0, 0, width(), height()};
    if (layoutChanged_) return whole;
    // Boxes are kept in window coordinates: columns 5 to 10 of a window at screenX 100 become 105
    // to 110. Surfaces that are not shown add nothing.
    Rect changed;
    for (const ScreenLayer& layer : layers())
        if (auto d = drawn_.find(layer.surface); d != drawn_.end())
            changed = changed.unite(d->second.box.offset(layer.screenX, layer.screenY));
    return changed.intersect(whole);
}

Screen::Damage Screen::windowDamage(const Surface* surface) const {
    auto found = drawn_.find(surface);
    return found != drawn_.end() ? found->second : Damage{};
}

void Screen::screenFrameTaken() {
    layoutChanged_ = false;
    drawn_.clear();
}

void Screen::windowFramesTaken() {
    notified_ = false;
    // Versions carry over and only the boxes start empty; a shown window without a record gets one
    // at version 1.
    std::unordered_map<const Surface*, Damage> kept;
    for (const ScreenLayer& layer : layers())
        if (layer.surface != nullptr)
            kept[layer.surface] = {windowDamage(layer.surface).version, {}};
    // A window that went takes its record along; one that comes back is new to the backend.
    drawn_ = std::move(kept);
}

// Records are keyed by address alone, so one that outlived its surface could be taken for that of
// a new surface at the same address.
void Screen::forgetHiddenWindows() {
    const std::vector<ScreenLayer> shown = layers();
    std::erase_if(drawn_, [&](const auto& entry) {
        return std::none_of(shown.begin(), shown.end(),
                            [&](const ScreenLayer& l) { return l.surface == entry.first; });
    });
}

const Surface& Screen::compose() {
    notified_ = false;
    // composed_ may point at a window's own surface, so the picture must be marked dirty before
    // the next call once that surface is gone.
    if (!dirty_) return *composed_;
    dirty_ = false;
    ++pixelVersion_;
    std::vector<ScreenLayer> layers = this->layers();
    if (!layers.empty() && layers.back().surface != nullptr && layers.back().screenX == 0 &&
        layers.back().screenY == 0 && layers.back().surface->width() == width() &&
        layers.back().surface->height() == height()) {
        composed_ = layers.back().surface;
        // A full-screen copy kept for a dialog that has gone is memory for nothing.
        pixels_ = Surface(pixelFormat(), 0, 0);
        return *composed_;
    }
    composed_ = &pixels_;
    if (pixels_.width() != width() || pixels_.height() != height())
        pixels_ = Surface(pixelFormat(), width(), height());
    Rect screen{0, 0, width(), height()};
    auto boxOf = [](const ScreenLayer& l) {
        return Rect{l.screenX, l.screenY, l.screenX + l.surface->width(),
                    l.screenY + l.surface->height()};
    };
    // What lies under a window that covers the whole screen is never seen.
    std::size_t first = 0;
    bool covered = false;
    // Searches from the top down and stops at the first cover. The index is tested before it is
    // lowered, so three layers are visited as 2, 1, 0.
    for (std::size_t i = layers.size(); i-- > 0 && !covered;) {
        if (layers[i].surface == nullptr) continue;
        Rect b = boxOf(layers[i]);
        covered = b.left <= 0 && b.top <= 0 && b.right >= width() && b.bottom >= height();
        if (covered) first = i;
    }
    if (!covered)
        pixels_.forRows(0, height(), [&](int, auto* row) {
            std::fill(row, row + width(), static_cast<ElementOf<decltype(row)>>(desktopPixel()));
        });
    for (std::size_t i = first; i < layers.size(); ++i) {
        const ScreenLayer& layer = layers[i];
        if (layer.surface == nullptr) continue;
        Rect b = Intersect(screen, boxOf(layer));
        if (b.empty()) continue;
        const Surface& s = *layer.surface;
        pixels_.forRows(b.top, b.bottom, [&](int y, auto* row) {
            // b lies inside both the screen and the layer, so the source stays within its row. A
            // layer at screenX -20 has b.left 0 and is read from its column 20. Its format must be
            // the screen's, or row() throws.
            const auto* src =
                s.row<ElementOf<decltype(row)>>(y - layer.screenY) + (b.left - layer.screenX);
            std::copy(src, src + (b.right - b.left), row + b.left);
        });
    }
    return pixels_;
}

namespace {

// Writes one RGB triple per pixel; `triple(p)` gives red in its low byte, then green, then
// blue. On a little-endian host each triple goes out as four bytes, the fourth overwritten
// by the next pixel's.
template <typename Element, typename Triple>
void WriteTriples(const Element* pixels, std::size_t n, std::uint8_t* out, Triple triple) {
    std::size_t i = 0;
    // The last pixel is left to the byte loop, as its fourth byte would land past the buffer. With
    // two pixels, the first writes bytes 0 to 3 and the second bytes 3 to 5.
    if constexpr (std::endian::native == std::endian::little)
        for (; i + 1 < n; ++i, out += 3) {
            std::uint32_t v = triple(pixels[i]);
            std::memcpy(out, &v, 4);
        }
    for (; i < n; ++i, out += 3) {
        std::uint32_t v = triple(pixels[i]);
        out[0] = static_cast<std::uint8_t>(v);
        out[1] = static_cast<std::uint8_t>(v >> 8);
        out[2] = static_cast<std::uint8_t>(v >> 16);
    }
}

}  // namespace

void Screen::toRgb(std::vector<std::uint8_t>& rgb) {
    PixelsToRgb(compose(), paletteDevice() ? &palette_ : nullptr, rgb);
}

void PixelsToRgb(const Surface& s, const SystemPalette* palette, std::vector<std::uint8_t>& rgb) {
    const std::size_t n = s.pixelCount();
    rgb.resize(n * 3);
    if (n == 0) return;
    if (s.format() == PixelFormat::Slots8) {
        // Without a palette the table stays zero and every slot comes out black.
        std::array<std::uint32_t, SystemPalette::Size> lut{};
        for (int i = 0; palette != nullptr && i < SystemPalette::Size; ++i) {
            Rgb c = palette->colour(i);
            lut[static_cast<std::size_t>(i)] = c.r | (static_cast<std::uint32_t>(c.g) << 8) |
                                               (static_cast<std::uint32_t>(c.b) << 16);
        }
        WriteTriples(s.row<std::uint8_t>(0), n, rgb.data(),
                     [&lut](std::uint8_t slot) { return lut[slot]; });
    } else {
        // Swaps red and blue: 0x123456 becomes 0x563412, whose low byte goes out first as 12, 34,
        // 56.
        WriteTriples(s.row<Pixel>(0), n, rgb.data(), [](Pixel p) {
            return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
        });
    }
}

void PixelsToSlots(const Surface& s, const SystemPalette& palette, std::vector<std::uint8_t>& slots,
                   std::vector<std::uint8_t>& paletteRgb) {
    slots.resize(s.pixelCount());
    // Rows have no gaps, so one copy takes them all. The surface must hold slots; a non-empty one
    // of colours throws here.
    if (!slots.empty()) std::memcpy(slots.data(), s.row<std::uint8_t>(0), slots.size());
    paletteRgb.resize(3 * SystemPalette::Size);
    for (int i = 0; i < SystemPalette::Size; ++i) {
        const Rgb c = palette.colour(i);
        paletteRgb[3 * static_cast<std::size_t>(i)] = c.r;
        paletteRgb[3 * static_cast<std::size_t>(i) + 1] = c.g;
        paletteRgb[3 * static_cast<std::size_t>(i) + 2] = c.b;
    }
}

}  // namespace glimra
