/*
 * Gives each kind of owned proxy its protocol's destroy call, chosen by overload, so WaylandProxy
 * can free them from a header that only forward-declares the Wayland types.
 */
#include "display/wayland/wayland_proxy.h"

#include <wayland-client.h>

#include "xdg-decoration-unstable-v1-client.h"
#include "xdg-shell-client.h"

namespace glimra {

void DestroyProxy(wl_callback* proxy) { wl_callback_destroy(proxy); }
void DestroyProxy(wl_subsurface* proxy) { wl_subsurface_destroy(proxy); }
void DestroyProxy(wl_surface* proxy) { wl_surface_destroy(proxy); }
void DestroyProxy(xdg_popup* proxy) { xdg_popup_destroy(proxy); }
void DestroyProxy(xdg_surface* proxy) { xdg_surface_destroy(proxy); }
void DestroyProxy(xdg_toplevel* proxy) { xdg_toplevel_destroy(proxy); }
void DestroyProxy(zxdg_toplevel_decoration_v1* proxy) {
    zxdg_toplevel_decoration_v1_destroy(proxy);
}

}  // namespace glimra
