// A pointer device of the test's own on a compositor that offers wlroots' virtual pointers,
// as sway does: while it lives the seat has a pointer, which the test puts anywhere on the
// layout and whose buttons it presses. A headless sway has no pointer of its own, and moves
// asked through its IPC reach no client then. The test talks to the compositor itself, on
// its socket.
#pragma once

#include <linux/input-event-codes.h>
#include <time.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace glimra::testing {

namespace virtual_pointer_protocol {

// The two interfaces of the protocol, for libwayland: each request's name and argument
// signature, in the order that gives its opcode. Neither has events.
extern inline const wl_interface Pointer;
inline const wl_interface* NoTypes[5] = {};
inline const wl_interface* CreateTypes[2] = {&wl_seat_interface, &Pointer};
inline const wl_message ManagerRequests[] = {
    {"create_virtual_pointer", "?on", CreateTypes},
    {"destroy", "", NoTypes},
};
inline const wl_message PointerRequests[] = {
    {"motion", "uff", NoTypes},   {"motion_absolute", "uuuuu", NoTypes},
    {"button", "uuu", NoTypes},   {"axis", "uuf", NoTypes},
    {"frame", "", NoTypes},       {"axis_source", "u", NoTypes},
    {"axis_stop", "uu", NoTypes}, {"axis_discrete", "uufi", NoTypes},
    {"destroy", "", NoTypes},
};
inline const wl_interface Manager = {
    "zwlr_virtual_pointer_manager_v1", 1, 2, ManagerRequests, 0, nullptr};
inline const wl_interface Pointer = {"zwlr_virtual_pointer_v1", 1, 9, PointerRequests, 0, nullptr};

enum ManagerRequest : std::uint32_t { CreateVirtualPointer = 0, DestroyManager = 1 };
enum PointerRequest : std::uint32_t {
    MotionAbsolute = 1,
    Button = 2,
    Frame = 4,
    DestroyPointer = 8
};

}  // namespace virtual_pointer_protocol

class VirtualPointer {
public:
    // On the compositor at `socket`, whose outputs span `layoutWidth` x `layoutHeight`
    // logical pixels; null with `why` when it cannot be had.
    static std::unique_ptr<VirtualPointer> connect(const std::filesystem::path& socket,
                                                   int layoutWidth, int layoutHeight,
                                                   std::string& why) {
        std::unique_ptr<VirtualPointer> made(new VirtualPointer(layoutWidth, layoutHeight));
        made->display_ = wl_display_connect(socket.c_str());
        if (made->display_ == nullptr) {
            why = "cannot connect to " + socket.string();
            return nullptr;
        }
        wl_registry* registry = wl_display_get_registry(made->display_);
        static const wl_registry_listener listener{&global, [](void*, wl_registry*, uint32_t) {}};
        wl_registry_add_listener(registry, &listener, made.get());
        wl_display_roundtrip(made->display_);
        wl_registry_destroy(registry);
        if (made->manager_ == nullptr || made->seat_ == nullptr) {
            why = "the compositor offers no virtual pointers";
            return nullptr;
        }
        made->pointer_ = wl_proxy_marshal_constructor(
            made->manager_, virtual_pointer_protocol::CreateVirtualPointer,
            &virtual_pointer_protocol::Pointer, made->seat_, nullptr);
        if (wl_display_roundtrip(made->display_) < 0) {
            why = "the compositor refused a virtual pointer";
            return nullptr;
        }
        return made;
    }

    ~VirtualPointer() {
        if (pointer_ != nullptr) {
            wl_proxy_marshal(pointer_, virtual_pointer_protocol::DestroyPointer);
            wl_proxy_destroy(pointer_);
        }
        if (manager_ != nullptr) {
            wl_proxy_marshal(manager_, virtual_pointer_protocol::DestroyManager);
            wl_proxy_destroy(manager_);
        }
        if (seat_ != nullptr) wl_proxy_destroy(reinterpret_cast<wl_proxy*>(seat_));
        if (display_ != nullptr) wl_display_disconnect(display_);
    }
    VirtualPointer(const VirtualPointer&) = delete;
    VirtualPointer& operator=(const VirtualPointer&) = delete;

    // To `x`, `y` of the layout, at once; true when the compositor has taken it.
    bool moveTo(int x, int y) {
        wl_proxy_marshal(pointer_, virtual_pointer_protocol::MotionAbsolute, now(),
                         static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                         static_cast<std::uint32_t>(layoutWidth_),
                         static_cast<std::uint32_t>(layoutHeight_));
        return endFrame();
    }
    bool press(std::uint32_t button = BTN_LEFT) { return setButton(button, true); }
    bool release(std::uint32_t button = BTN_LEFT) { return setButton(button, false); }

private:
    VirtualPointer(int layoutWidth, int layoutHeight)
        : layoutWidth_(layoutWidth), layoutHeight_(layoutHeight) {}

    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t) {
        auto* self = static_cast<VirtualPointer*>(data);
        if (std::strcmp(interface, virtual_pointer_protocol::Manager.name) == 0)
            self->manager_ = static_cast<wl_proxy*>(
                wl_registry_bind(registry, name, &virtual_pointer_protocol::Manager, 1));
        else if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_ == nullptr)
            self->seat_ =
                static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }

    static std::uint32_t now() {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<std::uint32_t>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
    }

    bool setButton(std::uint32_t button, bool down) {
        wl_proxy_marshal(pointer_, virtual_pointer_protocol::Button, now(), button,
                         static_cast<std::uint32_t>(down ? WL_POINTER_BUTTON_STATE_PRESSED
                                                         : WL_POINTER_BUTTON_STATE_RELEASED));
        return endFrame();
    }

    bool endFrame() {
        wl_proxy_marshal(pointer_, virtual_pointer_protocol::Frame);
        return wl_display_roundtrip(display_) >= 0;
    }

    int layoutWidth_;
    int layoutHeight_;
    wl_display* display_ = nullptr;
    wl_proxy* manager_ = nullptr;
    wl_seat* seat_ = nullptr;
    wl_proxy* pointer_ = nullptr;
};

}  // namespace glimra::testing
