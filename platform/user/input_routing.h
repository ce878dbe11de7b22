// Input on its way to messages. Keys, buttons, moves and the wheel wait in the queue as
// they came and are cooked here when they are handed out, to the windows of that moment:
// keys and the wheel to the focus window (the active one when none has it), mouse
// messages to the window holding the capture or else to the one under the cursor, after
// WM_SETCURSOR, with the activation a click gives, double clicks and the non-client
// messages. It keeps the capture, the keys held, the window the cursor was last seen
// over, and the key downs TranslateMessage turns into characters.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "user/activation.h"
#include "user/cursor.h"
#include "user/keyboard_state.h"
#include "user/message_queue.h"
#include "user/window_tree.h"

namespace glimra {

class Platform;

class InputRouter {
public:
    InputRouter(Platform& platform, WindowTree& tree, Activation& activation, MessageQueue& queue,
                Cursor& cursor);

    // Each turns one input event into the message it makes now, if any, ready in the queue.
    void cookKey(const PendingInput& input);
    void cookMouse(const PendingInput& input);
    void cookWheel(const PendingInput& input);
    // Posts the character a key down handed out typed; false when it typed none.
    bool translateMessage(const MSG* msg);

    const KeyboardState& keys() const { return keys_; }

    HWND setCapture(HWND window);
    void releaseCapture() { capture_ = 0; }
    HWND capture() const { return capture_; }

    // The window under the cursor hears of the move as of a real one.
    void setCursorPos(int x, int y);
    // The window a click at `point` would go to.
    HWND windowFromPoint(POINT point);
    // Windows moved, appeared or went: when the cursor now lies over another window, that
    // window hears of it as of a move.
    void checkCursorWindow();

    // `window` is going: a capture held within it ends.
    void windowGoing(HWND window);
    // `window` is gone: nothing here names it any more.
    void windowFreed(HWND window);

private:
    struct Hit {
        HWND window = 0;
        int code = HTNOWHERE;
    };
    Hit hitTest(POINT screen);
    std::optional<Hit> hitAmong(const std::vector<HWND>& siblings, POINT screen);
    HWND windowUnderCursor() const;
    HWND windowAtGeometric(const std::vector<HWND>& siblings, POINT screen) const;
    void cursorMoved();

    // cookMouse's steps, in the order they apply.
    std::optional<Hit> syntheticMoveTarget(const PendingInput& input) const;
    bool takeMouseState(const InputEvent& event);
    std::optional<Hit> pointedTarget(UINT mouseMessage, bool down);
    Hit announceCursor(UINT mouseMessage);
    bool clickActivationLetsThrough(const Hit& hit, UINT mouseMessage);
    UINT countPress(HWND window, const PendingInput& input, UINT downMessage);
    MSG clientMessage(const Hit& hit, const PendingInput& input, UINT mouseMessage);
    MSG nonClientMessage(const Hit& hit, const PendingInput& input, UINT mouseMessage) const;

    Platform& platform_;
    WindowTree& tree_;
    Activation& activation_;
    MessageQueue& queue_;
    Cursor& cursor_;
    KeyboardState keys_;

    HWND capture_ = 0;
    HWND cursorWindow_ = 0;  // the window the cursor was last seen over

    struct Click {
        HWND window = 0;
        InputEvent::Button button = InputEvent::Button::Left;
        DWORD time = 0;
        int x = 0;
        int y = 0;
    };
    std::optional<Click> lastClick_;

    // Key downs handed out, with the character each typed, for TranslateMessage.
    struct TypedKey {
        HWND window;
        UINT message;
        WPARAM vk;
        LPARAM lParam;
        unsigned char character;
    };
    std::deque<TypedKey> typed_;
};

}  // namespace glimra
