/*
 * Connects to the compositor, binds the globals the program uses and runs the connection's event
 * loop. connect needs two round trips: the first announces the globals, whose handlers bind them,
 * and the second brings the outputs' descriptions. From then on wait sends, reads and dispatches,
 * and the listeners write straight into the OutputInfo entries, the seat's capabilities and the
 * mark that the outputs changed. A failure while connecting comes back as an error line, but a
 * connection that breaks later ends the process through lost.
 */
#include "display/wayland/wayland_display.h"

#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/exit_code.h"
#include "xdg-activation-v1-client.h"
#include "xdg-decoration-unstable-v1-client.h"
#include "xdg-output-unstable-v1-client.h"
#include "xdg-shell-client.h"

namespace glimra {

namespace {

// Takes the lower of the two versions: asking for more than is offered is a protocol error, and
// more than `wanted` could bring events the listeners have no handler for. Offered 6 and wanted 4
// binds 4.
template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface* interface,
        std::uint32_t offered, std::uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

// A compositor may treat a client that leaves its pings unanswered as hung.
void Ping(void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }
const xdg_wm_base_listener ShellListener{&Ping};

// wl_output's events, into the output's description.
void OutputGeometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t,
                    std::int32_t, std::int32_t, const char*, const char*, std::int32_t) {
    auto* info = static_cast<OutputInfo*>(data);
    info->x = x;
    info->y = y;
}
void OutputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                std::int32_t height, std::int32_t refresh) {
    // An output may list several modes; only the one in use counts.
    if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
    auto* info = static_cast<OutputInfo*>(data);
    info->modeWidth = width;
    info->modeHeight = height;
    // In thousandths of a hertz: 60000 is 60 Hz.
    info->refreshMilliHz = refresh;
}
// A description is whole, and the outputs are to be followed afresh, with each done.
void OutputDone(void* data, wl_output*) {
    auto* info = static_cast<OutputInfo*>(data);
    info->done = true;
    *info->changed = true;
}
void OutputScale(void* data, wl_output*, std::int32_t factor) {
    // Never below 1, because the desktop's scale is taken modulo this value.
    static_cast<OutputInfo*>(data)->scale = std::max(factor, 1);
}
// Empty, yet needed: libwayland calls through the listener's table and aborts on an event whose
// entry is null.
void OutputName(void*, wl_output*, const char*) {}
void OutputDescription(void*, wl_output*, const char*) {}
const wl_output_listener OutputListener{&OutputGeometry, &OutputMode, &OutputDone,
                                        &OutputScale,    &OutputName, &OutputDescription};

void LogicalPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
    auto* info = static_cast<OutputInfo*>(data);
    info->logicalX = x;
    info->logicalY = y;
}
void LogicalSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
    auto* info = static_cast<OutputInfo*>(data);
    info->logicalWidth = width;
    info->logicalHeight = height;
}
// Nothing to do: from version 3 of xdg-output, wl_output's done closes these values too.
void LogicalDone(void*, zxdg_output_v1*) {}
void LogicalName(void*, zxdg_output_v1*, const char*) {}
void LogicalDescription(void*, zxdg_output_v1*, const char*) {}
const zxdg_output_v1_listener LogicalListener{&LogicalPosition, &LogicalSize, &LogicalDone,
                                              &LogicalName, &LogicalDescription};

// `data` is the display's seatCapabilities_ itself, not the display. Each event carries the whole
// set, so it replaces the old one.
void SeatCapabilities(void* data, wl_seat*, std::uint32_t capabilities) {
    *static_cast<std::uint32_t*>(data) = capabilities;
}
void SeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener SeatListener{&SeatCapabilities, &SeatName};

}  // namespace

std::unique_ptr<WaylandDisplay> WaylandDisplay::connect(std::string& error) {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    // Owned from the start, so that an early return destroys whatever has been made so far. The
    // constructor is private, which std::make_unique could not reach.
    std::unique_ptr<WaylandDisplay> made(new WaylandDisplay());
    // Only for messages; wl_display_connect(nullptr) reads the variable itself and also falls back
    // on wayland-0.
    made->name_ = std::string("the Wayland display ") + (name != nullptr ? name : "wayland-0");
    made->display_ = wl_display_connect(nullptr);
    if (made->display_ == nullptr) {
        error = "cannot connect to " + made->name_ + ": " + std::strerror(errno);
        return nullptr;
    }
    made->registry_ = wl_display_get_registry(made->display_);
    // Static because libwayland keeps the pointer to the listener rather than a copy.
    static const wl_registry_listener listener{&WaylandDisplay::global,
                                               &WaylandDisplay::globalRemove};
    wl_registry_add_listener(made->registry_, &listener, made.get());
    made->roundtrip();
    // One missing of the three is enough to fail. The other globals are optional, and their
    // accessors may return null.
    if (made->compositor_ == nullptr || made->shm_ == nullptr || made->shell_ == nullptr) {
        error = made->name_ + " offers no wl_compositor, wl_shm and xdg_wm_base";
        return nullptr;
    }
    // The outputs' descriptions come with the second round.
    made->roundtrip();
    if (made->outputs().empty()) {
        error = made->name_ + " has no output";
        return nullptr;
    }
    // The outputs found so far are not news: the first takeOutputsChanged reports only what
    // happens after connecting.
    made->outputsChanged_ = false;
    return made;
}

