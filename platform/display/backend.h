// A backend is where the emulated screen is shown and where input comes from.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "display/input_event.h"
#include "gdi/surface.h"
#include "gdi/system_palette.h"
#include "kernel/tick_clock.h"
#include "rect.h"

namespace glimra {

// A monitor's part of the emulated screen, in screen pixels.
struct MonitorRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const MonitorRect&, const MonitorRect&) = default;
};

// A top-level window as the desktop is to show it.
struct WindowView {
    std::uint32_t id = 0;     // the window's handle
    std::uint32_t owner = 0;  // its owner's id; 0: none
    std::string title;
    Rect place;           // on the emulated screen
    bool enabled = true;  // false: a modal dialog's owner, which takes no input
    bool active = false;
    bool topmost = false;  // it, or a window it is owned by, stays above the rest
    // Without a caption of its own (a dropped list, a menu): it never takes the focus, and
    // the desktop shows it where it is, above the rest, with no window manager's say.
    bool popup = false;
    // Where a press drags the window, in its own pixels: the caption beside the system-menu
    // box; empty without a caption.
    Rect caption;
    friend bool operator==(const WindowView&, const WindowView&) = default;
};

// Pixels handed to the backend; valid only during the call that passes them.
struct PixelFrame {
    const Surface* pixels = nullptr;
    Rect changed;                            // what changed since the last frame of the same pixels
    std::uint64_t version = 0;               // moves on whenever the pixels change
    const SystemPalette* palette = nullptr;  // the system palette; null without a palette device
};

// What a desktop shows of the module: the saver's name, in the Windows character set, and
// its 32 x 32 icon, 0xAARRGGBB, top row first (none: the module has none).
struct ModuleLook {
    std::string title;
    std::optional<std::array<std::uint32_t, 32 * 32>> icon;
};

// When the platform offers a frame: before its loop sleeps, or after it took input in
// without sleeping.
enum class FrameMoment { BeforeSleep, AfterInput };

class Backend {
public:
    virtual ~Backend() = default;

    // The size of the emulated screen this backend shows.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;

    // The monitors the emulated screen is shown across, when it is split between several;
    // empty when each monitor shows all of it, or there is one.
    virtual std::vector<MonitorRect> monitors() const { return {}; }

    // Where the cursor rests when the run starts.
    virtual int initialCursorX() const { return screenWidth() / 2; }
    virtual int initialCursorY() const { return screenHeight() / 2; }

    // The counter time of the next scheduled input event (scripted input), if any.
    virtual std::optional<std::uint32_t> nextEventTime() const { return std::nullopt; }
    // The time of the last scheduled input event, if any.
    virtual std::optional<std::uint32_t> lastEventTime() const { return std::nullopt; }

    // Hands every input event that is due at `now` to `sink`.
    virtual void collectInput(std::uint32_t now, InputSink& sink) = 0;

    // On a real clock: sleeps until input arrives or the host's time reaches `wakeAt`.
    // On the virtual clock the platform moves the counter itself and never calls this.
    virtual void sleepUntil(std::optional<std::uint32_t> wakeAt) { (void)wakeAt; }

    // Milliseconds between two refreshes of the host's display: on the real clock a loop
    // that waits for its timers wakes at most this often and then hands out all it owes.
    virtual std::uint32_t refreshInterval() const { return 16; }

    // The screen is locked: a saver that asks for a password before it ends. A backend that
    // shows it full screen keeps the keyboard and the pointer for itself, and its windows
    // shown and on top, whatever the desktop asks; one in a window, or on a host's window
    // (the host holds the lock then), takes no notice. Pushed before the module runs.
    virtual void setScreenLocked(bool locked) { (void)locked; }

    // Another start of the same system asked for the run in front (a second setup): a
    // desktop raises the module's windows, owners beneath what they own, and activates the
    // one the module has active (a modal dialog over setup). Pushed at the run control's
    // turn; a full screen or a host's window has nothing to bring forward.
    virtual void raiseWindows() {}

    // The host that shows the screen has ended it (a screen-saver host destroyed its
    // window, the window manager closed a saver in a window): the run ends as on a host
    // signal.
    virtual bool hostGone() const { return false; }

    // The platform's clock, handed over as the platform is made: what a sleep counts in.
    void useClock(const TickClock& clock) { clock_ = &clock; }
    // The module was loaded: its name and icon, for what the backend shows of it.
    virtual void moduleLoaded(const ModuleLook& look) { (void)look; }

    // The platform pushes what is to be shown; a backend never asks USER or GDI for it.
    // Pixels or palette changed: a frame is owed.
    virtual void screenChanged() {}
    // Whether the backend takes a frame at this moment; its refresh decides.
    virtual bool wantsFrame(FrameMoment moment) const {
        (void)moment;
        return false;
    }
    // Each top-level window on a desktop window of its own, instead of the one composed
    // screen.
    virtual bool showsWindowsApart() const { return false; }
    // The visible top-level windows, bottom to top, whenever one of them changed.
    virtual void windowsChanged(const std::vector<WindowView>& windows) { (void)windows; }
    // The composed screen, or, apart, one window's pixels.
    virtual void showScreen(const PixelFrame& frame) { (void)frame; }
    virtual void showWindow(std::uint32_t id, const PixelFrame& frame) {
        (void)id;
        (void)frame;
    }

    // The module moved the cursor or hid it.
    virtual void warpCursor(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual void setCursorVisible(bool visible) { (void)visible; }

    // The host's clipboard text in the Windows character set, lines ending in "\n"; empty
    // when it holds no text. Without a host clipboard the text stays in this process.
    virtual std::string hostClipboardText() const { return hostClipboard_; }
    virtual void setHostClipboardText(std::string text) { hostClipboard_ = std::move(text); }

protected:
    // The clock handed over by useClock.
    const TickClock& clock() const {
        if (clock_ == nullptr) throw std::logic_error("the backend has no clock yet");
        return *clock_;
    }

private:
    std::string hostClipboard_;
    const TickClock* clock_ = nullptr;
};

}  // namespace glimra
