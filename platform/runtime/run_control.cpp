#include "runtime/run_control.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "display/compositor.h"
#include "kernel/tick_clock.h"
#include "platform.h"
#include "runtime/exit_code.h"
#include "runtime/host_signals.h"
#include "runtime/recording/png_writer.h"
#include "runtime/recording/video_recorder.h"
#include "runtime/video_capture.h"
#include "user/user_system.h"
#include "user/window_tree.h"

namespace glimra {

namespace {

// A headless run without snapshot times ends this long after its last input.
constexpr std::uint32_t IdleRunLength = 60000;
// How long the module has to end after the end began.
constexpr std::uint32_t CloseGrace = 1000;

}  // namespace

RunControl::RunControl(Platform& platform)
    : platform_(platform), start_(platform.now()), snapshots_(platform.config().atTimes) {
    // endTime() takes the last element as the latest time and nextSnapshot_ only moves forward, so
    // both need the order. A repeated time would write the same file twice.
    std::sort(snapshots_.begin(), snapshots_.end());
    snapshots_.erase(std::unique(snapshots_.begin(), snapshots_.end()), snapshots_.end());
}

// Defined here because the header only declares VideoCapture, and unique_ptr needs the complete
// type to delete it.
RunControl::~RunControl() = default;

std::optional<std::uint32_t> RunControl::endTime() const {
    // One tick past the last snapshot, because a snapshot is taken when the counter leaves its
    // time: with start 0 and a snapshot at 5000 the end is 5001, and the move to 5001 writes it.
    if (!snapshots_.empty()) return start_ + snapshots_.back() + 1;
    if (platform_.config().display != DisplayKind::Headless) return std::nullopt;
    return platform_.backend().lastEventTime().value_or(start_) + IdleRunLength;
}

bool RunControl::endAsked() const {
    return endRequested_ || HostSignalArrived() || platform_.backend().hostGone();
}

bool RunControl::endIsDue(std::uint32_t now) const {
    if (endAsked()) return true;
    auto end = endTime();
    return end && !TickIsAfter(*end, now);
}

std::optional<std::uint32_t> RunControl::nextDeadline() const {
    std::uint32_t now = platform_.now();
    // During the end, a window still to be asked wants a turn at once, without the counter moving.
    // Otherwise the next event is the cut-off.
    if (closingSince_) {
        if (windowToClose() != 0) return now;
        return *closingSince_ + CloseGrace;
    }
    if (endAsked()) return now;

    std::optional<std::uint32_t> deadline = endTime();
    if (nextSnapshot_ < snapshots_.size()) {
        // A snapshot is written when the counter is about to move past its time.
        std::uint32_t at = start_ + snapshots_[nextSnapshot_];
        // A snapshot at 100 first wakes the wait at 100, so that the messages of that moment are
        // handled. With the counter at 100 the deadline becomes 101, and that move takes the
        // picture.
        std::uint32_t wake = TickIsAfter(at, now) ? at : at + 1;
        deadline = deadline ? EarlierTick(now, *deadline, wake) : wake;
    }
    if (auto frame = video_ ? video_->nextFrameTime() : std::nullopt) {
        std::uint32_t wake = TickIsAfter(*frame, now) ? *frame : *frame + 1;
        deadline = deadline ? EarlierTick(now, *deadline, wake) : wake;
    }
    return deadline;
}

void RunControl::beforeAdvance(std::uint32_t, std::uint32_t wake) {
    takeSnapshotsBefore(wake);
    takeVideoFramesBefore(wake);
}

void RunControl::recordVideo(std::unique_ptr<VideoRecorder> recorder, int fps, bool showProgress) {
    // The length is fixed at this call: the last snapshot offset, or else the idle end counted
    // from start_.
    std::uint32_t length =
        snapshots_.empty()
            ? platform_.backend().lastEventTime().value_or(start_) + IdleRunLength - start_
            : snapshots_.back();
    video_ = std::make_unique<VideoCapture>(std::move(recorder), fps, start_, length, showProgress);
}

void RunControl::takeVideoFramesBefore(std::uint32_t time) {
    if (!video_ || closingSince_) return;
    try {
        video_->takeFramesBefore(time, platform_.compositor());
    } catch (const std::exception& error) {
        // The unfinished file goes with the capture.
        video_.reset();
        std::cerr << "glimra: " << error.what() << '\n';
        throw RunAborted{ExitCode::HostFailure};
    }
}

void RunControl::finishVideo() {
    if (!video_) return;
    auto video = std::move(video_);
    video->finish(platform_.compositor());
}

void RunControl::takeSnapshotsBefore(std::uint32_t time) {
    while (!closingSince_ && nextSnapshot_ < snapshots_.size()) {
        std::uint32_t offset = snapshots_[nextSnapshot_];
        if (!TickIsAfter(time, start_ + offset)) break;
        // The time counts as passed with or without a record folder; without one, snapshot times
        // still set the end of the run.
        ++nextSnapshot_;
        if (platform_.config().recordDir) writeSnapshot(offset);
    }
}

void RunControl::afterAdvance(std::uint32_t now) {
    if (TakeFrontRequest()) platform_.backend().raiseWindows();
    if (!closingSince_) {
        // A real clock may have slept past a snapshot time: the screen has not changed
        // since, so it is taken now. On the virtual clock nothing is left behind.
        takeSnapshotsBefore(now);
        if (!endIsDue(now)) return;
        beginEnd(now);
    }
    if (!TickIsAfter(*closingSince_ + CloseGrace, now)) throw RunAborted{ExitCode::NotEnded};
    closeNextWindow();
}

void RunControl::beginEnd(std::uint32_t now) {
    closingSince_ = now;
    // Snapshot and frame times not reached by now are never reached.
    nextSnapshot_ = snapshots_.size();
    if (video_) video_->stop();
}

HWND RunControl::windowToClose() const {
    std::vector<HWND> windows = platform_.user().tree().zOrder();
    if (windows.empty() || asked_.count(windows.front()) != 0) return 0;
    return windows.front();
}

void RunControl::closeNextWindow() {
    // A handle that has gone may come back for a new window, which is then asked anew.
    std::vector<HWND> windows = platform_.user().tree().zOrder();
    std::erase_if(asked_, [&](HWND asked) {
        return std::find(windows.begin(), windows.end(), asked) == windows.end();
    });
    HWND window = windowToClose();
    if (window == 0) return;
    asked_.insert(window);
    platform_.user().postMessage(window, WM_CLOSE, 0, 0);
}

namespace {

// A snapshot: the compositor's frame as a PNG, of slots and the palette on the palette
// device, of RGB triples otherwise.
class SnapshotSink final : public FrameSink {
public:
    void takeFrame(const PixelFrame& frame) override {
        const Surface& pixels = *frame.pixels;
        if (frame.palette != nullptr) {
            std::vector<std::uint8_t> slots;
            std::vector<std::uint8_t> palette;
            PixelsToSlots(pixels, *frame.palette, slots, palette);
            png = EncodePalettePng(pixels.width(), pixels.height(), slots, palette);
        } else {
            std::vector<std::uint8_t> rgb;
            PixelsToRgb(pixels, nullptr, rgb);
            png = EncodePng(pixels.width(), pixels.height(), rgb);
        }
    }
    std::vector<std::uint8_t> png;
};

}  // namespace

void RunControl::writeSnapshot(std::uint32_t offset) const {
    auto file = *platform_.config().recordDir / (std::to_string(offset) + ".png");
    try {
        SnapshotSink snapshot;
        platform_.compositor().feed(snapshot);
        WritePngFile(file, snapshot.png);
    } catch (const std::exception& error) {
        std::cerr << "glimra: snapshot: " << error.what() << '\n';
        throw RunAborted{ExitCode::HostFailure};
    }
}

}  // namespace glimra
