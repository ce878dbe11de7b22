// When a backend may show its next frame: at most once a refresh, at most a share of the
// time, and never held back by what setting the drawing up cost.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "display/frame_pacing.h"

namespace glimra {
namespace {

using namespace std::chrono_literals;
using Clock = FrameBudget::Clock;

constexpr Clock::duration Refresh = 16ms;
constexpr int Share = 20;

struct BudgetCase {
    const char* why;
    std::vector<Clock::duration> costs;  // of the frames shown, 1 s apart
    Clock::duration afterLast;           // how long after the last frame began the next may come
};

TEST(FrameBudget, SpacesFramesByTheirAverageCostTheFirstNotCounted) {
    const BudgetCase cases[] = {
        {"the first frame, however dear, is set-up: the next comes a refresh later",
         {600ms},
         Refresh},
        {"a cheap frame still waits a refresh", {600ms, 100us}, Refresh},
        {"a dear frame holds the next back by the share", {600ms, 5ms}, Share * 5ms},
        {"the cost is a running average, three parts old to one part new",
         {600ms, 8ms, 4ms},
         Share * 7ms},
        {"the set-up's cost does not enter the average", {2s, 4ms, 4ms}, Share * 4ms},
    };
    for (const BudgetCase& c : cases) {
        SCOPED_TRACE(c.why);
        FrameBudget budget(Share);
        Clock::time_point start{};
        for (Clock::duration cost : c.costs) {
            start += 1s;
            budget.shown(start, cost, Refresh);
        }
        EXPECT_EQ(budget.nextFrame() - start, c.afterLast);
    }
}

}  // namespace
}  // namespace glimra
