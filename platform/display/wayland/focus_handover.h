// Hands the compositor's focus to another of the run's windows after a press of the user's
// (xdg-activation): the compositor gives a token for that press, and the token asks for the
// other window. The compositor may still refuse, or only mark the window as wanting focus.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct wl_seat;
struct wl_surface;
struct xdg_activation_token_v1;
struct xdg_activation_v1;

namespace glimra {

class FocusHandover {
public:
    // `surfaceOf`: the surface that shows a window now, null once it has gone.
    FocusHandover(xdg_activation_v1* activation, wl_seat* seat,
                  std::function<wl_surface*(std::uint32_t)> surfaceOf);
    ~FocusHandover();
    FocusHandover(const FocusHandover&) = delete;
    FocusHandover& operator=(const FocusHandover&) = delete;

    // The press `serial` on `pressed` asks for window `target`.
    void handOver(wl_surface* pressed, std::uint32_t serial, std::uint32_t target);

private:
    struct Request {
        FocusHandover* owner;
        xdg_activation_token_v1* token;
        std::uint32_t target;
    };
    static void done(void* data, xdg_activation_token_v1* token, const char* name);

    xdg_activation_v1* activation_;
    wl_seat* seat_;
    std::function<wl_surface*(std::uint32_t)> surfaceOf_;
    std::vector<std::unique_ptr<Request>> requests_;  // tokens not given yet
};

}  // namespace glimra
