// The run control: the snapshot times, the end of a run, host signals, and a host that went away.
//
// USER's idle wait asks it for its next deadline, tells it before the counter moves
// (snapshots of that moment are written then) and after (it may post WM_CLOSE or
// throw RunAborted).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "user/idle_hooks.h"
#include "win31/types.h"

namespace glimra {

class Platform;
class VideoCapture;
class VideoRecorder;

class RunControl final : public IdleHooks {
public:
    explicit RunControl(Platform& platform);
    ~RunControl() override;

    // The earliest counter value at which the run control must get its turn: the next
    // snapshot time, the start of the end, or the time the run is cut off. It may lie at
    // or before the counter: then it wants its turn without the counter moving. None
    // when the run has no end of its own (sdl, no --at, no signal).
    std::optional<std::uint32_t> nextDeadline() const override;

    // The counter is about to move from `now` to `wake`: writes the snapshot of every
    // snapshot time before `wake` (with --record) and takes the video frames before it.
    void beforeAdvance(std::uint32_t now, std::uint32_t wake) override;

    // The counter reads `now`: brings the windows to the front when another glimra asked,
    // and starts or carries on the end of the run when it is due.
    // Throws RunAborted{ExitCode::NotEnded} when the module has not ended a second after
    // the end began.
    void afterAdvance(std::uint32_t now) override;

    // Records the screen into `recorder` from the start of the run to its end (the last
    // snapshot time, else the end of the idle run) at `fps` frames a second.
    void recordVideo(std::unique_ptr<VideoRecorder> recorder, int fps, bool showProgress);
    // Completes the recording, if there is one and it has not failed. Throws what the
    // recorder throws.
    void finishVideo();

    // Ends the run as after the last snapshot time, from the next turn on (what a host
    // signal does).
    void requestEnd() { endRequested_ = true; }
    // The counter at the start of the run, which snapshot and script times count from.
    std::uint32_t startTick() const { return start_; }
    bool ending() const { return closingSince_.has_value(); }

private:
    // When the end begins by itself, if it does.
    std::optional<std::uint32_t> endTime() const;
    // Someone outside the module asked for the end: a request, a host signal, the host gone.
    bool endAsked() const;
    bool endIsDue(std::uint32_t now) const;
    void beginEnd(std::uint32_t now);
    void closeNextWindow();
    void takeSnapshotsBefore(std::uint32_t time);
    // The topmost window that has not been asked to close yet, if it is the top one.
    HWND windowToClose() const;
    void writeSnapshot(std::uint32_t offset) const;
    void takeVideoFramesBefore(std::uint32_t time);

    Platform& platform_;
    std::uint32_t start_;
    std::vector<std::uint32_t> snapshots_;  // offsets from start_, increasing
    std::size_t nextSnapshot_ = 0;
    bool endRequested_ = false;
    std::optional<std::uint32_t> closingSince_;
    std::set<HWND> asked_;
    std::unique_ptr<VideoCapture> video_;
};

}  // namespace glimra
