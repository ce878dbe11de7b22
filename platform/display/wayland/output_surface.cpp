#include "display/wayland/output_surface.h"

#include <wayland-client.h>

#include "display/wayland/picture_drawing.h"
#include "display/wayland/wayland_display.h"
#include "xdg-decoration-unstable-v1-client.h"
#include "xdg-shell-client.h"

namespace glimra {

namespace {
// Two buffers keep one with the compositor and one to draw into; a third covers a
// compositor that holds the shown one a frame longer.
constexpr std::size_t MaxBuffers = 3;
}  // namespace

OutputSurface::OutputSurface(WaylandDisplay& display, const OutputInfo& output,
                             const std::string& title, Viewport picture, bool showsScreen)
    : display_(display),
      outputName_(output.name),
      logicalWidth_(output.width()),
      logicalHeight_(output.height()),
      scale_(output.scale),
      picture_(picture),
      showsScreen_(showsScreen),
      title_(title) {
    surface_ = wl_compositor_create_surface(display.compositor());
    xdgSurface_ = xdg_wm_base_get_xdg_surface(display.shell(), surface_);
    static const xdg_surface_listener surfaceListener{&configureSurface};
    xdg_surface_add_listener(xdgSurface_, &surfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    // The events of versions 4 and 5 do not come: the shell is bound at version 2.
    static const xdg_toplevel_listener toplevelListener{&configureToplevel, &close, nullptr,
                                                        nullptr};
    xdg_toplevel_add_listener(toplevel_, &toplevelListener, this);
    xdg_toplevel_set_app_id(toplevel_, "glimra");
    if (!title_.empty()) xdg_toplevel_set_title(toplevel_, title_.c_str());
    xdg_toplevel_set_fullscreen(toplevel_, output.output);
    wl_surface_set_buffer_scale(surface_, scale_);
    // The first commit, without a buffer, asks for the configure that sizes it.
    wl_surface_commit(surface_);
}

OutputSurface::OutputSurface(WaylandDisplay& display, const std::string& title, int screenWidth,
                             int screenHeight, int width, int height)
    : display_(display),
      outputName_(0),
      logicalWidth_(width),
      logicalHeight_(height),
      scale_(1),
      picture_(screenWidth, screenHeight, width, height),
      showsScreen_(true),
      windowed_(true),
      title_(title) {
    surface_ = wl_compositor_create_surface(display.compositor());
    xdgSurface_ = xdg_wm_base_get_xdg_surface(display.shell(), surface_);
    static const xdg_surface_listener surfaceListener{&configureSurface};
    xdg_surface_add_listener(xdgSurface_, &surfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    static const xdg_toplevel_listener toplevelListener{&configureToplevel, &close, nullptr,
                                                        nullptr};
    xdg_toplevel_add_listener(toplevel_, &toplevelListener, this);
    xdg_toplevel_set_app_id(toplevel_, "glimra");
    if (!title_.empty()) xdg_toplevel_set_title(toplevel_, title_.c_str());
    // The picture has no frame of its own: the compositor's title bar is asked for.
    if (display.decorations() != nullptr) {
        decoration_ =
            zxdg_decoration_manager_v1_get_toplevel_decoration(display.decorations(), toplevel_);
        zxdg_toplevel_decoration_v1_set_mode(decoration_,
                                             ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    }
    wl_surface_commit(surface_);
}

OutputSurface::~OutputSurface() {
    if (frameCallback_ != nullptr) wl_callback_destroy(frameCallback_);
    buffers_.clear();
    if (decoration_ != nullptr) zxdg_toplevel_decoration_v1_destroy(decoration_);
    xdg_toplevel_destroy(toplevel_);
    xdg_surface_destroy(xdgSurface_);
    wl_surface_destroy(surface_);
}

void OutputSurface::replan(const OutputInfo& output, Viewport picture, bool showsScreen) {
    picture_ = picture.scaled(output.width(), output.height(), logicalWidth_, logicalHeight_);
    showsScreen_ = showsScreen;
    if (output.scale != scale_) {
        scale_ = output.scale;
        wl_surface_set_buffer_scale(surface_, scale_);
        buffers_.clear();
    }
    owe({0, 0, picture_.screenWidth(), picture_.screenHeight()});
    for (Buffer& buffer : buffers_) buffer.whole = true;
}

void OutputSurface::setTitle(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    xdg_toplevel_set_title(toplevel_, title_.c_str());
}

void OutputSurface::owe(const Rect& changed) {
    stale_ = true;
    for (Buffer& buffer : buffers_) buffer.owed = buffer.owed.unite(changed);
}

bool OutputSurface::ready() const {
    if (!configured_ || frameCallback_ != nullptr) return false;
    if (buffers_.size() < MaxBuffers) return true;
    for (const Buffer& buffer : buffers_)
        if (!buffer.pixels->busy()) return true;
    return false;
}

OutputSurface::Buffer* OutputSurface::freeBuffer() {
    const int width = logicalWidth_ * scale_;
    const int height = logicalHeight_ * scale_;
    // Buffers of another size went with a configure of another size.
    std::erase_if(buffers_, [&](const Buffer& b) {
        return !b.pixels->busy() && (b.pixels->width() != width || b.pixels->height() != height);
    });
    for (Buffer& buffer : buffers_)
        if (!buffer.pixels->busy() && buffer.pixels->width() == width) return &buffer;
    if (buffers_.size() >= MaxBuffers) return nullptr;
    auto pixels = ShmBuffer::create(display_.shm(), width, height);
    if (!pixels) return nullptr;
    buffers_.push_back(
        {std::move(pixels), {0, 0, picture_.screenWidth(), picture_.screenHeight()}, true});
    return &buffers_.back();
}

void OutputSurface::draw(const FrameRows& frame, const SlotColours& colours) {
    Buffer* buffer = freeBuffer();
    if (buffer == nullptr) return;
    ShmBuffer& pixels = *buffer->pixels;
    const TargetRows target{pixels.pixels(), pixels.pitch(), pixels.width(), pixels.height()};
    Rect damage;
    if (showsScreen_) {
        const Viewport inBuffer =
            picture_.scaled(logicalWidth_, logicalHeight_, pixels.width(), pixels.height());
        damage = DrawPicture(frame, colours, target, inBuffer, buffer->owed, buffer->whole);
    } else if (buffer->whole) {
        // A black output: the picture placed where it falls wholly outside.
        const Viewport beside = Viewport::placed(frame.width, frame.height, -frame.width - 1, 0,
                                                 frame.width, frame.height);
        damage = DrawPicture(frame, colours, target, beside, {}, true);
    }
    buffer->owed = {};
    buffer->whole = false;
    stale_ = false;
    // A commit that damages nothing makes the compositor draw nothing, and the frame
    // callback it carries would wait for whatever next damages the output: none is made.
    if (!damage.empty()) commit(pixels, damage);
}

void OutputSurface::drawBlack() {
    Buffer* buffer = freeBuffer();
    if (buffer == nullptr) return;
    ShmBuffer& pixels = *buffer->pixels;
    const TargetRows target{pixels.pixels(), pixels.pitch(), pixels.width(), pixels.height()};
    const std::uint8_t none = 0;
    const FrameRows nothing{&none, 1, 1, 1, true};
    const Rect damage =
        DrawPicture(nothing, SlotColours{}, target, Viewport::placed(1, 1, -2, 0, 1, 1), {}, true);
    // The picture is owed whole; the black around it is drawn.
    buffer->owed = {0, 0, picture_.screenWidth(), picture_.screenHeight()};
    buffer->whole = false;
    commit(pixels, damage);
}

void OutputSurface::commit(ShmBuffer& pixels, const Rect& damage) {
    wl_surface_attach(surface_, pixels.buffer(), 0, 0);
    pixels.attached();
    wl_surface_damage_buffer(surface_, damage.left, damage.top, damage.width(), damage.height());
    frameCallback_ = wl_surface_frame(surface_);
    static const wl_callback_listener frameListener{&frameDone};
    wl_callback_add_listener(frameCallback_, &frameListener, this);
    wl_surface_commit(surface_);
    ++frames_;
}

void OutputSurface::configureSurface(void* data, xdg_surface* surface, std::uint32_t serial) {
    auto* self = static_cast<OutputSurface*>(data);
    xdg_surface_ack_configure(surface, serial);
    if (!self->configured_) {
        self->configured_ = true;
        self->stale_ = true;
    }
}

void OutputSurface::configureToplevel(void* data, xdg_toplevel*, std::int32_t width,
                                      std::int32_t height, wl_array*) {
    auto* self = static_cast<OutputSurface*>(data);
    // 0 x 0: ours to choose, the output's size.
    if (width <= 0 || height <= 0) return;
    if (width == self->logicalWidth_ && height == self->logicalHeight_) return;
    // A window fits the screen in anew, its proportions kept.
    self->picture_ =
        self->windowed_
            ? Viewport(self->picture_.screenWidth(), self->picture_.screenHeight(), width, height)
            : self->picture_.scaled(self->logicalWidth_, self->logicalHeight_, width, height);
    self->logicalWidth_ = width;
    self->logicalHeight_ = height;
    self->owe({0, 0, self->picture_.screenWidth(), self->picture_.screenHeight()});
    for (Buffer& buffer : self->buffers_) buffer.whole = true;
}

// Full screen, the saver decides itself when it ends; in a window, the window manager's
// close ends it.
void OutputSurface::close(void* data, xdg_toplevel*) {
    auto* self = static_cast<OutputSurface*>(data);
    self->closeAsked_ = self->windowed_;
}

void OutputSurface::frameDone(void* data, wl_callback* callback, std::uint32_t) {
    auto* self = static_cast<OutputSurface*>(data);
    wl_callback_destroy(callback);
    self->frameCallback_ = nullptr;
}

}  // namespace glimra
