/*
 * Turns the movement of a tick counter into evenly spaced video frames. Before the counter moves,
 * takeFramesBefore has the compositor hand over the screen through takeFrame, which fills one RGB
 * buffer, and then writes that buffer once for every frame that falls due. The index of the next
 * frame drives the timing, the end and the progress display alike. The call to finish comes last,
 * since it completes the recorder's output.
 */
#include "runtime/video_capture.h"

#include <iostream>

#include "gdi/screen.h"
#include "kernel/tick_clock.h"

namespace glimra {

namespace {

// A recording this long or shorter ends before a progress bar would tell anything.
constexpr std::uint32_t QuietLength = 3000;

}  // namespace

VideoCapture::VideoCapture(std::unique_ptr<VideoRecorder> recorder, int fps, std::uint32_t start,
                           std::uint32_t length, bool showProgress)
    : recorder_(std::move(recorder)),
      fps_(fps),
      start_(start),
      total_(VideoFrameCount(length, fps)) {
    if (showProgress && length > QuietLength) {
        progress_.emplace(std::cerr, total_);
        progress_->update(0);
    }
}

std::optional<std::uint32_t> VideoCapture::nextFrameTime() const {
    if (stopped_ || next_ >= total_) return std::nullopt;
    return start_ + static_cast<std::uint32_t>(VideoFrameTime(next_, fps_));
}

void VideoCapture::takeFrame(const PixelFrame& frame) {
    PixelsToRgb(*frame.pixels, frame.palette, rgb_);
}

void VideoCapture::takeFramesBefore(std::uint32_t wake, Compositor& compositor) {
    // Frames of one wait show the same screen: it is read once.
    bool read = false;
    // At 10 fps from start 1000, a first move to 1250 takes the frames of 1000, 1100 and 1200.
    // take() advances next_, so the loop moves on to a later time at each pass.
    for (auto at = nextFrameTime(); at && TickIsAfter(wake, *at); at = nextFrameTime()) {
        if (!read) compositor.feed(*this);
        read = true;
        take();
    }
}

void VideoCapture::take() {
    recorder_->addFrame(rgb_);
    ++next_;
    if (progress_) progress_->update(next_);
}

void VideoCapture::finish(Compositor& compositor) {
    if (progress_) progress_->end();
    if (recorder_->frames() == 0) {
        compositor.feed(*this);
        recorder_->addFrame(rgb_);
    }
    recorder_->finish();
}

}  // namespace glimra
