// One top-level window of the module as a window of the desktop: an xdg_toplevel of
// exactly the window's size (its least and largest size both, so that a tiling compositor
// floats it), kept above its owner, with no frame but the window's own; or, for a window
// without a caption, an xdg_popup placed beside its owner's surface. Drawn into shared
// memory, a buffer written only once the compositor has released it, the next frame only
// when the compositor asks for one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/shared/frame_enlarging.h"
#include "display/wayland/buffered_surface.h"
#include "display/wayland/wayland_proxy.h"
#include "rect.h"

struct wl_array;
struct wl_seat;

namespace glimra {

class WaylandDisplay;

class DesktopSurface {
public:
    // A toplevel `width` x `height` logical pixels, drawn at `density` buffer pixels to one;
    // `parent`: its owner's, kept below it (null: none).
    DesktopSurface(WaylandDisplay& display, const std::string& titleUtf8, int width, int height,
                   int density, const DesktopSurface* parent);
    // A popup at (x, y) of `parent`'s surface, in its logical pixels.
    DesktopSurface(WaylandDisplay& display, int width, int height, int density,
                   const DesktopSurface& parent, int x, int y);
    ~DesktopSurface();
    DesktopSurface(const DesktopSurface&) = delete;
    DesktopSurface& operator=(const DesktopSurface&) = delete;

    wl_surface* surface() const { return buffered_.surface(); }
    void setTitle(const std::string& titleUtf8);
    // Hands the pointer's drag to the compositor's own move, from the press `serial`.
    void startMove(wl_seat* seat, std::uint32_t serial);
    // The compositor asked to close it (a toplevel's close, a popup dismissed); once read.
    bool takeCloseAsked();

    // Window pixels changed: owed to every buffer until drawn into it.
    void owe(const Rect& changed);
    bool stale() const { return buffered_.stale(); }
    // Configured, and the compositor asks for a frame.
    bool ready() const { return buffered_.ready(); }
    // Draws what is owed of the window's pixels into a free buffer and commits it.
    void draw(const FrameRows& frame, const SlotColours& colours);

private:
    DesktopSurface(WaylandDisplay& display, int width, int height, int density);
    static void configureToplevel(void* data, xdg_toplevel* toplevel, std::int32_t width,
                                  std::int32_t height, wl_array* states);
    static void closeToplevel(void* data, xdg_toplevel* toplevel);
    static void configurePopup(void* data, xdg_popup* popup, std::int32_t x, std::int32_t y,
                               std::int32_t width, std::int32_t height);
    static void popupDone(void* data, xdg_popup* popup);

    WaylandDisplay& display_;
    int width_;
    int height_;
    int density_;
    BufferedSurface buffered_;
    WaylandProxy<xdg_toplevel> toplevel_;
    WaylandProxy<xdg_popup> popup_;
    WaylandProxy<zxdg_toplevel_decoration_v1> decoration_;
    bool closeAsked_ = false;
    std::string title_;
};

}  // namespace glimra
