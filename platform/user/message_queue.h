// The program's message queue: posted messages, the quit request, and the input that
// waits to be routed when it is handed out.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "display/input_event.h"
#include "win31/user.h"

namespace glimra {

// What GetMessage and PeekMessage ask for: a window (with its descendants) or all,
// and a message range or all.
struct MessageFilter {
    HWND window = 0;
    UINT first = 0;
    UINT last = 0;

    bool acceptsMessage(UINT message) const {
        return (first == 0 && last == 0) || (message >= first && message <= last);
    }
};

// An input event on its way to becoming a message.
struct PendingInput {
    InputEvent event;
    DWORD time = 0;
    // A mouse move that USER made itself (a window appeared under the cursor, or the
    // cursor was set): the cursor is there already and its WM_SETCURSOR went out.
    bool synthetic = false;
    HWND target = 0;
    int hitCode = 0;
};

class MessageQueue {
public:
    void post(const MSG& msg) {
        posted_.push_back(msg);
        ++posts_;
    }
    // Counts every post, so that a caller can tell that something was posted meanwhile.
    std::uint64_t posts() const { return posts_; }
    // The first posted message that `accept` lets through; taken out when `remove`.
    std::optional<MSG> findPosted(const std::function<bool(const MSG&)>& accept, bool remove);
    bool hasPosted() const { return !posted_.empty(); }
    // Drops what was posted to a window that is gone.
    void purge(HWND window);

    void postQuit(int exitCode) {
        quit_ = true;
        quitCode_ = exitCode;
    }
    bool quitPending() const { return quit_; }
    int quitCode() const { return quitCode_; }
    void clearQuit() { quit_ = false; }

    void queueInput(const PendingInput& input) { raw_.push_back(input); }
    bool hasRawInput() const { return !raw_.empty(); }
    PendingInput takeRawInput();
    // Drops the host's mouse moves not yet handed out, also those held until their time:
    // the cursor was set since.
    void dropRawMoves();

    // Host input stamped ahead of the counter waits until the counter reaches its time,
    // kept in the order it came, even should a host's stamps go back.
    void holdUntilDue(const InputEvent& event);
    std::optional<std::uint32_t> firstHeldTime() const;
    // The oldest held event whose time the counter `now` has reached, its stamp cleared.
    std::optional<InputEvent> takeHeldDueBy(std::uint32_t now);

    // Input already turned into a message, waiting for a GetMessage that takes it.
    void pushReady(const MSG& msg) { ready_.push_back(msg); }
    const MSG* firstReady() const { return ready_.empty() ? nullptr : &ready_.front(); }
    void popReady() { ready_.pop_front(); }

private:
    std::deque<MSG> posted_;
    std::uint64_t posts_ = 0;
    bool quit_ = false;
    int quitCode_ = 0;
    std::deque<PendingInput> raw_;
    std::deque<InputEvent> held_;  // oldest first
    std::deque<MSG> ready_;
};

}  // namespace glimra
