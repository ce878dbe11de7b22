// Records the messages that reach windows, for tests that state a behaviour by the
// messages a window receives.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <win31.h>

namespace glimra::testing {

struct LoggedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// "WM_CREATE" and the like; a number in hex for a message without a name here.
std::string MessageName(UINT message);

// The log that MessageLog::Proc writes to: one at a time, the last one made.
class MessageLog {
public:
    // Answers a message in place of DefWindowProc; nothing means DefWindowProc answers.
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    // The window procedure of logged windows: records the message, then answers it.
    static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Registers a class whose procedure is Proc.
    static ATOM RegisterLoggedClass(LPCSTR name, HINSTANCE instance, UINT style = 0,
                                    HBRUSH background = 0, HCURSOR cursor = 0);

    // Every window's `message` goes to `handler` (the last one set counts).
    void on(UINT message, Handler handler);
    // `message` to `window` (0: to any window) is answered with `result`.
    void answer(UINT message, LRESULT result, HWND window = 0);
    // Names a window in traces.
    void label(HWND window, std::string name);

    const std::vector<LoggedMessage>& all() const { return messages_; }
    std::vector<LoggedMessage> of(HWND window, UINT message) const;
    // The messages `window` got, in order, as "WM_NAME" (with " wParam" for the
    // messages whose wParam is a state: activation, showing, enabling, system commands);
    // only those in `only`, when it is not empty.
    std::vector<std::string> trace(HWND window, const std::set<UINT>& only = {}) const;
    // The same over all windows, each entry led by the window's label.
    std::vector<std::string> trace(const std::set<UINT>& only = {}) const;
    void clear() { messages_.clear(); }

private:
    std::string describe(const LoggedMessage& m, bool withWindow) const;
    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<LoggedMessage> messages_;
    std::map<UINT, Handler> handlers_;
    std::map<HWND, std::string> labels_;
    MessageLog* previous_;
};

}  // namespace glimra::testing
