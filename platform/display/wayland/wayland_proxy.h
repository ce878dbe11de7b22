// One Wayland proxy, owned: destroyed with its owner, or when another takes its place.
// Members of a class go in the reverse order of their declaration, so a proxy declared
// after the one it was made from goes first, as the protocols ask.
#pragma once

struct wl_callback;
struct wl_subsurface;
struct wl_surface;
struct xdg_popup;
struct xdg_surface;
struct xdg_toplevel;
struct zxdg_toplevel_decoration_v1;

namespace glimra {

// The destroy request of each kind of proxy owned.
void DestroyProxy(wl_callback* proxy);
void DestroyProxy(wl_subsurface* proxy);
void DestroyProxy(wl_surface* proxy);
void DestroyProxy(xdg_popup* proxy);
void DestroyProxy(xdg_surface* proxy);
void DestroyProxy(xdg_toplevel* proxy);
void DestroyProxy(zxdg_toplevel_decoration_v1* proxy);

template <typename Proxy>
class WaylandProxy {
public:
    WaylandProxy() = default;
    ~WaylandProxy() { reset(); }
    WaylandProxy(const WaylandProxy&) = delete;
    WaylandProxy& operator=(const WaylandProxy&) = delete;

    WaylandProxy& operator=(Proxy* proxy) {
        reset();
        proxy_ = proxy;
        return *this;
    }
    // Null when there is none.
    operator Proxy*() const { return proxy_; }
    void reset() {
        if (proxy_ != nullptr) DestroyProxy(proxy_);
        proxy_ = nullptr;
    }

private:
    Proxy* proxy_ = nullptr;
};

}  // namespace glimra
