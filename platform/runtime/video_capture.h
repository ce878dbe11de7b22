// The frames of a recording, taken by the rule of the snapshots: frame i is the screen as
// it stands when the counter is about to move past the start + i x 1000 / fps ms, after
// every message of that moment has been handled.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "display/compositor.h"
#include "runtime/recording/video_recorder.h"
#include "runtime/recording_progress.h"

namespace glimra {

class VideoCapture final : public FrameSink {
public:
    // Frames for the `length` ms from `start` on; `showProgress` draws the progress of
    // a recording longer than a few seconds on standard error.
    VideoCapture(std::unique_ptr<VideoRecorder> recorder, int fps, std::uint32_t start,
                 std::uint32_t length, bool showProgress);

    // The counter value of the next frame; none when every frame is taken or the
    // capture stopped.
    std::optional<std::uint32_t> nextFrameTime() const;
    // The counter is about to move to `wake`: takes every frame whose time lies before it.
    // Throws what the recorder throws.
    void takeFramesBefore(std::uint32_t wake, Compositor& compositor);
    // The end of the run began: no more frames.
    void stop() { stopped_ = true; }
    // Completes the file. A run that ended before its first frame gets one frame: the
    // screen as the run left it. Throws what the recorder throws.
    void finish(Compositor& compositor);

    // The compositor's frame: what the frames of this wait show.
    void takeFrame(const PixelFrame& frame) override;

private:
    void take();

    std::unique_ptr<VideoRecorder> recorder_;
    int fps_;
    std::uint32_t start_;
    std::uint64_t total_;
    std::uint64_t next_ = 0;
    bool stopped_ = false;
    std::optional<RecordingProgress> progress_;
    std::vector<std::uint8_t> rgb_;
};

}  // namespace glimra
