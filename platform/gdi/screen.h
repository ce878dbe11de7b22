// The composed screen: the desktop colour with the visible top-level windows' surfaces
// over it, bottom to top, as the user would see it.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gdi/colour.h"
#include "gdi/draw_target.h"
#include "gdi/surface.h"
#include "gdi/system_palette.h"
#include "rect.h"

namespace glimra {

class Screen {
public:
    Screen(ColourMode mode, const SystemPalette& palette, int width, int height);

    // The windows it is composed of; none until the windowing layer hands them over.
    void attachWindows(WindowSurfaces* windows) { windows_ = windows; }
    WindowSurfaces* windows() const { return windows_; }
    // The visible top-level windows, bottom to top.
    std::vector<ScreenLayer> layers() const;
    // Who hears of a change; none: nobody.
    void watch(ScreenWatcher* watcher) { watcher_ = watcher; }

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
    // as it stands at this moment (for tests; frames go out through the compositor).
    void toRgb(std::vector<std::uint8_t>& rgb);
    // Moves on whenever a new composition is made.
    std::uint64_t pixelVersion() const { return pixelVersion_; }

    // For GDI: the layout changed (a window appeared, moved, went), or, with a surface,
    // that box of a window's pixels was drawn into.
    void invalidate() {
        dirty_ = true;
        layoutChanged_ = true;
    }
    void drawn(const Surface* surface, Rect box);

    // For GDI: pixels or colours changed. The watcher hears of it once, until the screen is
    // looked at again.
    void changed();

    // What changed since the last frame, for the compositor that hands frames on.
    struct Damage {
        std::uint64_t version = 1;  // moves on whenever the window's pixels are drawn into
        Rect box;                   // in the window's own pixels
    };
    // Of the composed screen: all of it after a layout change, else the drawn boxes.
    Rect screenDamage() const;
    // Of one window's pixels.
    Damage windowDamage(const Surface* surface) const;
    // The composed screen went out: its damage starts again from nothing.
    void screenFrameTaken();
    // Each visible window's pixels went out apart; the composition stays owed, as the
    // desktop's own device context may still ask for it.
    void windowFramesTaken();
    // The layout changed: the records of windows no longer shown go.
    void forgetHiddenWindows();

private:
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
    std::unordered_map<const Surface*, Damage> drawn_;
    std::uint64_t nextVersion_ = 1;
    WindowSurfaces* windows_ = nullptr;
    ScreenWatcher* watcher_ = nullptr;
};

// 8-bit RGB triples of `pixels`, top row first; slots read through `palette` (null: the
// pixels hold colours).
void PixelsToRgb(const Surface& pixels, const SystemPalette* palette,
                 std::vector<std::uint8_t>& rgb);
// Palette-device pixels as slot numbers, top row first, and `palette` as it stands as 256
// RGB triples.
void PixelsToSlots(const Surface& pixels, const SystemPalette& palette,
                   std::vector<std::uint8_t>& slots, std::vector<std::uint8_t>& paletteRgb);

}  // namespace glimra
