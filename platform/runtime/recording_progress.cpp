/*
 * Draws the state of a recording as one terminal line that overwrites itself. update() decides
 * whether a redraw is due, draw() estimates the time left from the average pace so far, and
 * FormatRecordingProgress() builds the text. Time comes from the injected clock, so the pacing can
 * be driven without waiting.
 */
#include "runtime/recording_progress.h"

#include <algorithm>
#include <ostream>

namespace glimra {

namespace {

constexpr int BarWidth = 20;
constexpr auto RedrawInterval = std::chrono::milliseconds(100);

std::string TwoDigits(long long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// 65 seconds give "1:05"; 3725 seconds give "1:02:05".
std::string ClockText(std::chrono::seconds time) {
    long long s = time.count();
    if (s >= 3600)
        return std::to_string(s / 3600) + ":" + TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60);
    return std::to_string(s / 60) + ":" + TwoDigits(s % 60);
}

}  // namespace

std::string FormatRecordingProgress(std::uint64_t done, std::uint64_t total,
                                    std::optional<std::chrono::seconds> left) {
    // A total of 0 would divide by zero below, and a `done` above the total would make the count
    // of blanks negative.
    if (total == 0) total = 1;
    if (done > total) done = total;
    // Rounds down, so the bar is full only at the end: 29 of 30 frames give 580 / 30 = 19 marks.
    auto filled = static_cast<int>(done * BarWidth / total);
    std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(BarWidth - filled), ' ') + "]  ";
    line += std::to_string(done) + "/" + std::to_string(total) + " frames  ";
    line += std::to_string(done * 100 / total) + "%  ";
    line += (left ? ClockText(*left) : std::string("--:--")) + " left";
    return line;
}

RecordingProgress::RecordingProgress(std::ostream& out, std::uint64_t total, Clock clock)
    : out_(out), total_(total), clock_(std::move(clock)), started_(clock_()) {}

void RecordingProgress::update(std::uint64_t done) {
    auto now = clock_();
    bool due = !lastDrawn_ || done >= total_ || now - *lastDrawn_ >= RedrawInterval;
    if (!due) return;
    lastDrawn_ = now;
    draw(done);
}

void RecordingProgress::draw(std::uint64_t done) {
    std::optional<std::chrono::seconds> left;
    if (done > 0) {
        auto elapsed = clock_() - started_;
        // Multiplied before dividing to keep the precision: 20 of 90 frames in 2 s leave 2 s x 70
        // / 20 = 7 s.
        auto rest = elapsed * static_cast<long long>(total_ - std::min(done, total_)) /
                    static_cast<long long>(done);
        // Rounded up: "0:00 left" only once nothing is left.
        left = std::chrono::ceil<std::chrono::seconds>(rest);
    }
    // Back to the line's start, and what is left of the longer old line cleared.
    out_ << '\r' << FormatRecordingProgress(done, total_, left) << "\x1b[K" << std::flush;
}

void RecordingProgress::end() {
    // Without a drawn line there is none to end, and a second call adds no second line break.
    if (ended_ || !lastDrawn_) return;
    ended_ = true;
    out_ << '\n' << std::flush;
}

}  // namespace glimra
