// A surface of the desktop's shell drawn into shared-memory buffers: a buffer is written
// only once the compositor has released it, each frame's damage said, and the next frame
// drawn only when the compositor asks for one. Its owner gives it its role (a toplevel, a
// popup) and draws into its buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "display/wayland/shm_buffer.h"
#include "display/wayland/wayland_proxy.h"
#include "rect.h"

struct wl_callback;
struct wl_surface;
struct xdg_surface;

namespace glimra {

class WaylandDisplay;

class BufferedSurface {
public:
    struct Buffer {
        std::unique_ptr<ShmBuffer> pixels;
        Rect owed;          // the owner's pixels not drawn into it yet
        bool whole = true;  // what lies around them too
    };

    // At most `maxBuffers` buffers, drawn at `scale` buffer pixels to a logical one.
    BufferedSurface(WaylandDisplay& display, std::size_t maxBuffers, int scale);
    ~BufferedSurface();
    BufferedSurface(const BufferedSurface&) = delete;
    BufferedSurface& operator=(const BufferedSurface&) = delete;

    wl_surface* surface() const { return surface_; }
    xdg_surface* xdgSurface() const { return xdgSurface_; }
    void setScale(int scale);

    // Pixels changed: owed to every buffer until drawn into it.
    void owe(const Rect& changed);
    // All of `whole` owed, and what lies around it.
    void oweWhole(const Rect& whole);
    bool stale() const { return stale_; }
    // What was owed is drawn.
    void drawn() { stale_ = false; }
    // Configured, and the compositor asks for a frame.
    bool ready() const;
    // A buffer `width` x `height` the compositor does not hold, new ones owing `whole`;
    // null when all are held.
    Buffer* freeBuffer(int width, int height, const Rect& whole);
    // Lets go of the buffers (of another scale).
    void dropBuffers() { buffers_.clear(); }
    // Shows `pixels` with `damage` said, and asks for the next frame.
    void commit(ShmBuffer& pixels, const Rect& damage);
    // Draws no more: the frame asked for and the buffers go, before the role the owner gave.
    void stop();

private:
    static void configure(void* data, xdg_surface* surface, std::uint32_t serial);
    static void frameDone(void* data, wl_callback* callback, std::uint32_t time);

    WaylandDisplay& display_;
    std::size_t maxBuffers_;
    WaylandProxy<wl_surface> surface_;
    WaylandProxy<xdg_surface> xdgSurface_;
    WaylandProxy<wl_callback> frameCallback_;
    bool configured_ = false;
    bool stale_ = true;
    std::vector<Buffer> buffers_;
};

}  // namespace glimra
