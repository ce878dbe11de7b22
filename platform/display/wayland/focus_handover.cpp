/*
 * Moves focus to another window in two steps: handOver requests an activation token for a press,
 * and done, called when the compositor answers, spends it on the target's surface. Each request
 * stays in requests_ between the two, so several can be pending at once.
 */
#include "display/wayland/focus_handover.h"

#include <wayland-client.h>

#include <algorithm>

#include "xdg-activation-v1-client.h"

namespace glimra {

FocusHandover::FocusHandover(xdg_activation_v1* activation, wl_seat* seat,
                             std::function<wl_surface*(std::uint32_t)> surfaceOf)
    : activation_(activation), seat_(seat), surfaceOf_(std::move(surfaceOf)) {}

// Destroying the pending tokens keeps a late event from reaching a freed Request.
FocusHandover::~FocusHandover() {
    for (const auto& request : requests_) xdg_activation_token_v1_destroy(request->token);
}

void FocusHandover::handOver(wl_surface* pressed, std::uint32_t serial, std::uint32_t target) {
    // Allocated on its own, so the address given to the listener stays valid when the vector
    // grows.
    auto request = std::make_unique<Request>(
        Request{this, xdg_activation_v1_get_activation_token(activation_), target});
    // Static, because libwayland keeps the pointer to it.
    static const xdg_activation_token_v1_listener listener{&done};
    xdg_activation_token_v1_add_listener(request->token, &listener, request.get());
    // The press proves the user's intent; the pressed surface has the focus it hands on.
    xdg_activation_token_v1_set_serial(request->token, serial, seat_);
    xdg_activation_token_v1_set_surface(request->token, pressed);
    xdg_activation_token_v1_commit(request->token);
    requests_.push_back(std::move(request));
}

void FocusHandover::done(void* data, xdg_activation_token_v1* token, const char* name) {
    auto* request = static_cast<Request*>(data);
    FocusHandover& self = *request->owner;
    // Looked up only now, since the window may have gone while the token was pending; then the
    // token is dropped unused.
    if (wl_surface* target = self.surfaceOf_(request->target))
        xdg_activation_v1_activate(self.activation_, name, target);
    xdg_activation_token_v1_destroy(token);
    // Frees the request, so nothing may use it afterwards.
    std::erase_if(self.requests_, [&](const auto& r) { return r.get() == request; });
}

}  // namespace glimra
