#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <thread>

#include "display/headless/headless_backend.h"
#include "platform.h"
#include "runtime/host_signals.h"
#include "test_platform.h"

namespace glimra {
namespace {

// A headless platform on the real clock, as --clock=real makes it.
class RealClockRun {
public:
    HeadlessBackend& backend() { return tp_.backend(); }
    std::uint32_t now() { return tp_.platform().hostNow(); }

private:
    testing::TestPlatform tp_{{.width = 8, .height = 8, .clock = ClockKind::Real}};
};

TEST(HostSignals, EachSignalOnlySetsTheFlagAndTheFirstOneIsKept) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        HostSignalHandlers handlers;
        EXPECT_FALSE(HostSignalArrived());
        EXPECT_EQ(HostSignalNumber(), 0);
        raise(signal);
        EXPECT_TRUE(HostSignalArrived()) << signal << ": the process lives on";
        EXPECT_EQ(HostSignalNumber(), signal);
        // A second one does not change what ended the run.
        raise(signal == SIGTERM ? SIGINT : SIGTERM);
        EXPECT_EQ(HostSignalNumber(), signal);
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

// Another glimra's request to the front wakes the sleep as a host signal does and is taken
// once; it ends nothing, also when it comes after the handlers have gone.
TEST(HostSignals, AFrontRequestWakesTheSleepAndEndsNothing) {
    {
        HostSignalHandlers handlers;
        RealClockRun run;
        EXPECT_FALSE(TakeFrontRequest());
        std::thread sender([] {
            usleep(20000);
            SendFrontRequest(getpid());
        });
        const std::uint32_t wake = run.now() + 60000;
        run.backend().sleepUntil(wake);
        sender.join();
        EXPECT_TRUE(TickIsAfter(wake, run.now())) << "the sleep went on";
        EXPECT_FALSE(HostSignalArrived()) << "the run would end";
        EXPECT_TRUE(TakeFrontRequest());
        EXPECT_FALSE(TakeFrontRequest()) << "taken twice";
    }
    // Read from the lock file just before the lock was given up, it may still come.
    EXPECT_TRUE(SendFrontRequest(getpid())) << "the process lives on";
    EXPECT_FALSE(TakeFrontRequest());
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
