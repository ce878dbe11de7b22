// The one way a frame leaves the platform: the compositor takes the composed screen (or,
// for a desktop that shows windows apart, each window's pixels) and the system palette
// from GDI, and pushes them, with the windows' places, to the backend, and the composed
// screen to the recordings' frame sinks. The idle wait drives it; nothing else hands a
// backend or a recording a frame.
#pragma once

#include <vector>

#include "display/backend.h"
#include "gdi/draw_target.h"
#include "gdi/screen.h"

namespace glimra {

// What takes the whole composed screen at moments of its own (a snapshot, a video frame).
class FrameSink {
public:
    virtual ~FrameSink() = default;
    // `frame.changed` is the whole screen; the pixels are valid only during the call.
    virtual void takeFrame(const PixelFrame& frame) = 0;
};

class Compositor final : public ScreenWatcher {
public:
    // Watches `screen` from now on, and shows it on `backend`.
    Compositor(Screen& screen, Backend& backend);
    ~Compositor() override;
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // GDI: pixels or colours changed; the backend owes a frame.
    void screenChanged() override;

    // The windows' places, order and state, when they changed since they were last told.
    void tellWindows(const std::vector<WindowView>& views);
    // The windows as above, and, when the backend takes a frame at `moment`, the composed
    // screen or each window's pixels, with what changed of them and the system palette.
    void offer(FrameMoment moment, const std::vector<WindowView>& views);
    // Hands `sink` the composed screen as it stands, with the system palette. What the
    // backend was shown is not touched: its next frame still carries all that changed.
    void feed(FrameSink& sink);

private:
    Screen& screen_;
    Backend& backend_;
    std::vector<WindowView> views_;
    bool viewsTold_ = false;
};

}  // namespace glimra
