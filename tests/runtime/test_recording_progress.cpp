/*
 * Checks the progress line of a recording in two steps: first the text as a pure function of
 * frames done, frames planned and time left, then the drawing object that decides when to write
 * it. The drawing tests write to a string stream and move the clock by hand, so the time between
 * redraws is exact.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "runtime/recording_progress.h"

namespace glimra {
namespace {

using namespace std::chrono_literals;

// Bar and percentage are rounded down, so neither looks full before the last frame: 299 of 300
// gives 19 of 20 marks and 99%.
TEST(RecordingProgress, TheLineTellsFramesPercentAndTimeLeft) {
    struct Case {
        std::uint64_t done;
        std::uint64_t total;
        std::optional<std::chrono::seconds> left;
        const char* line;
    };
    const Case cases[] = {
        {0, 300, std::nullopt, "[                    ]  0/300 frames  0%  --:-- left"},
        {1, 300, 59s, "[                    ]  1/300 frames  0%  0:59 left"},
        {15, 300, 61s, "[#                   ]  15/300 frames  5%  1:01 left"},
        {150, 300, 3599s, "[##########          ]  150/300 frames  50%  59:59 left"},
        {299, 300, 3661s, "[################### ]  299/300 frames  99%  1:01:01 left"},
        {300, 300, 0s, "[####################]  300/300 frames  100%  0:00 left"},
        // More frames than planned (never expected) read as done, not as a longer bar.
        {301, 300, 0s, "[####################]  300/300 frames  100%  0:00 left"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatRecordingProgress(c.done, c.total, c.left), c.line) << c.done;
}

// A clock the test moves.
class ProgressClock {
public:
    // The returned function keeps a pointer to this object, so the clock must outlive the
    // RecordingProgress that uses it.
    RecordingProgress::Clock clock() {
        return [this] { return now; };
    }
    std::chrono::steady_clock::time_point now{};
};

TEST(RecordingProgress, RedrawsTenTimesASecondAndAlwaysTheLastFrame) {
    ProgressClock time;
    std::ostringstream out;
    RecordingProgress progress(out, 10, time.clock());
    progress.update(0);
    EXPECT_EQ(out.str(), "\r[                    ]  0/10 frames  0%  --:-- left\x1b[K");

    out.str("");
    // A skipped update does not restart the wait: the next one, 100 ms after the last line drawn,
    // is shown.
    time.now += 50ms;
    progress.update(1);
    EXPECT_EQ(out.str(), "") << "too soon after the last line";

    time.now += 50ms;
    progress.update(2);
    // 100 ms for 2 frames: 400 ms for the other 8, shown rounded up.
    EXPECT_EQ(out.str(), "\r[####                ]  2/10 frames  20%  0:01 left\x1b[K");

    out.str("");
    // Ten milliseconds is too soon for a normal redraw; the line appears because all 10 frames are
    // done.
    time.now += 10ms;
    progress.update(10);
    EXPECT_EQ(out.str(), "\r[####################]  10/10 frames  100%  0:00 left\x1b[K");

    out.str("");
    progress.end();
    progress.end();
    EXPECT_EQ(out.str(), "\n") << "the line is ended once";
}

// With no line on the screen, end() must not write a line break.
TEST(RecordingProgress, NothingDrawnNothingEnded) {
    ProgressClock time;
    std::ostringstream out;
    RecordingProgress progress(out, 10, time.clock());
    progress.end();
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace glimra
