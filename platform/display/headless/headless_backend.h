// The headless backend: a screen in memory and input that arrives at set counter
// times (a script, or a test scheduling it).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "display/backend.h"

namespace glimra {

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(int width, int height, int cursorX, int cursorY);

    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    int initialCursorX() const override { return cursorX_; }
    int initialCursorY() const override { return cursorY_; }

    // A screen split between monitors, as a real one spanned across several is.
    void setMonitors(std::vector<MonitorRect> monitors) { monitors_ = std::move(monitors); }
    std::vector<MonitorRect> monitors() const override { return monitors_; }

    // Input to arrive when the counter reaches `time`; events of one time keep their order.
    void schedule(std::uint32_t time, const InputEvent& event);

    std::optional<std::uint32_t> nextEventTime() const override;
    std::optional<std::uint32_t> lastEventTime() const override;
    void collectInput(std::uint32_t now, InputSink& sink) override;

    // On a real clock: waits until the counter reaches `wakeAt`, or a host signal came.
    // Scripted input needs no waking: its times are among the wake times already.
    void sleepUntil(std::optional<std::uint32_t> wakeAt) override;

private:
    int width_;
    int height_;
    int cursorX_;
    int cursorY_;
    // Times are relative to the first scheduling order; the counter may wrap, so the
    // key is the distance from `base_`.
    std::multimap<std::uint32_t, InputEvent> pending_;
    std::optional<std::uint32_t> base_;
    std::optional<std::uint32_t> last_;
    std::vector<MonitorRect> monitors_;
};

}  // namespace glimra
