// The composed screen: the desktop colour with the visible top-level windows' surfaces
// over it, bottom to top, as the user would see it.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "display/backend.h"

#include "gdi/colour.h"
#include "gdi/surface.h"
#include "gdi/system_palette.h"

namespace glimra {

class Platform;

class Screen {
public:
    Screen(Platform& platform, ColourMode mode, const SystemPalette& palette, int width,
           int height);

    int width() const { return width_; }
    int height() const { return height_; }
    ColourMode mode() const { return mode_; }
    bool paletteDevice() const { return mode_ == ColourMode::Palette256; }
    // How the windows' pixels and the composed screen are kept in this mode.
    PixelFormat pixelFormat() const {
        return paletteDevice() ? PixelFormat::Slots8 : PixelFormat::Colours32;
    }
    // The colours that the pixels of the 256-colour mode index, as they stand now.
    const SystemPalette& systemPalette() const { return palette_; }
    // Windows 3.1's default desktop: light grey, static slot 7 on the palette device.
    Pixel desktopPixel() const;

    // The composed pixels, composed again only when a window's pixels or the window
    // layout changed since the last time. Where one window covers the screen exactly and
    // nothing is above it, they are that window's own pixels, with no copy of them.
    const Surface& compose();
    // 8-bit RGB triples of the composed screen, top row first, through the system palette
    // as it stands at this moment.
    void toRgb(std::vector<std::uint8_t>& rgb);
    // The palette device's composed screen as slot numbers, top row first, and the system
    // palette as it stands at this moment as 256 RGB triples.
    void toSlots(std::vector<std::uint8_t>& slots, std::vector<std::uint8_t>& paletteRgb);
    // Moves on whenever a new composition is made.
    std::uint64_t pixelVersion() const { return pixelVersion_; }

    // For GDI: the layout changed (a window appeared, moved, went), or, with a surface,
    // that box of a window's pixels was drawn into.
    void invalidate() {
        dirty_ = true;
        layoutChanged_ = true;
    }
    void drawn(const Surface* surface, Rect box);

    // Pushes to the backend what it is to show: the windows' places, order and state when
    // they changed, and, when it takes a frame now, the composed screen or each window's
    // pixels, with what changed of them and the system palette.
    void offer(Backend& backend, FrameMoment moment);
    // Only the windows' places, order and state, when they changed.
    void tellWindows(Backend& backend);
    // For GDI: true when the backend is to be told of a change, false when it was told
    // already and has not looked at the screen since.
    bool takeNotification();

private:
    Platform& platform_;
    ColourMode mode_;
    const SystemPalette& palette_;
    int width_;
    int height_;
    Surface pixels_;  // made only when windows have to be put together
    const Surface* composed_ = &pixels_;
    bool dirty_ = true;
    bool notified_ = false;
    std::uint64_t pixelVersion_ = 0;
    bool layoutChanged_ = true;
    // Each window's pixels since their last frame was offered, by surface.
    struct Drawn {
        std::uint64_t version = 1;
        Rect box;
    };
    std::unordered_map<const Surface*, Drawn> drawn_;
    std::uint64_t nextVersion_ = 1;
    std::vector<WindowView> views_;
    bool viewsTold_ = false;
};

}  // namespace glimra
