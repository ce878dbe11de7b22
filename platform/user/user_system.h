// USER: windows and their classes, the message queue and the input routed through it,
// timers, hooks, focus and activation, capture and cursor, painting state, the clipboard,
// and the idle wait that moves the deterministic clock. The Windows functions of
// win31/user.h act on the platform's one instance.
//
// It is the front of the parts it owns, each with its own contract: the window tree
// (window_tree.h), making and ending windows (window_lifecycle.h), painting (painting.h),
// activation and focus (activation.h), the cursor (cursor.h), input routing
// (input_routing.h), the classes, queue, timers and hooks. A caller reaches the part
// itself (User().tree(), User().timers()); the front keeps only what joins parts: the
// message loop, the idle wait, DefWindowProc, the failure switches of the module's calls,
// and the surfaces GDI draws into.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "display/input_event.h"
#include "gdi/draw_target.h"
#include "user/idle_hooks.h"
#include "win31/user.h"

namespace glimra {

class Activation;
class ClassRegistry;
class Clipboard;
class Cursor;
class FailureSwitches;
class Gdi;
class HookChains;
class InputRouter;
class MessageAtoms;
class MessageQueue;
class Painting;
class Platform;
class ProcTable;
class TimerTable;
class WindowLifecycle;
class WindowTree;
struct MessageFilter;
struct PendingInput;
struct Timer;
struct WindowView;

class UserSystem final : public InputSink, public WindowSurfaces {
public:
    explicit UserSystem(Platform& platform);
    ~UserSystem() override;
    UserSystem(const UserSystem&) = delete;
    UserSystem& operator=(const UserSystem&) = delete;

    // ---- the parts, for callers that need one of them ----
    // The windows, their places, their stored words and states, and sending to them.
    WindowTree& tree() { return *tree_; }
    const WindowTree& tree() const { return *tree_; }
    // Making windows, showing, enabling, moving and ending them.
    WindowLifecycle& lifecycle() { return *lifecycle_; }
    // What needs painting, and BeginPaint and EndPaint.
    Painting& painting() { return *painting_; }
    // The active window and the focus.
    Activation& activation() { return *activation_; }
    const Activation& activation() const { return *activation_; }
    // Where input goes: the capture, the window under the cursor, the keyboard's state.
    InputRouter& router() { return *router_; }
    const InputRouter& router() const { return *router_; }
    // The cursor's place on the screen, its shape and its show count.
    Cursor& cursor() { return *cursor_; }
    const Cursor& cursor() const { return *cursor_; }
    // The window classes, the posted messages and the quit mark, the timers, the hooks.
    ClassRegistry& classes() { return *classes_; }
    MessageQueue& queue() { return *queue_; }
    TimerTable& timers() { return *timers_; }
    HookChains& hooks() { return *hooks_; }

    // ---- classes ----
    ATOM registerClass(const WNDCLASS* windowClass, bool system = false);

    // ---- messages ----
    bool getMessage(MSG* msg, const MessageFilter& filter);
    bool peekMessage(MSG* msg, const MessageFilter& filter, UINT flags);
    LONG dispatchMessage(const MSG* msg);
    bool postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT defWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT callWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    UINT registerWindowMessage(LPCSTR name);
    DWORD messageTime() const { return messageTime_; }

    // Waits until something may be handed out to `filter`: delivers nothing itself, but
    // moves the counter, lets the run control have its turn and collects input.
    void idleWait(const MessageFilter& filter);
    // Who has a turn in each idle wait (the run control); none: nobody.
    void attachIdleHooks(IdleHooks* hooks) { idle_ = hooks; }

    // ---- timers and hooks ----
    UINT setTimer(HWND window, UINT id, UINT milliseconds, TIMERPROC proc);
    HOOKPROC setWindowsHook(int type, HOOKPROC proc);
    LRESULT defHookProc(int code, WPARAM wParam, LPARAM lParam, HOOKPROC* next);
    bool callMsgFilter(MSG* msg, int code);

    // ---- for GDI ----
    bool isDesktop(HWND window) const override;
    std::optional<DrawTarget> drawTarget(HWND window, bool wholeWindow) override;
    std::vector<ScreenLayer> screenLayers() const override;
    // The visible top-level windows as the backend is told of them, bottom to top.
    std::vector<WindowView> windowViews() const;

    // Input from the backend; it becomes messages when it is handed out.
    void queueInput(const InputEvent& event) override;

    Clipboard& clipboard() { return *clipboard_; }

    // ---- what USER's own code stands on ----
    // The device contexts, fonts and text layout USER draws its windows with.
    Gdi& gdi() { return gdi_; }
    // The switches a test sets for the module's calls, which USER's own calls keep clear of.
    FailureSwitches& failures() { return failures_; }
    // Each top-level window is a window of the user's desktop, and the screen a whole monitor.
    bool desktopWindows() const { return desktopWindows_; }

private:
    // the queue
    std::optional<MSG> nextMessage(const MessageFilter& filter, bool remove);
    std::optional<MSG> nextMessageOnce(const MessageFilter& filter, bool remove);
    bool anythingFor(const MessageFilter& filter);
    // The counter value at which something for `filter` is due next, seen from `now`.
    std::optional<std::uint32_t> nextWake(const MessageFilter& filter, std::uint32_t now);
    // The real clock's idle turn: hands out what is owed, else catches up and sleeps.
    void pacedWait(std::uint32_t now, std::optional<std::uint32_t> wake);
    // The run control's turn around the move, then the input stamped up to `to`.
    void moveCounter(std::uint32_t now, std::uint32_t to);
    // Takes the backend's input in, then offers it a frame.
    void collectInput(std::uint32_t now);
    MSG makeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;
    std::optional<MSG> readyInput(const MessageFilter& filter, bool remove);
    void cookInput(const PendingInput& input);
    void closeRequested();
    const Timer* dueTimer(const MessageFilter& filter) const;

    // DefWindowProc's parts
    LRESULT defSetCursor(HWND window, WPARAM wParam, LPARAM lParam);
    LRESULT defEraseBackground(HWND window, HDC dc);
    LRESULT defSysCommand(HWND window, WPARAM command);
    LRESULT defKeyDown(HWND window, UINT message, WPARAM vk, LPARAM lParam);

    Platform& platform_;
    Gdi& gdi_;
    FailureSwitches& failures_;
    const bool desktopWindows_;
    // Held apart, so that a change to one part rebuilds only the code that uses it.
    std::unique_ptr<ClassRegistry> classes_;
    std::unique_ptr<ProcTable> procs_;
    std::unique_ptr<WindowTree> tree_;
    std::unique_ptr<Painting> painting_;
    std::unique_ptr<Activation> activation_;
    std::unique_ptr<MessageQueue> queue_;
    std::unique_ptr<TimerTable> timers_;
    std::unique_ptr<HookChains> hooks_;
    std::unique_ptr<MessageAtoms> atoms_;
    std::unique_ptr<Cursor> cursor_;
    std::unique_ptr<InputRouter> router_;

    IdleHooks* idle_ = nullptr;
    DWORD messageTime_ = 0;
    int standingTurns_ = 0;  // idle turns in a row in which the virtual counter did not move
    std::optional<std::uint32_t> lastWake_;  // the host's time when the last sleep ended

    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<WindowLifecycle> lifecycle_;
};

// USER of the platform's one instance (api_windows.cpp), for the Windows API entry points
// and for USER's own code that runs under a window procedure and is handed nothing but a
// window: its controls, dialogs, menus, help window and the device contexts they draw in.
UserSystem& User();

}  // namespace glimra
