#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <thread>

#include "display/headless/headless_backend.h"
#include "platform.h"
#include "runtime/host_signals.h"

namespace glimra {
namespace {

// A headless platform on the real clock, as --clock=real makes it.
class RealClockRun {
public:
    RealClockRun() {
        PlatformConfig config;
        config.display = DisplayKind::Headless;
        config.clock = ClockKind::Real;
        config.screenWidth = 8;
        config.screenHeight = 8;
        auto backend = std::make_unique<HeadlessBackend>(8, 8, 4, 4);
        backend_ = backend.get();
        platform_ = std::make_unique<Platform>(config, std::move(backend));
    }
    HeadlessBackend& backend() { return *backend_; }
    std::uint32_t now() const { return platform_->hostNow(); }

private:
    HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<Platform> platform_;
};

TEST(HostSignals, EachSignalOnlySetsTheFlag) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        HostSignalHandlers handlers;
        EXPECT_FALSE(HostSignalArrived());
        raise(signal);
        EXPECT_TRUE(HostSignalArrived()) << signal << ": the process lives on";
    }
}

TEST(HostSignals, APreviousHandlerComesBackAfterwards) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGHUP, &ignore, nullptr);
    { HostSignalHandlers handlers; }
    struct sigaction now {};
    sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    EXPECT_EQ(HostSignalWakeFd(), -1);
}

TEST(HostSignals, ASignalWakesARealClockSleepAndOnlyOnce) {
    HostSignalHandlers handlers;
    RealClockRun run;

    // Came before the sleep began: the sleep does not start at all.
    raise(SIGTERM);
    std::uint32_t wake = run.now() + 60000;
    run.backend().sleepUntil(wake);
    EXPECT_TRUE(TickIsAfter(wake, run.now()));

    // Once woken, the next sleep lasts until its time again.
    std::uint32_t shortWake = run.now() + 20;
    run.backend().sleepUntil(shortWake);
    EXPECT_FALSE(TickIsAfter(shortWake, run.now()));

    // Comes during the sleep, from another thread.
    std::thread sender([] {
        usleep(20000);
        kill(getpid(), SIGINT);
    });
    wake = run.now() + 60000;
    run.backend().sleepUntil(wake);
    sender.join();
    EXPECT_TRUE(TickIsAfter(wake, run.now()));
}

TEST(HostSignals, WithoutASignalARealClockSleepReachesItsTime) {
    RealClockRun run;
    std::uint32_t wake = run.now() + 15;
    run.backend().sleepUntil(wake);
    EXPECT_FALSE(TickIsAfter(wake, run.now()));
    run.backend().sleepUntil(run.now() - 5);  // in the past: no wait
}

}  // namespace
}  // namespace glimra