// Also runs for a half-made display, hence the null tests. The objects go before the connection
// they live on, and surfaces made through the shell must be gone already: destroying xdg_wm_base
// while its xdg_surfaces live is a protocol error.
WaylandDisplay::~WaylandDisplay() {
    for (auto& info : outputs_) {
        if (info->xdgOutput != nullptr) zxdg_output_v1_destroy(info->xdgOutput);
        wl_output_destroy(info->output);
    }
    if (outputManager_ != nullptr) zxdg_output_manager_v1_destroy(outputManager_);
    if (activation_ != nullptr) xdg_activation_v1_destroy(activation_);
    if (decorations_ != nullptr) zxdg_decoration_manager_v1_destroy(decorations_);
    if (dataDevices_ != nullptr) wl_data_device_manager_destroy(dataDevices_);
    if (seat_ != nullptr) wl_seat_destroy(seat_);
    if (shell_ != nullptr) xdg_wm_base_destroy(shell_);
    if (subcompositor_ != nullptr) wl_subcompositor_destroy(subcompositor_);
    if (shm_ != nullptr) wl_shm_destroy(shm_);
    if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
    if (registry_ != nullptr) wl_registry_destroy(registry_);
    if (display_ != nullptr) wl_display_disconnect(display_);
}

// Runs for each global, during the first round trip and whenever one appears later. Only the first
// seat is taken.
void WaylandDisplay::global(void* data, wl_registry* registry, std::uint32_t name,
                            const char* interface, std::uint32_t version) {
    auto* self = static_cast<WaylandDisplay*>(data);
    const std::string_view which = interface;
    if (which == wl_compositor_interface.name)
        self->compositor_ =
            Bind<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
    else if (which == wl_shm_interface.name)
        self->shm_ = Bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
    else if (which == wl_subcompositor_interface.name)
        self->subcompositor_ =
            Bind<wl_subcompositor>(registry, name, &wl_subcompositor_interface, version, 1);
    else if (which == xdg_wm_base_interface.name) {
        self->shell_ = Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 2);
        xdg_wm_base_add_listener(self->shell_, &ShellListener, nullptr);
    } else if (which == wl_seat_interface.name && self->seat_ == nullptr) {
        self->seat_ = Bind<wl_seat>(registry, name, &wl_seat_interface, version, 5);
        wl_seat_add_listener(self->seat_, &SeatListener, &self->seatCapabilities_);
    } else if (which == wl_data_device_manager_interface.name)
        // Version 1: the selection, without the drags' events.
        self->dataDevices_ = Bind<wl_data_device_manager>(
            registry, name, &wl_data_device_manager_interface, version, 1);
    else if (which == xdg_activation_v1_interface.name)
        self->activation_ =
            Bind<xdg_activation_v1>(registry, name, &xdg_activation_v1_interface, version, 1);
    else if (which == zxdg_decoration_manager_v1_interface.name)
        self->decorations_ = Bind<zxdg_decoration_manager_v1>(
            registry, name, &zxdg_decoration_manager_v1_interface, version, 1);
    else if (which == zxdg_output_manager_v1_interface.name) {
        self->outputManager_ = Bind<zxdg_output_manager_v1>(
            registry, name, &zxdg_output_manager_v1_interface, version, 3);
        // Globals come in no fixed order: outputs announced before the manager get their logical
        // place here, later ones in addOutput.
        for (auto& info : self->outputs_) self->describe(*info);
    } else if (which == wl_output_interface.name) self->addOutput(name, version);
}

void WaylandDisplay::addOutput(std::uint32_t name, std::uint32_t version) {
    // On the heap, because the listeners keep its address, which must hold while outputs_ grows.
    auto info = std::make_unique<OutputInfo>();
    info->name = name;
    info->changed = &outputsChanged_;
    info->output = Bind<wl_output>(registry_, name, &wl_output_interface, version, 4);
    // Before version 2 there is no done event: the first events describe it.
    if (version < 2) info->done = true;
    wl_output_add_listener(info->output, &OutputListener, info.get());
    describe(*info);
    outputs_.push_back(std::move(info));
    // The new output is missing from outputs() until it is described; its done event sets the mark
    // again.
    outputsChanged_ = true;
}

