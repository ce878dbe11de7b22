#include "display/wayland/buffered_surface.h"

#include <wayland-client.h>

#include "display/wayland/wayland_display.h"
#include "xdg-shell-client.h"

namespace glimra {

BufferedSurface::BufferedSurface(WaylandDisplay& display, std::size_t maxBuffers, int scale)
    : display_(display), maxBuffers_(maxBuffers) {
    surface_ = wl_compositor_create_surface(display.compositor());
    xdgSurface_ = xdg_wm_base_get_xdg_surface(display.shell(), surface_);
    static const xdg_surface_listener surfaceListener{&configure};
    xdg_surface_add_listener(xdgSurface_, &surfaceListener, this);
    wl_surface_set_buffer_scale(surface_, scale);
}

BufferedSurface::~BufferedSurface() { stop(); }

void BufferedSurface::stop() {
    frameCallback_.reset();
    buffers_.clear();
}

void BufferedSurface::setScale(int scale) { wl_surface_set_buffer_scale(surface_, scale); }

void BufferedSurface::owe(const Rect& changed) {
    stale_ = true;
    for (Buffer& buffer : buffers_) buffer.owed = buffer.owed.unite(changed);
}

void BufferedSurface::oweWhole(const Rect& whole) {
    owe(whole);
    for (Buffer& buffer : buffers_) buffer.whole = true;
}

bool BufferedSurface::ready() const {
    if (!configured_ || frameCallback_ != nullptr) return false;
    if (buffers_.size() < maxBuffers_) return true;
    for (const Buffer& buffer : buffers_)
        if (!buffer.pixels->busy()) return true;
    return false;
}

BufferedSurface::Buffer* BufferedSurface::freeBuffer(int width, int height, const Rect& whole) {
    // Buffers of another size went with a configure of another size.
    std::erase_if(buffers_, [&](const Buffer& b) {
        return !b.pixels->busy() && (b.pixels->width() != width || b.pixels->height() != height);
    });
    for (Buffer& buffer : buffers_)
        if (!buffer.pixels->busy()) return &buffer;
    if (buffers_.size() >= maxBuffers_) return nullptr;
    auto pixels = ShmBuffer::create(display_.shm(), width, height);
    if (!pixels) return nullptr;
    buffers_.push_back({std::move(pixels), whole, true});
    return &buffers_.back();
}

void BufferedSurface::commit(ShmBuffer& pixels, const Rect& damage) {
    wl_surface_attach(surface_, pixels.buffer(), 0, 0);
    pixels.attached();
    wl_surface_damage_buffer(surface_, damage.left, damage.top, damage.width(), damage.height());
    frameCallback_ = wl_surface_frame(surface_);
    static const wl_callback_listener frameListener{&frameDone};
    wl_callback_add_listener(frameCallback_, &frameListener, this);
    wl_surface_commit(surface_);
}

void BufferedSurface::configure(void* data, xdg_surface* surface, std::uint32_t serial) {
    auto* self = static_cast<BufferedSurface*>(data);
    xdg_surface_ack_configure(surface, serial);
    // What came before the first configure was drawn nowhere.
    if (!self->configured_) {
        self->configured_ = true;
        self->stale_ = true;
        return;
    }
    // The ack counts from the next commit: with nothing to draw, the shown buffer is
    // committed again now. sway holds a new window's place until then, and sends the
    // pointer's events by the old one meanwhile.
    if (!self->stale_) wl_surface_commit(self->surface_);
}

// The callback is the one asked for: it goes once done.
void BufferedSurface::frameDone(void* data, wl_callback*, std::uint32_t) {
    static_cast<BufferedSurface*>(data)->frameCallback_.reset();
}

}  // namespace glimra
