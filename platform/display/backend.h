// A backend is where the emulated screen is shown and where input comes from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glimra {

class Screen;

// Input as a keyboard and mouse deliver it, before USER turns it into messages.
struct InputEvent {
    enum class Kind {
        KeyDown,       // vk, with the character the key types (0: none)
        KeyUp,         // vk
        MouseMove,     // x, y: absolute screen position
        ButtonDown,    // button
        ButtonUp,      // button
        Wheel,         // delta: the wheel's turn, WHEEL_DELTA a notch, positive away from the user
        FocusLost,     // the host's focus went to another program
        FocusGained,
        CloseRequest,  // the window manager asks to close the window
    };
    enum class Button { Left, Right, Middle };

    Kind kind = Kind::KeyDown;
    std::uint16_t vk = 0;
    unsigned char character = 0;
    int x = 0;
    int y = 0;
    Button button = Button::Left;
    int delta = 0;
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

    // The host that shows the screen has ended it (a screen-saver host destroyed its
    // window): the run ends as on a host signal.
    virtual bool hostGone() const { return false; }

    // The screen changed (pixels or palette); show it when the backend shows anything.
    virtual void screenChanged(const Screen& screen) { (void)screen; }

    // The module moved the cursor or hid it.
    virtual void warpCursor(int x, int y) { (void)x; (void)y; }
    virtual void setCursorVisible(bool visible) { (void)visible; }

    // The host's clipboard text in the Windows character set, lines ending in "\n"; empty
    // when it holds no text. Without a host clipboard the text stays in this process.
    virtual std::string hostClipboardText() const { return hostClipboard_; }
    virtual void setHostClipboardText(std::string text) { hostClipboard_ = std::move(text); }

private:
    std::string hostClipboard_;
};

}  // namespace glimra
