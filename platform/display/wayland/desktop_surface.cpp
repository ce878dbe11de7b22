#include "display/wayland/desktop_surface.h"

#include <wayland-client.h>

#include <utility>

#include "display/shared/viewport.h"
#include "display/wayland/picture_drawing.h"
#include "display/wayland/wayland_display.h"
#include "xdg-decoration-unstable-v1-client.h"
#include "xdg-shell-client.h"

namespace glimra {

namespace {
// One buffer with the compositor, one to draw into; a dialog changes seldom.
constexpr std::size_t MaxBuffers = 2;
}  // namespace

DesktopSurface::DesktopSurface(WaylandDisplay& display, int width, int height, int density)
    : display_(display),
      width_(width),
      height_(height),
      density_(density),
      buffered_(display, MaxBuffers, density) {}

DesktopSurface::DesktopSurface(WaylandDisplay& display, const std::string& titleUtf8, int width,
                               int height, int density, const DesktopSurface* parent)
    : DesktopSurface(display, width, height, density) {
    toplevel_ = xdg_surface_get_toplevel(buffered_.xdgSurface());
    static const xdg_toplevel_listener toplevelListener{&configureToplevel, &closeToplevel, nullptr,
                                                        nullptr};
    xdg_toplevel_add_listener(toplevel_, &toplevelListener, this);
    xdg_toplevel_set_app_id(toplevel_, "glimra");
    setTitle(titleUtf8);
    // A size of its own that the compositor cannot change: a tiling one floats it.
    xdg_toplevel_set_min_size(toplevel_, width_, height_);
    xdg_toplevel_set_max_size(toplevel_, width_, height_);
    if (parent != nullptr && parent->toplevel_ != nullptr)
        xdg_toplevel_set_parent(toplevel_, parent->toplevel_);
    // The window draws its own frame; without a decoration manager nobody adds one.
    if (display.decorations() != nullptr) {
        decoration_ =
            zxdg_decoration_manager_v1_get_toplevel_decoration(display.decorations(), toplevel_);
        zxdg_toplevel_decoration_v1_set_mode(decoration_,
                                             ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE);
    }
    // The first commit, without a buffer, asks for the configure that maps it.
    wl_surface_commit(buffered_.surface());
}

DesktopSurface::DesktopSurface(WaylandDisplay& display, int width, int height, int density,
                               const DesktopSurface& parent, int x, int y)
    : DesktopSurface(display, width, height, density) {
    xdg_positioner* positioner = xdg_wm_base_create_positioner(display.shell());
    xdg_positioner_set_size(positioner, width_, height_);
    // A point of the owner, the popup's top left on it, moved by no rule of the compositor's.
    xdg_positioner_set_anchor_rect(positioner, x, y, 1, 1);
    xdg_positioner_set_anchor(positioner, XDG_POSITIONER_ANCHOR_TOP_LEFT);
    xdg_positioner_set_gravity(positioner, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
    xdg_positioner_set_constraint_adjustment(positioner, XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_NONE);
    popup_ =
        xdg_surface_get_popup(buffered_.xdgSurface(), parent.buffered_.xdgSurface(), positioner);
    xdg_positioner_destroy(positioner);
    static const xdg_popup_listener popupListener{&configurePopup, &popupDone, nullptr};
    xdg_popup_add_listener(popup_, &popupListener, this);
    wl_surface_commit(buffered_.surface());
}

DesktopSurface::~DesktopSurface() {
    // The buffers go before the role, its proxies after it (in the reverse order of their
    // declaration).
    buffered_.stop();
}

void DesktopSurface::setTitle(const std::string& titleUtf8) {
    if (toplevel_ == nullptr || titleUtf8 == title_) return;
    title_ = titleUtf8;
    xdg_toplevel_set_title(toplevel_, title_.c_str());
}

void DesktopSurface::startMove(wl_seat* seat, std::uint32_t serial) {
    if (toplevel_ != nullptr && seat != nullptr) xdg_toplevel_move(toplevel_, seat, serial);
}

bool DesktopSurface::takeCloseAsked() { return std::exchange(closeAsked_, false); }

void DesktopSurface::owe(const Rect& changed) { buffered_.owe(changed); }

void DesktopSurface::draw(const FrameRows& frame, const SlotColours& colours) {
    BufferedSurface::Buffer* buffer =
        buffered_.freeBuffer(width_ * density_, height_ * density_, {0, 0, width_, height_});
    if (buffer == nullptr) return;
    ShmBuffer& pixels = *buffer->pixels;
    const TargetRows target{pixels.pixels(), pixels.pitch(), pixels.width(), pixels.height()};
    const Viewport whole =
        Viewport::placed(frame.width, frame.height, 0, 0, pixels.width(), pixels.height());
    const Rect damage = DrawPicture(frame, colours, target, whole, buffer->owed, false);
    buffer->owed = {};
    buffered_.drawn();
    // A commit that damages nothing would hold its frame callback until other damage.
    if (!damage.empty()) buffered_.commit(pixels, damage);
}

// The size is the window's own, whatever the compositor proposes.
void DesktopSurface::configureToplevel(void*, xdg_toplevel*, std::int32_t, std::int32_t,
                                       wl_array*) {}

void DesktopSurface::closeToplevel(void* data, xdg_toplevel*) {
    static_cast<DesktopSurface*>(data)->closeAsked_ = true;
}

void DesktopSurface::configurePopup(void*, xdg_popup*, std::int32_t, std::int32_t, std::int32_t,
                                    std::int32_t) {}

// A popup without a grab is dismissed only with its owner; the module closes its own.
void DesktopSurface::popupDone(void*, xdg_popup*) {}

}  // namespace glimra
