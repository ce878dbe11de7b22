#include "display/wayland/output_surface.h"

#include <wayland-client.h>

#include <cstring>

#include "display/wayland/picture_drawing.h"
#include "display/wayland/wayland_display.h"
#include "xdg-decoration-unstable-v1-client.h"
#include "xdg-shell-client.h"

namespace glimra {

namespace {
// Two buffers keep one with the compositor and one to draw into; a third covers a
// compositor that holds the shown one a frame longer.
constexpr std::size_t MaxBuffers = 3;

// The whole buffer black; returns it, for the damage.
Rect Blacken(ShmBuffer& pixels) {
    std::memset(pixels.pixels(), 0, static_cast<std::size_t>(pixels.pitch()) * pixels.height());
    return {0, 0, pixels.width(), pixels.height()};
}
}  // namespace

OutputSurface::OutputSurface(WaylandDisplay& display, std::uint32_t outputName, int width,
                             int height, int scale, Viewport picture, bool showsScreen,
                             bool windowed, const std::string& title)
    : display_(display),
      outputName_(outputName),
      logicalWidth_(width),
      logicalHeight_(height),
      scale_(scale),
      buffered_(display, MaxBuffers, scale),
      picture_(picture),
      showsScreen_(showsScreen),
      windowed_(windowed),
      title_(title) {
    toplevel_ = xdg_surface_get_toplevel(buffered_.xdgSurface());
    // The events of versions 4 and 5 do not come: the shell is bound at version 2.
    static const xdg_toplevel_listener toplevelListener{&configureToplevel, &close, nullptr,
                                                        nullptr};
    xdg_toplevel_add_listener(toplevel_, &toplevelListener, this);
    xdg_toplevel_set_app_id(toplevel_, "glimra");
    if (!title_.empty()) xdg_toplevel_set_title(toplevel_, title_.c_str());
}

OutputSurface::OutputSurface(WaylandDisplay& display, const OutputInfo& output,
                             const std::string& title, Viewport picture, bool showsScreen)
    : OutputSurface(display, output.name, output.width(), output.height(), output.scale, picture,
                    showsScreen, false, title) {
    xdg_toplevel_set_fullscreen(toplevel_, output.output);
    addClearPixel();
    // The first commit, without a buffer, asks for the configure that sizes it.
    wl_surface_commit(buffered_.surface());
}

OutputSurface::OutputSurface(WaylandDisplay& display, const std::string& title, int screenWidth,
                             int screenHeight, int width, int height)
    : OutputSurface(display, 0, width, height, 1,
                    Viewport(screenWidth, screenHeight, width, height), true, true, title) {
    // The picture has no frame of its own: the compositor's title bar is asked for.
    if (display.decorations() != nullptr) {
        decoration_ =
            zxdg_decoration_manager_v1_get_toplevel_decoration(display.decorations(), toplevel_);
        zxdg_toplevel_decoration_v1_set_mode(decoration_,
                                             ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    }
    wl_surface_commit(buffered_.surface());
}

OutputSurface::~OutputSurface() {
    // The buffers go before the role, its proxies after it (in the reverse order of their
    // declaration).
    buffered_.stop();
}

// A compositor may show a lone full-screen surface's buffer as the output's own (sway on
// outputs without a display controller does, with shared-memory buffers); sway 1.7 then
// loses the damage of those frames, and what it composites next for a screenshot, a
// screen recording or a remote desktop's viewer shows a frame seconds old. A second
// surface keeps the output composited, each frame damaged as it comes.
void OutputSurface::addClearPixel() {
    if (display_.subcompositor() == nullptr) return;
    clearPixel_ = ShmBuffer::create(display_.shm(), 1, 1, true);
    if (!clearPixel_) return;
    clearSurface_ = wl_compositor_create_surface(display_.compositor());
    clearSubsurface_ =
        wl_subcompositor_get_subsurface(display_.subcompositor(), clearSurface_, surface());
    // The pointer goes through it to the picture.
    wl_region* nowhere = wl_compositor_create_region(display_.compositor());
    wl_surface_set_input_region(clearSurface_, nowhere);
    wl_region_destroy(nowhere);
    wl_surface_attach(clearSurface_, clearPixel_->buffer(), 0, 0);
    clearPixel_->attached();
    wl_surface_damage_buffer(clearSurface_, 0, 0, 1, 1);
    // Shown with the picture's first commit.
    wl_surface_commit(clearSurface_);
}

void OutputSurface::replan(const OutputInfo& output, Viewport picture, bool showsScreen) {
    picture_ = picture.scaled(output.width(), output.height(), logicalWidth_, logicalHeight_);
    showsScreen_ = showsScreen;
    if (output.scale != scale_) {
        scale_ = output.scale;
        buffered_.setScale(scale_);
        buffered_.dropBuffers();
    }
    buffered_.oweWhole({0, 0, picture_.screenWidth(), picture_.screenHeight()});
}

void OutputSurface::setTitle(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    xdg_toplevel_set_title(toplevel_, title_.c_str());
}

void OutputSurface::owe(const Rect& changed) { buffered_.owe(changed); }

BufferedSurface::Buffer* OutputSurface::freeBuffer() {
    return buffered_.freeBuffer(logicalWidth_ * scale_, logicalHeight_ * scale_,
                                {0, 0, picture_.screenWidth(), picture_.screenHeight()});
}

void OutputSurface::draw(const FrameRows& frame, const SlotColours& colours) {
    BufferedSurface::Buffer* buffer = freeBuffer();
    if (buffer == nullptr) return;
    ShmBuffer& pixels = *buffer->pixels;
    Rect damage;
    if (showsScreen_) {
        const TargetRows target{pixels.pixels(), pixels.pitch(), pixels.width(), pixels.height()};
        const Viewport inBuffer =
            picture_.scaled(logicalWidth_, logicalHeight_, pixels.width(), pixels.height());
        damage = DrawPicture(frame, colours, target, inBuffer, buffer->owed, buffer->whole);
    } else if (buffer->whole) {
        damage = Blacken(pixels);
    }
    buffer->owed = {};
    buffer->whole = false;
    buffered_.drawn();
    // A commit that damages nothing makes the compositor draw nothing, and the frame
    // callback it carries would wait for whatever next damages the output: none is made.
    if (!damage.empty()) buffered_.commit(pixels, damage);
}

void OutputSurface::drawBlack() {
    BufferedSurface::Buffer* buffer = freeBuffer();
    if (buffer == nullptr) return;
    ShmBuffer& pixels = *buffer->pixels;
    const Rect damage = Blacken(pixels);
    // The picture is owed whole; the black around it is drawn.
    buffer->owed = {0, 0, picture_.screenWidth(), picture_.screenHeight()};
    buffer->whole = false;
    buffered_.commit(pixels, damage);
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
    self->buffered_.oweWhole({0, 0, self->picture_.screenWidth(), self->picture_.screenHeight()});
}

// Full screen, the saver decides itself when it ends; in a window, the window manager's
// close ends it.
void OutputSurface::close(void* data, xdg_toplevel*) {
    auto* self = static_cast<OutputSurface*>(data);
    self->closeAsked_ = self->windowed_;
}

}  // namespace glimra
