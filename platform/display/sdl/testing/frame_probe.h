// The sdl backend's frames held up against SDL's own drawing, in plain types: what a frame
// of the composed pixels shows, and what each of the backend's passes writes into window
// pixels, for the tests and the benchmarks that must not see SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gdi/surface.h"
#include "gdi/system_palette.h"

namespace glimra::testing {

// The two 32-bit formats window pixels come in.
enum class WindowFormat { Rgb888, Argb8888 };

struct Pixels32 {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> words;  // row by row
    std::uint32_t at(int x, int y) const { return words[static_cast<std::size_t>(y * width + x)]; }
};

class FrameProbe {
public:
    FrameProbe();
    ~FrameProbe();
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;

    // The backend's frame of `pixels` through `palette` (null: no palette device), taken
    // as the backend takes it; false when SDL had no memory for it.
    bool update(const Surface& pixels, const SystemPalette* palette);
    // Where the frame reads its pixels from.
    const void* frameData() const;
    // The frame as SDL's own blit shows it in ARGB8888 pixels of its size.
    Pixels32 shownBySdl() const;
    // The frame by the backend's own blit into window pixels of `format` whose rows begin
    // `offset` pixels into wider ones; and by SDL's blit into pixels of that format.
    Pixels32 ownBlit(WindowFormat format, int offset = 0) const;
    Pixels32 sdlBlit(WindowFormat format) const;

    struct Enlarged {
        bool drawn = false;
        Pixels32 target;
    };
    // The frame enlarged by the backend into RGB888 window pixels of `width` x `height`
    // filled with `fill`, each pixel a `factor` x `factor` square from (left, top).
    Enlarged enlarged(int width, int height, std::uint32_t fill, int left, int top,
                      int factor) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// A frame of slots, held, and RGB888 window pixels of SDL's, kept for timing each way from
// one to the other.
class WindowPixelsBench {
public:
    WindowPixelsBench(Surface slots, const SystemPalette& palette, int width, int height);
    ~WindowPixelsBench();
    WindowPixelsBench(const WindowPixelsBench&) = delete;
    WindowPixelsBench& operator=(const WindowPixelsBench&) = delete;

    // The backend's own blit of a frame of the window's size.
    void ownBlit();
    // The backend's pass that makes each pixel a `factor` x `factor` square.
    bool ownEnlarged(int factor);
    // The way round: the backend's blit into the frame's size, then SDL's stretch.
    void ownBlitThenStretched();
    // SDL's own blit of a frame of the window's size.
    void sdlBlit();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace glimra::testing
