// A backend is where the emulated screen is shown and where input comes from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gdi/surface.h"
#include "gdi/system_palette.h"
#include "rect.h"

namespace glimra {

// Input as a keyboard and mouse deliver it, before USER turns it into messages.
struct InputEvent {
    enum class Kind {
        KeyDown,     // vk, with the character the key types (0: none)
        KeyUp,       // vk
        MouseMove,   // x, y: absolute screen position
        ButtonDown,  // button
        ButtonUp,    // button
        Wheel,       // delta: the wheel's turn, WHEEL_DELTA a notch, positive away from the user
        FocusLost,   // the host's focus went to another program
        FocusGained,
        CloseRequest,  // the window manager asks to close the window
        WindowMoved,   // the desktop moved window `window`: its top-left corner is now at x, y
    };
    enum class Button { Left, Right, Middle };

    Kind kind = Kind::KeyDown;
    std::uint16_t vk = 0;
    unsigned char character = 0;
    int x = 0;
    int y = 0;
    Button button = Button::Left;
    int delta = 0;
    // FocusGained: the window of the module whose desktop window took the focus (0: not
    // known); WindowMoved: the window moved.
    std::uint32_t window = 0;
    // When the host says it happened, in the real clock's counter time; none: now. Input
    // stamped ahead of the counter waits for the counter to reach it, among the timers.
    std::optional<std::uint32_t> time{};
};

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

// When the platform offers a frame: before its loop sleeps, or after it took input in
// without sleeping.
enum class FrameMoment { BeforeSleep, AfterInput };

class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void queueInput(const InputEvent& event) = 0;
};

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

    // The host that shows the screen has ended it (a screen-saver host destroyed its
    // window, the window manager closed a saver in a window): the run ends as on a host
    // signal.
    virtual bool hostGone() const { return false; }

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

private:
    std::string hostClipboard_;
};

}  // namespace glimra
