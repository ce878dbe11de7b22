// The one platform instance: the Windows 3.1 system that the module runs on.
#pragma once

#include <memory>
#include <stdexcept>

#include "failures.h"
#include "kernel/rate_trace.h"
#include "kernel/tick_clock.h"
#include "platform_config.h"
#include "runtime/exit_code.h"
#include "win31/resources.h"
#include "win31/types.h"

namespace glimra {

class Backend;
class Kernel;
class Gdi;
class Compositor;
class WriteErrorMessageBox;
class UserSystem;
class RunControl;

// Ends a run from deep inside a message loop (the module did not end in time, or a
// fatal host error); the start-up catches it and exits with `exitCode`.
struct RunAborted {
    ExitCode exitCode;
};

class Platform {
public:
    // The real clock reads `host` (none: the host's monotonic clock).
    Platform(PlatformConfig config, std::unique_ptr<Backend> backend,
             std::unique_ptr<HostClock> host = nullptr);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The instance the Windows API functions act on; there is at most one. Inline, so that
    // each layer's API entry points link against their own layer only.
    static Platform& current() {
        if (current_ == nullptr) throw std::logic_error("no platform");
        return *current_;
    }
    static bool exists() { return current_ != nullptr; }

    const PlatformConfig& config() const { return config_; }
    TickClock& clock() { return *clock_; }
    std::uint32_t now() const { return clock_->now(); }
    // The host's time on the real clock, what sleeps and frames count in; the counter on
    // the virtual one.
    std::uint32_t hostNow() const { return clock_->hostNow(); }
    FailureSwitches& failures() { return failures_; }
    Backend& backend() { return *backend_; }
    Kernel& kernel() { return *kernel_; }
    Gdi& gdi() { return *gdi_; }
    Compositor& compositor() { return *compositor_; }
    UserSystem& user() { return *user_; }
    RunControl& run() { return *run_; }
    RateTrace& rates() { return rates_; }

    // Makes the module's resources known and returns its instance handle.
    HINSTANCE loadModule(const MODULERESOURCES& resources);
    const MODULERESOURCES* module() const { return module_; }
    HINSTANCE moduleInstance() const { return moduleInstance_; }

private:
    static inline Platform* current_ = nullptr;

    PlatformConfig config_;
    std::unique_ptr<HostClock> host_;
    std::unique_ptr<TickClock> clock_;
    FailureSwitches failures_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Kernel> kernel_;
    std::unique_ptr<Gdi> gdi_;
    std::unique_ptr<Compositor> compositor_;
    std::unique_ptr<UserSystem> user_;
    std::unique_ptr<WriteErrorMessageBox> writeErrors_;
    std::unique_ptr<RunControl> run_;
    RateTrace rates_;
    const MODULERESOURCES* module_ = nullptr;
    HINSTANCE moduleInstance_ = 0;
};

}  // namespace glimra
