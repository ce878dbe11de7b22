// The connection to the compositor and the globals it offers: the surfaces, the shared
// memory, the shell, the seat and the outputs, with each output's place and scale.
// A connection that breaks ends the process here with one line and ExitCode::DisplayLost: no
// caller could carry on with a compositor that is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct wl_compositor;
struct wl_data_device_manager;
struct wl_display;
struct wl_output;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_subcompositor;
struct xdg_activation_v1;
struct xdg_wm_base;
struct zxdg_decoration_manager_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace glimra {

// One output as the compositor describes it: its place on the desktop in logical pixels
// and its whole-number scale.
struct OutputInfo {
    std::uint32_t name = 0;  // the registry's
    wl_output* output = nullptr;
    zxdg_output_v1* xdgOutput = nullptr;
    int x = 0;
    int y = 0;
    int modeWidth = 0;  // in the output's own pixels
    int modeHeight = 0;
    std::optional<int> logicalX, logicalY, logicalWidth, logicalHeight;  // xdg-output's
    int scale = 1;
    int refreshMilliHz = 0;
    bool done = false;
    bool* changed = nullptr;  // the display's mark that the outputs changed

    int left() const { return logicalX.value_or(x); }
    int top() const { return logicalY.value_or(y); }
    int width() const { return logicalWidth.value_or(modeWidth / std::max(scale, 1)); }
    int height() const { return logicalHeight.value_or(modeHeight / std::max(scale, 1)); }
};

class WaylandDisplay {
public:
    // Null with a one-line `error` when there is no compositor at $WAYLAND_DISPLAY or it
    // lacks what a saver needs.
    static std::unique_ptr<WaylandDisplay> connect(std::string& error);
    ~WaylandDisplay();
    WaylandDisplay(const WaylandDisplay&) = delete;
    WaylandDisplay& operator=(const WaylandDisplay&) = delete;

    wl_display* display() const { return display_; }
    wl_compositor* compositor() const { return compositor_; }
    wl_shm* shm() const { return shm_; }
    // Null when the compositor has none.
    wl_subcompositor* subcompositor() const { return subcompositor_; }
    xdg_wm_base* shell() const { return shell_; }
    wl_seat* seat() const { return seat_; }
    zxdg_decoration_manager_v1* decorations() const { return decorations_; }
    // Null when the compositor lets no client hand the focus on.
    xdg_activation_v1* activation() const { return activation_; }
    // The clipboard's; null when the compositor has none.
    wl_data_device_manager* dataDevices() const { return dataDevices_; }

    // The outputs fully described, in the order the compositor announced them.
    std::vector<const OutputInfo*> outputs() const;
    // Set when an output came, went or changed since the last call.
    bool takeOutputsChanged();
    // What the seat has now (WL_SEAT_CAPABILITY_ bits): a keyboard comes and goes with a
    // virtual keyboard's client.
    std::uint32_t seatCapabilities() const { return seatCapabilities_; }

    // Sends what is queued; waits up to `timeoutMs` (none: for ever) for the compositor or
    // `alsoFd` (-1: none); reads and dispatches whatever came. True when `alsoFd` became
    // readable. Never returns on a broken connection.
    bool wait(std::optional<int> timeoutMs, int alsoFd);
    // Reads and dispatches what has come, without waiting.
    void poll() { wait(0, -1); }
    // A round trip: every request so far answered.
    void roundtrip();
    // Ends the process: the compositor went away.
    [[noreturn]] void lost() const;

private:
    WaylandDisplay() = default;
    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void globalRemove(void* data, wl_registry* registry, std::uint32_t name);
    void addOutput(std::uint32_t name, std::uint32_t version);
    void describe(OutputInfo& info);
    void check() const;

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    wl_subcompositor* subcompositor_ = nullptr;
    xdg_wm_base* shell_ = nullptr;
    wl_seat* seat_ = nullptr;
    zxdg_decoration_manager_v1* decorations_ = nullptr;
    xdg_activation_v1* activation_ = nullptr;
    wl_data_device_manager* dataDevices_ = nullptr;
    zxdg_output_manager_v1* outputManager_ = nullptr;
    std::vector<std::unique_ptr<OutputInfo>> outputs_;
    bool outputsChanged_ = false;
    std::uint32_t seatCapabilities_ = 0;
    std::string name_;
};

}  // namespace glimra
