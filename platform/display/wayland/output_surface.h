// The saver on one output: a fullscreen toplevel placed on it, drawn into shared-memory
// buffers (a buffer is written only once the compositor has released it), each frame's
// damage said, the next frame drawn only when the compositor asks for one, so that an
// output nobody sees costs nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/shared/frame_enlarging.h"
#include "display/shared/viewport.h"
#include "display/wayland/buffered_surface.h"
#include "display/wayland/wayland_proxy.h"
#include "rect.h"

struct wl_array;

namespace glimra {

class WaylandDisplay;
struct OutputInfo;

class OutputSurface {
public:
    // `picture`: where the whole screen lies on the output, in its logical pixels;
    // `showsScreen` false: the output is black.
    OutputSurface(WaylandDisplay& display, const OutputInfo& output, const std::string& title,
                  Viewport picture, bool showsScreen);
    // The saver in a window of the desktop instead: `width` x `height` logical pixels until
    // the compositor sizes it, the screen fitted in, under the compositor's title bar.
    OutputSurface(WaylandDisplay& display, const std::string& title, int screenWidth,
                  int screenHeight, int width, int height);
    ~OutputSurface();
    OutputSurface(const OutputSurface&) = delete;
    OutputSurface& operator=(const OutputSurface&) = delete;

    std::uint32_t outputName() const { return outputName_; }
    wl_surface* surface() const { return buffered_.surface(); }
    const Viewport& picture() const { return picture_; }
    // The output or the layout changed.
    void replan(const OutputInfo& output, Viewport picture, bool showsScreen);
    void setTitle(const std::string& title);

    // Screen pixels changed: owed to every buffer until drawn into it.
    void owe(const Rect& changed);
    bool stale() const { return buffered_.stale(); }
    // The compositor has configured the surface and asks for a frame.
    bool ready() const { return buffered_.ready(); }
    // Draws what is owed into a free buffer and commits it.
    void draw(const FrameRows& frame, const SlotColours& colours);
    // Commits a black buffer, to map the surface before the screen has pixels.
    void drawBlack();
    // The compositor asked to close the window (the window manager's close); once read.
    bool takeCloseAsked() { return std::exchange(closeAsked_, false); }

private:
    // The toplevel both kinds are, `width` x `height` logical pixels at `scale`.
    OutputSurface(WaylandDisplay& display, std::uint32_t outputName, int width, int height,
                  int scale, Viewport picture, bool showsScreen, bool windowed,
                  const std::string& title);
    static void configureToplevel(void* data, xdg_toplevel* toplevel, std::int32_t width,
                                  std::int32_t height, wl_array* states);
    static void close(void* data, xdg_toplevel* toplevel);
    // A transparent pixel above the picture, so that the compositor composites it.
    void addClearPixel();
    // A free buffer of the surface's size; what it owes is the whole screen.
    BufferedSurface::Buffer* freeBuffer();

    WaylandDisplay& display_;
    std::uint32_t outputName_;
    int logicalWidth_;
    int logicalHeight_;
    int scale_;
    BufferedSurface buffered_;
    WaylandProxy<xdg_toplevel> toplevel_;
    WaylandProxy<zxdg_toplevel_decoration_v1> decoration_;
    Viewport picture_;
    bool showsScreen_;
    bool windowed_;
    bool closeAsked_ = false;
    std::string title_;
    std::unique_ptr<ShmBuffer> clearPixel_;
    WaylandProxy<wl_surface> clearSurface_;
    WaylandProxy<wl_subsurface> clearSubsurface_;
};

}  // namespace glimra
