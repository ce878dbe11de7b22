/*
 * Builds the emulated system in dependency order: clock and backend first, then kernel, drawing,
 * compositor and windows, with the run control last. The destructor works from the run control
 * back to the kernel. A pointer from an earlier part to a later one is set once the later part
 * exists and cleared at teardown. current_ admits one instance at a time.
 */
#include "platform.h"

#include <stdexcept>

#include "display/compositor.h"
#include "display/module_look.h"
#include "gdi/gdi.h"
#include "kernel/kernel.h"
#include "runtime/run_control.h"
#include "user/message_box/write_error_box.h"
#include "user/user_system.h"

namespace glimra {

namespace {

std::unique_ptr<TickClock> MakeClock(const PlatformConfig& config, const HostClock& host) {
    if (config.clock == ClockKind::Virtual)
        return std::make_unique<VirtualClock>(config.startTick, config.tick);
    return std::make_unique<PacedClock>(host, config.tick);
}
}  // namespace

// Members initialise in declaration order, so config_ and host_ must stay declared before clock_,
// which is built from both.
Platform::Platform(PlatformConfig config, std::unique_ptr<Backend> backend,
                   std::unique_ptr<HostClock> host)
    : config_(std::move(config)),
      host_(host ? std::move(host) : std::make_unique<SteadyHostClock>()),
      clock_(MakeClock(config_, *host_)),
      backend_(std::move(backend)) {
    if (current_ != nullptr) throw std::logic_error("a platform exists already");
    current_ = this;
    backend_->useClock(*clock_);
    kernel_ = std::make_unique<Kernel>(config_.configDir, *clock_);
    gdi_ = std::make_unique<Gdi>(ColourModeFor(config_.colors), backend_->screenWidth(),
                                 backend_->screenHeight(), failures_, rates_);
    compositor_ = std::make_unique<Compositor>(gdi_->screen(), *backend_);
    user_ = std::make_unique<UserSystem>(*this);
    gdi_->attachWindows(user_.get());
    writeErrors_ = std::make_unique<WriteErrorMessageBox>();
    kernel_->askThrough(writeErrors_.get());
    run_ = std::make_unique<RunControl>(*this);
    user_->attachIdleHooks(run_.get());
}

Platform::~Platform() {
    // Unhooked before the reset, so that user_ is not left with a pointer to a freed RunControl.
    user_->attachIdleHooks(nullptr);
    run_.reset();
    kernel_->askThrough(nullptr);
    user_.reset();
    gdi_->attachWindows(nullptr);
    compositor_.reset();
    gdi_.reset();
    kernel_.reset();
    current_ = nullptr;
}

HINSTANCE Platform::loadModule(const MODULERESOURCES& resources) {
    // Only the address is kept, so the resources must outlive every use of module().
    module_ = &resources;
    moduleInstance_ = 0x0100;
    backend_->moduleLoaded(LookOfModule(resources));
    return moduleInstance_;
}

}  // namespace glimra
