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
#include "display/wayland/shm_buffer.h"
#include "rect.h"

struct wl_callback;
struct wl_array;
struct wl_surface;
struct xdg_surface;
struct xdg_toplevel;
struct zxdg_toplevel_decoration_v1;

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
    wl_surface* surface() const { return surface_; }
    const Viewport& picture() const { return picture_; }
    // The output or the layout changed.
    void replan(const OutputInfo& output, Viewport picture, bool showsScreen);
    void setTitle(const std::string& title);

    // Screen pixels changed: owed to every buffer until drawn into it.
    void owe(const Rect& changed);
    bool stale() const { return stale_; }
    // The compositor has configured the surface and asks for a frame.
    bool ready() const;
    // Draws what is owed into a free buffer and commits it.
    void draw(const FrameRows& frame, const SlotColours& colours);
    // Commits a black buffer, to map the surface before the screen has pixels.
    void drawBlack();
    // The compositor asked to close the window (the window manager's close); once read.
    bool takeCloseAsked() { return std::exchange(closeAsked_, false); }
    // Frames committed, for the traces of measurements.
    std::uint64_t frames() const { return frames_; }

private:
    struct Buffer {
        std::unique_ptr<ShmBuffer> pixels;
        Rect owed;          // screen pixels not drawn into it yet
        bool whole = true;  // the black around the picture too
    };
    static void configureSurface(void* data, xdg_surface* surface, std::uint32_t serial);
    static void configureToplevel(void* data, xdg_toplevel* toplevel, std::int32_t width,
                                  std::int32_t height, wl_array* states);
    static void close(void* data, xdg_toplevel* toplevel);
    static void frameDone(void* data, wl_callback* callback, std::uint32_t time);
    Buffer* freeBuffer();
    void commit(ShmBuffer& pixels, const Rect& damage);

    WaylandDisplay& display_;
    std::uint32_t outputName_;
    int logicalWidth_;
    int logicalHeight_;
    int scale_;
    wl_surface* surface_ = nullptr;
    xdg_surface* xdgSurface_ = nullptr;
    xdg_toplevel* toplevel_ = nullptr;
    zxdg_toplevel_decoration_v1* decoration_ = nullptr;
    wl_callback* frameCallback_ = nullptr;
    Viewport picture_;
    bool showsScreen_;
    bool configured_ = false;
    bool stale_ = true;
    bool windowed_ = false;
    bool closeAsked_ = false;
    std::string title_;
    std::vector<Buffer> buffers_;
    std::uint64_t frames_ = 0;
};

}  // namespace glimra
