/*
 * Records the messages that reach windows of a logged class and turns them into text that tests
 * can compare. Windows call the static Proc, which forwards to the log made last; that log stores
 * the message, offers it to the handler set for it, and falls back to DefWindowProc. The queries
 * then filter the stored list and keep its order of arrival. A log has to exist before a window is
 * created for its creation messages to be recorded.
 */
#include "message_log.h"

#include <cstdio>
#include <stdexcept>

namespace glimra::testing {

namespace {

// Null while no log exists; Proc then only passes messages on to DefWindowProc. It is a plain
// pointer without a lock, so logs and logged windows belong on one thread.
MessageLog* activeLog = nullptr;

// Built once, at the first call. A message left out of the table is still logged and appears in
// traces as its hex number.
const std::map<UINT, const char*>& Names() {
    static const std::map<UINT, const char*> table = {
        {WM_NULL, "WM_NULL"},
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_GETTEXT, "WM_GETTEXT"},
        {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_QUIT, "WM_QUIT"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
        {WM_SETCURSOR, "WM_SETCURSOR"},
        {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
        {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_NCHITTEST, "WM_NCHITTEST"},
        {WM_NCACTIVATE, "WM_NCACTIVATE"},
        {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
        {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
        {WM_SYSKEYUP, "WM_SYSKEYUP"},
        {WM_SYSCHAR, "WM_SYSCHAR"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
        {WM_TIMER, "WM_TIMER"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
        {WM_RBUTTONUP, "WM_RBUTTONUP"},
        {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
        {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
        {WM_MBUTTONUP, "WM_MBUTTONUP"},
        {WM_MBUTTONDBLCLK, "WM_MBUTTONDBLCLK"},
    };
    return table;
}

// Adding a message here appends its wParam to every trace entry for it, which changes the strings
// that tests compare with.
bool StateInWParam(UINT message) {
    return message == WM_ACTIVATE || message == WM_NCACTIVATE || message == WM_ACTIVATEAPP ||
           message == WM_SHOWWINDOW || message == WM_ENABLE || message == WM_SYSCOMMAND;
}

}  // namespace

std::string MessageName(UINT message) {
    auto it = Names().find(message);
    if (it != Names().end()) return it->second;
    char text[16];
    // Four digits is a minimum width: 0x400 prints as "0x0400".
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(message));
    return text;
}

// Logs nest like a stack: a new one takes over and its destructor hands back to the one before.
// They must therefore be destroyed in reverse order of creation, as local variables are.
MessageLog::MessageLog() : previous_(activeLog) { activeLog = this; }

MessageLog::~MessageLog() { activeLog = previous_; }

LRESULT MessageLog::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (activeLog == nullptr) return DefWindowProc(window, message, wParam, lParam);
    return activeLog->handle(window, message, wParam, lParam);
}

LRESULT MessageLog::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Stored before anything answers it, so messages sent while it is being handled come after it
    // in the log.
    messages_.push_back({window, message, wParam, lParam});
    auto it = handlers_.find(message);
    if (it != handlers_.end()) {
        Handler handler = it->second;  // a handler may set another one
        // The test is for the presence of a result, not its value: a handler that returns 0 has
        // answered, and only nullopt goes on to DefWindowProc.
        if (auto result = handler(window, message, wParam, lParam)) return *result;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

ATOM MessageLog::RegisterLoggedClass(LPCSTR name, HINSTANCE instance, UINT style, HBRUSH background,
                                     HCURSOR cursor) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = &MessageLog::Proc;
    wc.hInstance = instance;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterClass(&wc);
}

void MessageLog::on(UINT message, Handler handler) { handlers_[message] = std::move(handler); }

// Goes through on(), so it replaces any handler the message had. Answering the same message for a
// second window drops the first window's answer.
void MessageLog::answer(UINT message, LRESULT result, HWND window) {
    on(message, [result, window](HWND w, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (window != 0 && w != window) return std::nullopt;
        return result;
    });
}

// Labels are looked up when a trace is made, so naming a window late also names its earlier
// messages.
void MessageLog::label(HWND window, std::string name) { labels_[window] = std::move(name); }

// Returns copies, which stay valid after clear() or further logging.
std::vector<LoggedMessage> MessageLog::of(HWND window, UINT message) const {
    std::vector<LoggedMessage> found;
    for (const LoggedMessage& m : messages_)
        if (m.hwnd == window && m.message == message) found.push_back(m);
    return found;
}

// A window labelled "main" that gets WM_ACTIVATE with wParam 1 gives "main WM_ACTIVATE 1", or
// "WM_ACTIVATE 1" without the window. One without a label is led by its handle in hex.
std::string MessageLog::describe(const LoggedMessage& m, bool withWindow) const {
    std::string text;
    if (withWindow) {
        auto it = labels_.find(m.hwnd);
        if (it != labels_.end()) {
            text = it->second;
        } else {
            char handle[16];
            std::snprintf(handle, sizeof handle, "0x%04X", static_cast<unsigned>(m.hwnd));
            text = handle;
        }
        text += ' ';
    }
    text += MessageName(m.message);
    if (StateInWParam(m.message)) {
        char value[16];
        // System commands are shown in hex, the form their SC_ constants are defined in, so
        // SC_CLOSE reads "WM_SYSCOMMAND 0xF060"; the other states are decimal.
        std::snprintf(value, sizeof value, m.message == WM_SYSCOMMAND ? " 0x%04X" : " %u",
                      static_cast<unsigned>(m.wParam));
        text += value;
    }
    return text;
}

std::vector<std::string> MessageLog::trace(HWND window, const std::set<UINT>& only) const {
    std::vector<std::string> out;
    for (const LoggedMessage& m : messages_)
        if (m.hwnd == window && (only.empty() || only.count(m.message) != 0))
            out.push_back(describe(m, false));
    return out;
}

// Entries of different windows stay interleaved as they arrived, so a test can check the order
// between windows, such as one losing activation before another gains it.
std::vector<std::string> MessageLog::trace(const std::set<UINT>& only) const {
    std::vector<std::string> out;
    for (const LoggedMessage& m : messages_)
        if (only.empty() || only.count(m.message) != 0) out.push_back(describe(m, true));
    return out;
}

}  // namespace glimra::testing
