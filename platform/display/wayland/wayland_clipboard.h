// The seat's clipboard through wl_data_device: text the run copies is offered to every
// client as UTF-8 until another client takes the selection; another client's text is read
// through a pipe when asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct wl_data_device;
struct wl_data_offer;
struct wl_data_source;
struct wl_surface;

namespace glimra {

class WaylandDisplay;

class WaylandClipboard {
public:
    explicit WaylandClipboard(WaylandDisplay& display);
    ~WaylandClipboard();
    WaylandClipboard(const WaylandClipboard&) = delete;
    WaylandClipboard& operator=(const WaylandClipboard&) = delete;

    // The selection's text in UTF-8; empty when it holds none or its owner sends none
    // within a second.
    std::string text();
    // Takes the selection with `utf8`, as of the input event `serial` (the compositor
    // refuses a selection no recent input of ours asked for).
    void offer(std::string utf8, std::uint32_t serial);

    // One offer of another client's, and the text type it has if any.
    struct Offer {
        wl_data_offer* offer = nullptr;
        std::string textType;
    };

private:
    static void dataOffer(void* data, wl_data_device* device, wl_data_offer* offer);
    static void enter(void* data, wl_data_device* device, std::uint32_t serial, wl_surface* surface,
                      std::int32_t x, std::int32_t y, wl_data_offer* offer);
    static void selection(void* data, wl_data_device* device, wl_data_offer* offer);
    static void send(void* data, wl_data_source* source, const char* type, std::int32_t fd);
    static void cancelled(void* data, wl_data_source* source);
    void dropSource();

    WaylandDisplay& display_;
    wl_data_device* device_ = nullptr;
    std::unique_ptr<Offer> announced_;  // offered, not yet named the selection
    std::unique_ptr<Offer> selection_;
    wl_data_source* source_ = nullptr;  // ours, while we hold the selection
    std::string ownText_;
};

}  // namespace glimra
