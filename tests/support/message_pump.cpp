/*
 * Runs a message loop bounded by a timer on a caller's window, and empties the queue of one
 * message for one window.
 */
#include "message_pump.h"

#include <stdexcept>

namespace glimra::testing {

namespace {
constexpr UINT PumpTimerId = 0x7E57;
}

std::optional<int> PumpMessagesFor(HWND clockWindow, std::uint32_t milliseconds) {
    if (milliseconds > 0xFFFF) {
        throw std::invalid_argument("PumpMessagesFor: a timer period is 16-bit");
    }
    UINT timer = SetTimer(clockWindow, PumpTimerId, static_cast<UINT>(milliseconds), nullptr);
    if (timer == 0) throw std::runtime_error("PumpMessagesFor: no timer for the clock window");
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        // Checked ahead of dispatch, so the clock window's procedure does not get this tick;
        // another window's timer, or another id, is dispatched as usual.
        if (msg.message == WM_TIMER && msg.hwnd == clockWindow && msg.wParam == timer) {
            // A timer repeats until killed.
            KillTimer(clockWindow, timer);
            return std::nullopt;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}

int DiscardMessages(HWND window, UINT message) {
    int count = 0;
    MSG msg;
    while (PeekMessage(&msg, window, message, message, PM_REMOVE)) ++count;
    return count;
}

}  // namespace glimra::testing
