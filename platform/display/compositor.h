// The one way a frame reaches the screen: the compositor takes the composed screen (or,
// for a desktop that shows windows apart, each window's pixels) and the system palette
// from GDI, and pushes them, with the windows' places, to the backend. The idle wait
// drives it; nothing else hands a backend a frame.
#pragma once

#include <vector>

#include "display/backend.h"
#include "gdi/draw_target.h"
#include "gdi/screen.h"

namespace glimra {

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

private:
    Screen& screen_;
    Backend& backend_;
    std::vector<WindowView> views_;
    bool viewsTold_ = false;
};

}  // namespace glimra
