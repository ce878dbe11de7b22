// The real windows the emulated screen is shown in: in full screen one a monitor, which
// show it as the monitor mode says, and follow monitors that come and go; else one window
// on the desktop, opened on the monitor the pointer is on.
#pragma once

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/backend.h"
#include "display/sdl/sdl_window.h"
#include "display/shared/monitor_layout.h"
#include "platform_config.h"

namespace glimra {

class MonitorWindows {
public:
    // Starts SDL's video and sets the windows up, hidden until `show`. Null with `error`
    // set when SDL cannot open the display or draw into a window.
    static std::unique_ptr<MonitorWindows> open(const PlatformConfig& config, std::string& error);
    ~MonitorWindows();
    MonitorWindows(const MonitorWindows&) = delete;
    MonitorWindows& operator=(const MonitorWindows&) = delete;

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    bool fullScreen() const { return fullScreen_; }
    // Pixels of the display across one emulated pixel: --scale, else the desktop's own.
    int scale() const { return scale_; }
    // Span: each monitor's part of the screen; else empty.
    const std::vector<MonitorRect>& screenMonitors() const { return screenMonitors_; }
    const std::vector<std::unique_ptr<SdlWindow>>& windows() const { return windows_; }
    SdlWindow& first() const { return *windows_.front(); }
    SdlWindow* find(std::uint32_t windowId) const;

    // Where the real pointer is, when it is over one of the windows' places: in that
    // window, and on the screen.
    struct Pointer {
        std::uint32_t windowId;
        ScreenPoint window;
        ScreenPoint screen;
    };
    std::optional<Pointer> pointer() const;

    // Shows the windows; once shown, gives them the title and icon.
    void show(const std::string& title, const std::uint32_t* icon32x32);
    bool shown() const { return shown_; }
    void keepOnTop(bool onTop);
    void grabKeyboard(bool grab);
    void reclaimKeyboard();
    void setCursorVisible(bool visible);
    // The window the pointer goes to for a screen position: the monitor that shows that
    // part of a spanned screen, else the window the pointer is in, else the first.
    SdlWindow& windowFor(ScreenPoint screen) const;

    // Reads the monitors afresh: covers a new one, releases one that went. True when the
    // windows changed.
    bool followMonitors();

    void present(const Surface& pixels, std::uint64_t version, const SystemPalette* palette);
    std::chrono::nanoseconds refreshInterval() const { return first().refreshInterval(); }

    // Lets the OpenGL probe begin: the first frame is on the screen.
    void releaseProbe() { video_->releaseProbe(); }
    // What to wait on for the OpenGL probe's answer; -1 when none is to come.
    int probeFd() const { return video_->probeFd(); }
    // The probe's answer once it has come, taken once and without waiting.
    std::optional<OpenGlProbe> probeAnswer() { return video_->probeAnswer(); }
    // The windows that show their own pixels go on through OpenGL, each in the same
    // window, from the next frame on. False, with the reason on standard error, when one
    // cannot (it and those after it stay as they were).
    bool switchToOpenGl();

private:
    MonitorWindows() = default;
    WindowPlan planFor(const MonitorView& view, std::size_t index) const;
    void dress(SdlWindow& window);

    std::unique_ptr<SdlVideo> video_;
    std::vector<std::unique_ptr<SdlWindow>> windows_;
    std::vector<SDL_Rect> monitors_;
    std::vector<MonitorRect> screenMonitors_;
    MonitorMode mode_ = MonitorMode::Mirror;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    int scale_ = 1;
    bool fullScreen_ = false;
    bool shown_ = false;
    bool onTop_ = false;
    bool grabbed_ = false;
    bool cursorVisible_ = true;
    std::string title_;
    std::optional<std::array<std::uint32_t, 32 * 32>> icon_;
};

}  // namespace glimra