void WaylandDisplay::describe(OutputInfo& info) {
    // May be called again for the same output: one that has its xdg-output is left alone.
    if (outputManager_ == nullptr || info.xdgOutput != nullptr) return;
    info.xdgOutput = zxdg_output_manager_v1_get_xdg_output(outputManager_, info.output);
    zxdg_output_v1_add_listener(info.xdgOutput, &LogicalListener, &info);
}

// Follows outputs alone; the removal of another global finds no match and changes nothing.
void WaylandDisplay::globalRemove(void* data, wl_registry*, std::uint32_t name) {
    auto* self = static_cast<WaylandDisplay*>(data);
    auto gone = std::find_if(self->outputs_.begin(), self->outputs_.end(),
                             [&](const auto& info) { return info->name == name; });
    if (gone == self->outputs_.end()) return;
    // The xdg-output goes before the wl_output it describes.
    if ((*gone)->xdgOutput != nullptr) zxdg_output_v1_destroy((*gone)->xdgOutput);
    wl_output_destroy((*gone)->output);
    self->outputs_.erase(gone);
    self->outputsChanged_ = true;
}

// The pointers hold until an output's removal is dispatched, which a wait or a round trip can do.
// The size test also keeps out an output of version 1, marked done from the start, until its mode
// arrives.
std::vector<const OutputInfo*> WaylandDisplay::outputs() const {
    std::vector<const OutputInfo*> described;
    for (const auto& info : outputs_)
        if (info->done && info->modeWidth > 0 && info->modeHeight > 0)
            described.push_back(info.get());
    return described;
}

bool WaylandDisplay::takeOutputsChanged() {
    const bool changed = outputsChanged_;
    outputsChanged_ = false;
    return changed;
}

void WaylandDisplay::check() const {
    if (wl_display_get_error(display_) != 0) lost();
}

void WaylandDisplay::lost() const {
    std::fprintf(stderr, "glimra: lost the connection to %s; ending\n", name_.c_str());
    // _exit runs no destructors and flushes no streams, so the line is pushed out by hand.
    std::fflush(stderr);
    _exit(ExitStatus(ExitCode::DisplayLost));
}

void WaylandDisplay::roundtrip() {
    if (wl_display_roundtrip(display_) < 0) lost();
}

// Polls once per call, so it may return before the time is up: on a signal, on events, or when the
// socket merely takes data again. What is still unsent then goes out with the next call's flush.
bool WaylandDisplay::wait(std::optional<int> timeoutMs, int alsoFd) {
    // wl_display_prepare_read refuses while events are queued, so their handlers run first. Once
    // it succeeds, each way on must either read the events or cancel the read.
    while (wl_display_prepare_read(display_) != 0)
        if (wl_display_dispatch_pending(display_) < 0) lost();
    // A full socket is written on when the compositor has read some of it.
    short events = POLLIN;
    if (wl_display_flush(display_) < 0) {
        if (errno != EAGAIN) {
            wl_display_cancel_read(display_);
            lost();
        }
        events |= POLLOUT;
    }
    pollfd watched[2] = {{wl_display_get_fd(display_), events, 0}, {alsoFd, POLLIN, 0}};
    // The second entry is left out when alsoFd is -1. No timeout becomes -1, which poll takes as
    // for ever.
    const int ready = ::poll(watched, alsoFd >= 0 ? 2 : 1, timeoutMs.value_or(-1));
    // A hang-up with data still to read is not the end yet: what the compositor sent last is read
    // first.
    if (ready > 0 && (watched[0].revents & (POLLERR | POLLHUP)) != 0 &&
        (watched[0].revents & POLLIN) == 0) {
        wl_display_cancel_read(display_);
        lost();
    }
    if (ready > 0 && (watched[0].revents & POLLIN) != 0) {
        if (wl_display_read_events(display_) < 0) lost();
    } else {
        wl_display_cancel_read(display_);
    }
    // The handlers of what was just read run here, so the outputs and the seat's capabilities may
    // differ after the call.
    if (wl_display_dispatch_pending(display_) < 0) lost();
    check();
    // A hang-up counts as well as data, so a caller reading a pipe wakes at its end and sees the
    // end of file.
    return ready > 0 && alsoFd >= 0 && watched[1].revents != 0;
}

}  // namespace glimra
